/*
 * Edits the PIN records a page of rows at a time. A row's record comes from record(row), which
 * follows top_; the scroll bar and the page keys both end in onScroll, which stores the box being
 * typed in, moves top_ and reloads every row. Name, PIN and access texts are written to the
 * configuration when their box is left, the active flag at the click. eventFilter watches the
 * boxes, frame, scroll bar and type list, and from there come key handling, the access-type list
 * opened with F2 and the explanation shown on hovering or a right press.
 */
#include "editors/PinsWindow.h"

#include "editors/EntryBoxes.h"
#include "editors/EntryValidator.h"
#include "editors/PinPopupPlacement.h"
#include "model/EntryFilter.h"
#include "model/PinEntryRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace keelwise {

namespace {

QLabel* header(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A key that puts a character into a box (backspace included), as opposed
// to moving the focus, the cursor or using a shortcut.
bool isCharacterKey(const QKeyEvent* event)
{
    // Tested first because its text is a control character that isPrint would reject, and because
    // it counts with Ctrl or Alt held too.
    if (event->key() == Qt::Key_Backspace)
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// The keys that walk the pages from anywhere in the window: Page Up and
// Page Down a page, Ctrl+Home and Ctrl+End to the first and the last.
std::optional<PinPageMove> pageMoveOf(const QKeyEvent* event)
{
    // The keypad flag is dropped so that Page Up on the numeric pad works like the other one.
    // Shift stays in, so Shift+Page Up moves no page.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        if (event->key() == Qt::Key_PageUp)
            return PinPageMove::PreviousPage;
        if (event->key() == Qt::Key_PageDown)
            return PinPageMove::NextPage;
    } else if (modifiers == Qt::ControlModifier) {
        if (event->key() == Qt::Key_Home)
            return PinPageMove::FirstPage;
        if (event->key() == Qt::Key_End)
            return PinPageMove::LastPage;
    }
    return std::nullopt;
}

}  // namespace

PinsWindow::PinsWindow(EditorHost& host, QWidget* parent)
    : EditorWindow(host, QStringLiteral("frmPins"), QStringLiteral("PIN Access"), QSize(6345, 4096), parent),
      memory_(new EntryMemory(this)),
      explanationTimer_(new QTimer(this))
{
    // buildControls uses memory_ and explanationTimer_, so both are created in the initialiser
    // list, and loadPage needs the boxes buildControls makes.
    buildControls();
    loadPage();
}

void PinsWindow::buildControls()
{
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("pinsBackground"));
    // Without tracking, a move event comes only while a button is held, and hovering could not be
    // noticed.
    contents->setMouseTracking(true);
    contents->installEventFilter(this);

    pinsFrame_ = new QGroupBox(contents);
    pinsFrame_->setObjectName(QStringLiteral("f3Pins"));
    pinsFrame_->setMouseTracking(true);
    pinsFrame_->installEventFilter(this);
    auto* grid = new QGridLayout(pinsFrame_);
    grid->setVerticalSpacing(2);
    grid->addWidget(header(QStringLiteral("ID"), "labID", pinsFrame_), 0, 0);
    grid->addWidget(header(QStringLiteral("Active"), "labActive", pinsFrame_), 0, 1);
    grid->addWidget(header(QStringLiteral("Name"), "labName", pinsFrame_), 0, 2);
    grid->addWidget(header(QStringLiteral("PIN"), "labPIN", pinsFrame_), 0, 3);
    grid->addWidget(header(QStringLiteral("Access"), "labAccess", pinsFrame_), 0, 4);
    const QFontMetrics metrics = pinsFrame_->fontMetrics();
    for (int k = 0; k < RowCount; ++k) {
        auto* number = new QLabel(pinsFrame_);
        number->setObjectName(QStringLiteral("labNo") + QString::number(k));
        number->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("0000")));
        auto* active = new QCheckBox(pinsFrame_);
        active->setObjectName(QStringLiteral("chkActive") + QString::number(k));
        QLineEdit* name = newNameBox(QStringLiteral("txtName") + QString::number(k),
                                     int(decltype(PinRecord::Name)::Width), host(), pinsFrame_, 14);
        auto* pin = new QLineEdit(pinsFrame_);
        pin->setObjectName(QStringLiteral("txtPIN") + QString::number(k));
        pin->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("000000")) + 12);
        applyEntryRule(pin, PinCodeRule, host());
        auto* access = new QLineEdit(pinsFrame_);
        access->setObjectName(QStringLiteral("txtFeature") + QString::number(k));
        access->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("EPTE")) + 12);
        applyEntryRule(access, PinAccessRule, host());
        numberLabels_[std::size_t(k)] = number;
        activeBoxes_[std::size_t(k)] = active;
        nameBoxes_[std::size_t(k)] = name;
        pinBoxes_[std::size_t(k)] = pin;
        accessBoxes_[std::size_t(k)] = access;
        grid->addWidget(number, k + 1, 0);
        grid->addWidget(active, k + 1, 1, Qt::AlignHCenter);
        grid->addWidget(name, k + 1, 2);
        grid->addWidget(pin, k + 1, 3);
        grid->addWidget(access, k + 1, 4);

        for (QLineEdit* box : {name, pin, access}) {
            memory_->watch(box, false);
            box->setMouseTracking(true);
            box->installEventFilter(this);
        }
        // The PIN box has no context menu: its keys are all it takes.
        pin->setContextMenuPolicy(Qt::NoContextMenu);
        access->setContextMenuPolicy(Qt::NoContextMenu);
        // clicked is not emitted by the setChecked in loadPage, so paging does not write the flag
        // back or mark the document changed.
        connect(active, &QCheckBox::clicked, this, [this, k] { onActiveClicked(k); });
        // A paste or a drop is an edit as much as a key is.
        for (QLineEdit* box : {name, pin, access})
            connect(box, &QLineEdit::textEdited, this, [this] { this->host().markChanged(); });
        // Leaving a box is where its text reaches the configuration. The row is captured, not the
        // record, because the same box shows other PINs after a page change.
        onLeave(name, [this, k] { storeName(k); });
        onLeave(pin, [this, k] { storePin(k, true); });
        onLeave(access, [this, k] { storeAccess(k); });
    }
    grid->setColumnStretch(2, 1);

    pageScrollBar_ = new QScrollBar(Qt::Vertical, contents);
    pageScrollBar_->setObjectName(QStringLiteral("scrollPins"));
    pageScrollBar_->setAccessibleName(QStringLiteral("PIN IDs"));
    // The value is a PIN ID, not a page number; onScroll turns it into the top of a page. The
    // range is set before the signal is connected, because moving the initial 0 up to 1 would emit
    // valueChanged.
    pageScrollBar_->setRange(1, Configuration::PinCount);
    pageScrollBar_->setSingleStep(1);
    pageScrollBar_->setPageStep(PinsPerPage);
    // Tab reaches it (a click leaves the focus in the box being typed in);
    // its page keys are the window's.
    pageScrollBar_->setFocusPolicy(Qt::TabFocus);
    pageScrollBar_->installEventFilter(this);
    connect(pageScrollBar_, &QScrollBar::valueChanged, this, &PinsWindow::onScroll);

    auto* layout = new QHBoxLayout(contents);
    layout->addWidget(pinsFrame_, 1);
    layout->addWidget(pageScrollBar_);

    accessTypeList_ = new QListWidget(contents);
    accessTypeList_->setObjectName(QStringLiteral("lstTypes"));
    accessTypeList_->setAccessibleName(QStringLiteral("Access Types"));
    accessTypeList_->addItems(pinAccessTypeNames());
    accessTypeList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    accessTypeList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        // Exactly the three lines, in the window's font.
        int width = 0;
        for (const QString& item : pinAccessTypeNames())
            width = std::max(width, accessTypeList_->fontMetrics().horizontalAdvance(item));
        const int frame = 2 * accessTypeList_->frameWidth();
        int height = 0;
        for (int i = 0; i < accessTypeList_->count(); ++i)
            height += std::max(accessTypeList_->sizeHintForRow(i), accessTypeList_->fontMetrics().height());
        accessTypeList_->setFixedSize(width + frame + 8, height + frame);
    }
    accessTypeList_->hide();
    accessTypeList_->installEventFilter(this);

    explanationBox_ = new QPlainTextEdit(contents);
    explanationBox_->setObjectName(QStringLiteral("Text1"));
    explanationBox_->setAccessibleName(QStringLiteral("Explanation"));
    explanationBox_->setReadOnly(true);
    explanationBox_->setFocusPolicy(Qt::NoFocus);
    explanationBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanationBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanationBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Mouse events pass through to what lies beneath, so the explanation does not get in the way
    // of the hovering that brought it up.
    explanationBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    explanationBox_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; color: black; }"));
    explanationBox_->hide();

    explanationTimer_->setObjectName(QStringLiteral("Timer1"));
    explanationTimer_->setInterval(ExplanationDelayMs);
    // The timer repeats by itself, but showExplanation stops it at the end, so each start shows
    // the text once.
    explanationTimer_->setSingleShot(false);
    connect(explanationTimer_, &QTimer::timeout, this, [this] {
        if (hoverRow_ != NoRow)
            showExplanation(hoverRow_);
    });

    // Tab walks a row from Active through Name, PIN and Access, then goes to the next row, and
    // reaches the scroll bar after the last. The first box has no predecessor, hence the null
    // start.
    QWidget* previous = nullptr;
    for (int k = 0; k < RowCount; ++k) {
        for (QWidget* next : std::initializer_list<QWidget*>{activeBoxes_[std::size_t(k)], nameBoxes_[std::size_t(k)],
                                                             pinBoxes_[std::size_t(k)], accessBoxes_[std::size_t(k)]}) {
            if (previous)
                setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, pageScrollBar_);

    setContents(contents);
}

void PinsWindow::loadPage()
{
    // The PIN ID is both the label and the index into Pins, so ID 1 is Pins[1]. Box texts are
    // overwritten without being stored, which is why onScroll calls storeShown first. setText does
    // not emit textEdited, so the document stays unmarked.
    const Configuration& config = host().configuration();
    for (int k = 0; k < RowCount; ++k) {
        const PinRecord& pin = config.Pins.at(std::size_t(record(k)));
        nameBoxes_[std::size_t(k)]->setText(pin.Name.text());
        numberLabels_[std::size_t(k)]->setText(QString::number(record(k)));
        accessBoxes_[std::size_t(k)]->setText(pinAccessLetters(pin.Features));
        pinBoxes_[std::size_t(k)]->setText(pinCodeText(pin.PinCode));
        activeBoxes_[std::size_t(k)]->setChecked(isOn(pin.Enabled));
        setRowEnabled(k, activeBoxes_[std::size_t(k)]->isChecked());
        nameRow(k);
    }
}

void PinsWindow::nameRow(int row)
{
    // A row's boxes are read out with the PIN ID they show, as its label
    // shows it: the same box holds PIN ID 1 on the first page and 246 on
    // the last.
    const QString id = QLatin1Char(' ') + QString::number(record(row));
    activeBoxes_[std::size_t(row)]->setAccessibleName(QStringLiteral("Active") + id);
    nameBoxes_[std::size_t(row)]->setAccessibleName(QStringLiteral("Name") + id);
    pinBoxes_[std::size_t(row)]->setAccessibleName(QStringLiteral("PIN") + id);
    accessBoxes_[std::size_t(row)]->setAccessibleName(QStringLiteral("Access") + id);
}

void PinsWindow::setRowEnabled(int row, bool enabled)
{
    // The Active box itself is left out, or a row switched off could not be switched on again.
    numberLabels_[std::size_t(row)]->setEnabled(enabled);
    accessBoxes_[std::size_t(row)]->setEnabled(enabled);
    pinBoxes_[std::size_t(row)]->setEnabled(enabled);
    nameBoxes_[std::size_t(row)]->setEnabled(enabled);
}

void PinsWindow::storeShown()
{
    // Dragging the scroll bar or pressing a page key leaves the focus in the box being typed in,
    // so its leave handler has not run. At most one box has the focus, so at most one value is
    // stored. The PIN is stored without a warning, since the message would return the focus to a
    // box that shows another PIN by then.
    for (int k = 0; k < RowCount; ++k) {
        if (nameBoxes_[std::size_t(k)]->hasFocus())
            storeName(k);
        else if (pinBoxes_[std::size_t(k)]->hasFocus())
            storePin(k, false);
        else if (accessBoxes_[std::size_t(k)]->hasFocus())
            storeAccess(k);
    }
}

void PinsWindow::onScroll(int value)
{
    // What is being typed belongs to the page it was typed on.
    storeShown();
    // record(row) depends on top_, so moving it before storeShown would write the typed text into
    // a PIN of the new page.
    top_ = pinPageTop(value);
    loadPage();
}

void PinsWindow::onActiveClicked(int row)
{
    host().markChanged();
    const bool on = activeBoxes_[std::size_t(row)]->isChecked();
    setRowEnabled(row, on);
    host().configuration().Pins.at(std::size_t(record(row))).Enabled = on ? FlagOn : FlagOff;
}

void PinsWindow::storeName(int row)
{
    host().configuration().Pins.at(std::size_t(record(row))).Name.setText(nameBoxes_[std::size_t(row)]->text());
}

void PinsWindow::storePin(int row, bool warn)
{
    QLineEdit* box = pinBoxes_[std::size_t(row)];
    PinRecord& pin = host().configuration().Pins.at(std::size_t(record(row)));
    // Worked out before the next statement, because the check needs the PIN code that is still
    // stored.
    const bool warning = warn && pinNeedsRangeWarning(box->text(), pin.PinCode);
    pin.PinCode = pinCodeFromEntry(box->text());
    if (!warning)
        return;
    // The warning comes once the focus has settled: a message box inside
    // the focus change would take the focus from under it.
    QPointer<QLineEdit> guard(box);
    // Passing the window as context drops the call if the window is destroyed first; the QPointer
    // turns null if the box goes while the message is open.
    QTimer::singleShot(0, this, [this, guard] {
        const UserMessage message = pinRangeMessage();
        QMessageBox warningBox(QMessageBox::Warning, message.title, message.text, QMessageBox::Ok, this);
        warningBox.exec();
        if (guard) {
            // The main window is active again once the box has gone.
            guard->activateWindow();
            returnFocus(guard);
        }
    });
}

void PinsWindow::storeAccess(int row)
{
    host().configuration().Pins.at(std::size_t(record(row))).Features =
        pinAccessFromLetters(accessBoxes_[std::size_t(row)]->text());
}

int PinsWindow::rowOf(QObject* box, const std::array<QLineEdit*, RowCount>& column) const
{
    for (int k = 0; k < RowCount; ++k)
        if (column[std::size_t(k)] == box)
            return k;
    return -1;
}

// Which characters reach the PIN and access boxes is their entry rule's
// business (typed or pasted alike); the keys themselves only mark the
// document changed, and backspace is discarded.
bool PinsWindow::filterPinKey(int /*row*/, QKeyEvent* event)
{
    // False lets the event go on, so a typed 5 marks the document and still reaches the box.
    // Ctrl+V is no character key here and is marked through textEdited instead.
    if (!isCharacterKey(event))
        return false;
    host().markChanged();
    return event->key() == Qt::Key_Backspace;
}

bool PinsWindow::filterAccessKey(int row, QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        openTypeList(row);
        return true;
    }
    return filterPinKey(row, event);
}

bool PinsWindow::pageKey(const QKeyEvent* event)
{
    const std::optional<PinPageMove> move = pageMoveOf(event);
    if (!move)
        return false;
    // Going through the scroll bar keeps its position and the page together, as onScroll does the
    // storing and loading. If the value stays the same there is no signal and no reload, but the
    // key is consumed all the same.
    pageScrollBar_->setValue(pinPageTopAfter(top_, *move));
    return true;
}

void PinsWindow::placeBeside(QWidget* popup, int row)
{
    const QLineEdit* box = accessBoxes_[std::size_t(row)];
    // The box's geometry is relative to the frame and the frame's to contents, which is also the
    // popup's parent, so a box at 200 in a frame at 10 puts the popup's left edge at 210. The
    // popup must have its final size already, since its height decides the position above the box.
    const QRect inFrame = box->geometry();
    const QRect frame = pinsFrame_->geometry();
    popup->move(inFrame.left() + frame.left(),
                pinPopupTop(inFrame.top(), inFrame.height(), frame.top(), frame.height(), popup->height()));
    popup->raise();
}

void PinsWindow::openTypeList(int row)
{
    // closeTypeList needs the row later, when the focus no longer tells it.
    listRow_ = row;
    placeBeside(accessTypeList_, row);
    accessTypeList_->show();
    accessTypeList_->setFocus(Qt::OtherFocusReason);
}

void PinsWindow::closeTypeList()
{
    accessTypeList_->hide();
    QLineEdit* box = accessBoxes_[std::size_t(listRow_)];
    // The row may have been switched off while the list was open, and a disabled box cannot take
    // the focus.
    if (box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

void PinsWindow::hoverAccess(int row)
{
    hoverRow_ = row;
    // A running timer is not restarted, so the delay counts from the move that started it. Going
    // from row 0 to row 1 meanwhile only changes hoverRow_, and row 1 is explained when the time
    // is up.
    if (!explanationTimer_->isActive())
        explanationTimer_->start();
}

void PinsWindow::hoverElsewhere()
{
    hoverRow_ = NoRow;
    hideExplanation();
    explanationTimer_->stop();
}

void PinsWindow::showExplanation(int row)
{
    explanationBox_->hide();
    explanationBox_->clear();
    // Taken from the box rather than the record, so letters not stored yet are explained too.
    const QStringList lines = pinAccessExplanation(accessBoxes_[std::size_t(row)]->text());
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    explanationBox_->setPlainText(text);
    // Sized to its text in the window's font.
    const QFontMetrics metrics = explanationBox_->fontMetrics();
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int margins = 2 * (explanationBox_->frameWidth() + int(explanationBox_->document()->documentMargin()));
    // Three lines with a spacing of 15 and margins of 10 give a height of 55. An empty list still
    // counts as one line, so the box does not collapse.
    explanationBox_->setFixedSize(width + margins + 2,
                                  std::max<int>(1, int(lines.size())) * metrics.lineSpacing() + margins);
    placeBeside(explanationBox_, row);
    explanationBox_->show();
    explanationTimer_->stop();
}

void PinsWindow::hideExplanation()
{
    explanationBox_->hide();
}

bool PinsWindow::eventFilter(QObject* watched, QEvent* event)
{
    const int pinRow = rowOf(watched, pinBoxes_);
    const int accessRow = rowOf(watched, accessBoxes_);
    const int nameRow = rowOf(watched, nameBoxes_);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Page keys come first so that they work from any watched box; the type list is left out
        // and keeps them for moving in its own lines.
        if (watched != accessTypeList_ && pageKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (pinRow >= 0)
            return filterPinKey(pinRow, static_cast<QKeyEvent*>(event));
        if (accessRow >= 0)
            return filterAccessKey(accessRow, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (accessRow >= 0)
            hoverAccess(accessRow);
        else if (nameRow >= 0 || watched == pinsFrame_ || watched == widget())
            hoverElsewhere();
        break;
    case QEvent::MouseButtonPress:
        if (accessRow >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            showExplanation(accessRow);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (accessRow >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            hideExplanation();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Closing waits until the focus change is over, because closeTypeList sets the focus
        // itself. A list already hidden needs no closing.
        if (watched == accessTypeList_ && accessTypeList_->isVisible())
            QTimer::singleShot(0, this, &PinsWindow::closeTypeList);
        break;
    default:
        break;
    }
    return EditorWindow::eventFilter(watched, event);
}

}  // namespace keelwise
