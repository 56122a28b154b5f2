/*
 * Shows the findings of a check as read-only text and turns a double-click or Return on a line
 * into a signal with the record that line names. The text and locations_ are parallel: line n of
 * the box belongs to entry n of the list, so both are replaced or emptied together. Mouse and key
 * events arrive through eventFilter, which works out the line number and passes it to
 * activateLine.
 */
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
      frame_(new QGroupBox(QStringLiteral("Configuration Errors"), this)),
      textBox_(new QPlainTextEdit(frame_)),
      clearButton_(new QPushButton(QStringLiteral("Clear"), this))
{
    setObjectName(QStringLiteral("frmErrors"));
    setWindowTitle(QStringLiteral("Errors"));
    frame_->setObjectName(QStringLiteral("f3errors"));
    textBox_->setObjectName(QStringLiteral("txtErrors"));
    textBox_->setAccessibleName(QStringLiteral("Configuration Errors"));
    // The lines belong to the check that made them; typing would part them
    // from the records they name.
    textBox_->setReadOnly(true);
    // Set after setReadOnly, which changes these flags itself. Keyboard selection keeps a text
    // cursor that can be moved, and Return takes its line from that cursor.
    textBox_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Mouse events go to the viewport and key events to the text box itself, so both need the
    // filter.
    textBox_->viewport()->installEventFilter(this);
    textBox_->installEventFilter(this);
    clearButton_->setObjectName(QStringLiteral("cmdClear"));
    clearButton_->setDefault(true);

    // Frame at 105,105 and the box 105 in from its sides; the button below
    // the frame at 210 from the left.
    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->setContentsMargins(twips::toPixels(105), twips::toPixels(90), twips::toPixels(105), twips::toPixels(105));
    frameLayout->addWidget(textBox_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips::toPixels(105), twips::toPixels(105), twips::toPixels(120), twips::toPixels(120));
    layout->setSpacing(twips::toPixels(90));
    layout->addWidget(frame_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(twips::toPixels(105), 0, 0, 0);
    clearButton_->setMinimumSize(twips::size(1275, 330));
    buttonRow->addWidget(clearButton_);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    connect(clearButton_, &QPushButton::clicked, this, &ErrorsWindow::clear);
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
    // Lines and locations are matched by position only: a line break inside one finding would
    // shift every later line against its location.
    locations_ = result.lineLocations;
    textBox_->setPlainText(result.lines().join(QLatin1Char('\n')));
}

void ErrorsWindow::clear()
{
    locations_.clear();
    textBox_->clear();
}

QString ErrorsWindow::text() const
{
    return textBox_->toPlainText();
}

CheckLocation ErrorsWindow::locationOfLine(int index) const
{
    // The negative test comes first, as the cast would turn -1 into a huge index. An empty text
    // box still has one line, so index 0 can arrive while the list is empty and gets the default
    // location.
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
    if (watched == textBox_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint position = mouse->position().toPoint();
            // cursorForPosition gives the nearest text position even for a point in the empty
            // area, hence the height test that follows.
            const QTextCursor cursor = textBox_->cursorForPosition(position);
            // A click below the last line is on no line.
            if (position.y() <= textBox_->cursorRect(cursor).bottom())
                activateLine(cursor.blockNumber());
        }
    } else if (watched == textBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            activateLine(textBox_->textCursor().blockNumber());
            // Return is used up here even when its line names no record. The double-click above
            // goes on to the text box, which still selects the word.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace keelwise
