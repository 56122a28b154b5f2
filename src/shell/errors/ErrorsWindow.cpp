#include "shell/errors/ErrorsWindow.h"

#include "shell/common/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelwise {

ErrorsWindow::ErrorsWindow(QWidget* parent)
    : QWidget(parent),
      f3errors(new QGroupBox(QStringLiteral("Configuration Errors"), this)),
      txtErrors(new QPlainTextEdit(f3errors)),
      cmdClear(new QPushButton(QStringLiteral("Clear"), this))
{
    setObjectName(QStringLiteral("frmErrors"));
    setWindowTitle(QStringLiteral("Errors"));
    f3errors->setObjectName(QStringLiteral("f3errors"));
    txtErrors->setObjectName(QStringLiteral("txtErrors"));
    txtErrors->setAccessibleName(QStringLiteral("Configuration Errors"));
    // The lines belong to the check that made them; typing would part them
    // from the records they name.
    txtErrors->setReadOnly(true);
    txtErrors->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtErrors->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrors->viewport()->installEventFilter(this);
    txtErrors->installEventFilter(this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setDefault(true);

    // Frame at 105,105 and the box 105 in from its sides; the button below
    // the frame at 210 from the left.
    auto* frameLayout = new QVBoxLayout(f3errors);
    frameLayout->setContentsMargins(twips::toPixels(105), twips::toPixels(90), twips::toPixels(105), twips::toPixels(105));
    frameLayout->addWidget(txtErrors);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips::toPixels(105), twips::toPixels(105), twips::toPixels(120), twips::toPixels(120));
    layout->setSpacing(twips::toPixels(90));
    layout->addWidget(f3errors, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(twips::toPixels(105), 0, 0, 0);
    cmdClear->setMinimumSize(twips::size(1275, 330));
    buttonRow->addWidget(cmdClear);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    connect(cmdClear, &QPushButton::clicked, this, &ErrorsWindow::clear);
    resize(clientSize().expandedTo(minimumSizeHint()));
}

QSize ErrorsWindow::clientSize()
{
    return twips::size(5280, 3390);
}

QSize ErrorsWindow::outerSize()
{
    return twips::size(5400, 3795);
}

void ErrorsWindow::showResult(const CheckResult& result)
{
    locations_ = result.lineLocations;
    txtErrors->setPlainText(result.lines().join(QLatin1Char('\n')));
}

void ErrorsWindow::clear()
{
    locations_.clear();
    txtErrors->clear();
}

QString ErrorsWindow::text() const
{
    return txtErrors->toPlainText();
}

CheckLocation ErrorsWindow::locationOfLine(int index) const
{
    if (index < 0 || std::size_t(index) >= locations_.size())
        return {};
    return locations_[std::size_t(index)];
}

void ErrorsWindow::activateLine(int index)
{
    const CheckLocation location = locationOfLine(index);
    if (!location.isNone())
        emit locationActivated(location);
}

bool ErrorsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtErrors->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint position = mouse->position().toPoint();
            const QTextCursor cursor = txtErrors->cursorForPosition(position);
            // A click below the last line is on no line.
            if (position.y() <= txtErrors->cursorRect(cursor).bottom())
                activateLine(cursor.blockNumber());
        }
    } else if (watched == txtErrors && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            activateLine(txtErrors->textCursor().blockNumber());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace keelwise
