/*
 * Builds a fixed-size About box in its constructor: six centred lines of text and an OK button
 * that accepts the dialog. The lines are kept in titleLines_ in the order they are added, and the
 * layout takes them from there.
 */
#include "shell/AboutDialog.h"

#include "shell/common/DialogPlacement.h"
#include "shell/common/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelwise {

// The window hints ask for a title only, without the usual frame buttons, so the dialog is closed
// with OK or the Escape key.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("About Keelwise"));

    auto addLine = [this](const QString& text, const QFont& font) {
        auto* label = new QLabel(text, this);
        // The number is the list's size before this label joins it, so the names run from
        // LblHelpTitle0 to LblHelpTitle5.
        label->setObjectName(QStringLiteral("LblHelpTitle") + QString::number(titleLines_.size()));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        label->setTextFormat(Qt::RichText);
        titleLines_ << label;
        return label;
    };
    QFont times(QStringLiteral("Times New Roman"));
    times.setStyleHint(QFont::Serif);
    times.setPointSize(24);
    addLine(QStringLiteral("keelWise"), times);
    QFont product = font();
    product.setPointSize(24);
    // The coloured initial splits the word into two spans; the accessible name gives it whole.
    addLine(QStringLiteral("<span style=\"color:#00008b\">H</span><span style=\"color:#ff0000\">elmCentral</span>"),
            product)
        ->setAccessibleName(QStringLiteral("HelmCentral"));
    addLine(QStringLiteral("Version 1.1.3"), font());
    addLine(QStringLiteral("Made for the HelmCentral ship's exchange by Torbeck Electronics."), font());
    addLine(QStringLiteral("Written by the Torbeck Electronics software team."), font());
    addLine(QStringLiteral("Support: your Torbeck Electronics service agent."), font());

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : titleLines_)
        layout->addWidget(label);
    layout->addWidget(okButton_, 0, Qt::AlignCenter);
    // Comes after the layout is filled, because sizeHint() then covers the labels and the button,
    // and larger fonts can stretch the box beyond the twips size.
    setFixedSize(twips::size(4485, 3060).expandedTo(sizeHint()));
    centreOnScreen(this);
}

}  // namespace keelwise
