/*
 * Asks for a size and a numbering, or lets the user leave by cancelling or by asking to open a
 * file. The constructor builds the options with one of each group already checked, and each button
 * closes the dialog through one shared lambda that records it in button_. Once the dialog has
 * closed, answer() combines button_ with the state of the radio buttons.
 */
#include "shell/NewConfigurationDialog.h"

#include "model/DisplayLookups.h"
#include "shell/common/DialogPlacement.h"
#include "shell/common/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace keelwise {

NewConfigurationDialog::NewConfigurationDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("New Configuration"));

    auto* Frame3D1 = new QGroupBox(QStringLiteral("System Size"), this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    auto* sizeLayout = new QVBoxLayout(Frame3D1);
    // The options are numbered from 1 and the captions from 0, so n = 1 takes caption 0. Slot 0 of
    // sizeOptions_ stays null; loops over the array must start at 1.
    for (int n = 1; n <= 4; ++n) {
        auto* option = new QRadioButton(systemSizeCaptions()[std::size_t(n - 1)], Frame3D1);
        option->setObjectName(QStringLiteral("optNoSlots") + QString::number(n));
        sizeOptions_[std::size_t(n)] = option;
        sizeLayout->addWidget(option);
    }
    sizeOptions_[4]->setChecked(true);

    auto* Frame3D2 = new QGroupBox(QStringLiteral("&Dial"), this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* dialLayout = new QVBoxLayout(Frame3D2);
    for (int d = 0; d < 2; ++d) {
        auto* option = new QRadioButton(numberingCaptions()[std::size_t(d)], Frame3D2);
        option->setObjectName(QStringLiteral("optExtDigit") + QString::number(d));
        numberingOptions_[std::size_t(d)] = option;
        dialLayout->addWidget(option);
    }
    numberingOptions_[1]->setChecked(true);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    openButton_ = new QPushButton(QStringLiteral("&Open..."), this);
    openButton_->setObjectName(QStringLiteral("cmdOpen"));
    // Cancel and Open both end with Rejected, so the dialog's result code cannot tell them apart;
    // the caller needs answer().button.
    auto finish = [this](NewConfigurationAnswer::Button button) {
        button_ = button;
        done(button == NewConfigurationAnswer::Button::Ok ? Accepted : Rejected);
    };
    connect(okButton_, &QPushButton::clicked, this, [finish] { finish(NewConfigurationAnswer::Button::Ok); });
    connect(cancelButton_, &QPushButton::clicked, this, [finish] { finish(NewConfigurationAnswer::Button::Cancel); });
    connect(openButton_, &QPushButton::clicked, this, [finish] { finish(NewConfigurationAnswer::Button::Open); });

    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(twips::toPixels(315));
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(openButton_);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Frame3D1, 0, 0);
    grid->addWidget(Frame3D2, 1, 0);
    grid->addLayout(buttons, 0, 1, 2, 1);

    // Each call places its second widget after its first, so the pairs must follow one another as
    // a chain. Focus goes from the sizes to the buttons and reaches the numbering options last.
    setTabOrder(sizeOptions_[1], sizeOptions_[2]);
    setTabOrder(sizeOptions_[2], sizeOptions_[3]);
    setTabOrder(sizeOptions_[3], sizeOptions_[4]);
    setTabOrder(sizeOptions_[4], okButton_);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, openButton_);
    setTabOrder(openButton_, numberingOptions_[0]);
    setTabOrder(numberingOptions_[0], numberingOptions_[1]);

    // Needs the finished layout, since sizeHint() comes from it. expandedTo takes the larger width
    // and the larger height, so wide fonts enlarge the dialog instead of cutting off captions.
    setFixedSize(twips::size(3585, 2940).expandedTo(sizeHint()));
    centreOnScreen(this);
}

// QDialog's own handling of Escape would reject the dialog with button_ still at Cancel; clicking
// the button goes through the shared lambda and records Open.
void NewConfigurationDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape presses "&Open...".
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        openButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

NewConfigurationAnswer NewConfigurationDialog::answer() const
{
    NewConfigurationAnswer result;
    result.button = button_;
    // Radio buttons with the same parent exclude one another, so at most one matches: with the
    // third checked, slotCount becomes 3.
    for (int n = 1; n <= 4; ++n)
        if (sizeOptions_[std::size_t(n)]->isChecked())
            result.slotCount = n;
    result.extDigits = numberingOptions_[0]->isChecked() ? 0 : 1;
    return result;
}

}  // namespace keelwise
