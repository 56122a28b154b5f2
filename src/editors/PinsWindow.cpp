#include "editors/PinsWindow.h"

#include "config/EntryFilter.h"
#include "config/PinEntryRules.h"
#include "editors/EntryBoxes.h"
#include "editors/EntryValidator.h"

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
      memory_(new EntryMemory(this))
{
    buildControls();
    loadPage();
}

void PinsWindow::buildControls()
{
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("pinsBackground"));
    contents->setMouseTracking(true);
    contents->installEventFilter(this);

    f3Pins = new QGroupBox(contents);
    f3Pins->setObjectName(QStringLiteral("f3Pins"));
    f3Pins->setMouseTracking(true);
    f3Pins->installEventFilter(this);
    auto* grid = new QGridLayout(f3Pins);
    grid->setVerticalSpacing(2);
    grid->addWidget(header(QStringLiteral("ID"), "labID", f3Pins), 0, 0);
    grid->addWidget(header(QStringLiteral("Active"), "labActive", f3Pins), 0, 1);
    grid->addWidget(header(QStringLiteral("Name"), "labName", f3Pins), 0, 2);
    grid->addWidget(header(QStringLiteral("PIN"), "labPIN", f3Pins), 0, 3);
    grid->addWidget(header(QStringLiteral("Access"), "labAccess", f3Pins), 0, 4);
    const QFontMetrics metrics = f3Pins->fontMetrics();
    for (int k = 0; k < RowCount; ++k) {
        const QString row = QString::number(k + 1);
        auto* number = new QLabel(f3Pins);
        number->setObjectName(QStringLiteral("labNo") + QString::number(k));
        number->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("0000")));
        auto* active = new QCheckBox(f3Pins);
        active->setObjectName(QStringLiteral("chkActive") + QString::number(k));
        active->setAccessibleName(QStringLiteral("Active ") + row);
        QLineEdit* name = newNameBox(QStringLiteral("txtName") + QString::number(k),
                                     int(decltype(PinRecord::Name)::Width), host(), f3Pins, 14);
        name->setAccessibleName(QStringLiteral("Name ") + row);
        auto* pin = new QLineEdit(f3Pins);
        pin->setObjectName(QStringLiteral("txtPIN") + QString::number(k));
        pin->setAccessibleName(QStringLiteral("PIN ") + row);
        pin->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("000000")) + 12);
        applyEntryRule(pin, PinCodeRule, host());
        auto* access = new QLineEdit(f3Pins);
        access->setObjectName(QStringLiteral("txtFeature") + QString::number(k));
        access->setAccessibleName(QStringLiteral("Access ") + row);
        access->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("EPTE")) + 12);
        applyEntryRule(access, PinAccessRule, host());
        labNo[std::size_t(k)] = number;
        chkActive[std::size_t(k)] = active;
        txtName[std::size_t(k)] = name;
        txtPIN[std::size_t(k)] = pin;
        txtFeature[std::size_t(k)] = access;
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
        connect(active, &QCheckBox::clicked, this, [this, k] { onActiveClicked(k); });
        // A paste or a drop is an edit as much as a key is.
        for (QLineEdit* box : {name, pin, access})
            connect(box, &QLineEdit::textEdited, this, [this] { this->host().markChanged(); });
        onLeave(name, [this, k] { storeName(k); });
        onLeave(pin, [this, k] { storePin(k, true); });
        onLeave(access, [this, k] { storeAccess(k); });
    }
    grid->setColumnStretch(2, 1);

    scrollPins = new QScrollBar(Qt::Vertical, contents);
    scrollPins->setObjectName(QStringLiteral("scrollPins"));
    scrollPins->setAccessibleName(QStringLiteral("PIN IDs"));
    scrollPins->setRange(1, Configuration::PinCount);
    scrollPins->setSingleStep(1);
    scrollPins->setPageStep(PinsPerPage);
    // Tab reaches it (a click leaves the focus in the box being typed in);
    // its page keys are the window's.
    scrollPins->setFocusPolicy(Qt::TabFocus);
    scrollPins->installEventFilter(this);
    connect(scrollPins, &QScrollBar::valueChanged, this, &PinsWindow::onScroll);

    auto* layout = new QHBoxLayout(contents);
    layout->addWidget(f3Pins, 1);
    layout->addWidget(scrollPins);

    lstTypes = new QListWidget(contents);
    lstTypes->setObjectName(QStringLiteral("lstTypes"));
    lstTypes->setAccessibleName(QStringLiteral("Access Types"));
    lstTypes->addItems(pinAccessTypeNames());
    lstTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        // Exactly the three lines, in the window's font.
        int width = 0;
        for (const QString& item : pinAccessTypeNames())
            width = std::max(width, lstTypes->fontMetrics().horizontalAdvance(item));
        const int frame = 2 * lstTypes->frameWidth();
        int height = 0;
        for (int i = 0; i < lstTypes->count(); ++i)
            height += std::max(lstTypes->sizeHintForRow(i), lstTypes->fontMetrics().height());
        lstTypes->setFixedSize(width + frame + 8, height + frame);
    }
    lstTypes->hide();
    lstTypes->installEventFilter(this);

    Text1 = new QPlainTextEdit(contents);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Explanation"));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; color: black; }"));
    Text1->hide();

    Timer1.setInterval(ExplanationDelayMs);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (hoverRow_ != NoRow)
            showExplanation(hoverRow_);
    });

    QWidget* previous = nullptr;
    for (int k = 0; k < RowCount; ++k) {
        for (QWidget* next : std::initializer_list<QWidget*>{chkActive[std::size_t(k)], txtName[std::size_t(k)],
                                                             txtPIN[std::size_t(k)], txtFeature[std::size_t(k)]}) {
            if (previous)
                setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, scrollPins);

    setContents(contents);
}

void PinsWindow::loadPage()
{
    const Configuration& config = host().configuration();
    for (int k = 0; k < RowCount; ++k) {
        const PinRecord& pin = config.Pins.at(std::size_t(record(k)));
        txtName[std::size_t(k)]->setText(pin.Name.text());
        labNo[std::size_t(k)]->setText(QString::number(record(k)));
        txtFeature[std::size_t(k)]->setText(pinAccessLetters(pin.Features));
        txtPIN[std::size_t(k)]->setText(pinCodeText(pin.PinCode));
        chkActive[std::size_t(k)]->setChecked(isOn(pin.Enabled));
        setRowEnabled(k, chkActive[std::size_t(k)]->isChecked());
    }
}

void PinsWindow::setRowEnabled(int row, bool enabled)
{
    labNo[std::size_t(row)]->setEnabled(enabled);
    txtFeature[std::size_t(row)]->setEnabled(enabled);
    txtPIN[std::size_t(row)]->setEnabled(enabled);
    txtName[std::size_t(row)]->setEnabled(enabled);
}

void PinsWindow::storeShown()
{
    for (int k = 0; k < RowCount; ++k) {
        if (txtName[std::size_t(k)]->hasFocus())
            storeName(k);
        else if (txtPIN[std::size_t(k)]->hasFocus())
            storePin(k, false);
        else if (txtFeature[std::size_t(k)]->hasFocus())
            storeAccess(k);
    }
}

void PinsWindow::onScroll(int value)
{
    // What is being typed belongs to the page it was typed on.
    storeShown();
    top_ = pinPageTop(value);
    loadPage();
}

void PinsWindow::onActiveClicked(int row)
{
    host().markChanged();
    const bool on = chkActive[std::size_t(row)]->isChecked();
    setRowEnabled(row, on);
    host().configuration().Pins.at(std::size_t(record(row))).Enabled = on ? FlagOn : FlagOff;
}

void PinsWindow::storeName(int row)
{
    host().configuration().Pins.at(std::size_t(record(row))).Name.setText(txtName[std::size_t(row)]->text());
}

void PinsWindow::storePin(int row, bool warn)
{
    QLineEdit* box = txtPIN[std::size_t(row)];
    PinRecord& pin = host().configuration().Pins.at(std::size_t(record(row)));
    const bool warning = warn && pinNeedsRangeWarning(box->text(), pin.PinCode);
    pin.PinCode = pinCodeFromEntry(box->text());
    if (!warning)
        return;
    // The warning comes once the focus has settled: a message box inside
    // the focus change would take the focus from under it.
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, this, [this, guard] {
        const UserMessage message = pinRangeMessage();
        QMessageBox box(QMessageBox::Warning, message.title, message.text, QMessageBox::Ok, this);
        box.exec();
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
        pinAccessFromLetters(txtFeature[std::size_t(row)]->text());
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
    scrollPins->setValue(pinPageTopAfter(top_, *move));
    return true;
}

void PinsWindow::placeBeside(QWidget* popup, int row)
{
    const QLineEdit* box = txtFeature[std::size_t(row)];
    const QRect inFrame = box->geometry();
    const QRect frame = f3Pins->geometry();
    popup->move(inFrame.left() + frame.left(),
                pinPopupTop(inFrame.top(), inFrame.height(), frame.top(), frame.height(), popup->height()));
    popup->raise();
}

void PinsWindow::openTypeList(int row)
{
    listRow_ = row;
    placeBeside(lstTypes, row);
    lstTypes->show();
    lstTypes->setFocus(Qt::OtherFocusReason);
}

void PinsWindow::closeTypeList()
{
    lstTypes->hide();
    QLineEdit* box = txtFeature[std::size_t(listRow_)];
    if (box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

void PinsWindow::hoverAccess(int row)
{
    hoverRow_ = row;
    if (!Timer1.isActive())
        Timer1.start();
}

void PinsWindow::hoverElsewhere()
{
    hoverRow_ = NoRow;
    hideExplanation();
    Timer1.stop();
}

void PinsWindow::showExplanation(int row)
{
    Text1->hide();
    Text1->clear();
    const QStringList lines = pinAccessExplanation(txtFeature[std::size_t(row)]->text());
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    Text1->setPlainText(text);
    // Sized to its text in the window's font.
    const QFontMetrics metrics = Text1->fontMetrics();
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int margins = 2 * (Text1->frameWidth() + int(Text1->document()->documentMargin()));
    Text1->setFixedSize(width + margins + 2, std::max<int>(1, int(lines.size())) * metrics.lineSpacing() + margins);
    placeBeside(Text1, row);
    Text1->show();
    Timer1.stop();
}

void PinsWindow::hideExplanation()
{
    Text1->hide();
}

bool PinsWindow::eventFilter(QObject* watched, QEvent* event)
{
    const int pinRow = rowOf(watched, txtPIN);
    const int accessRow = rowOf(watched, txtFeature);
    const int nameRow = rowOf(watched, txtName);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched != lstTypes && pageKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (pinRow >= 0)
            return filterPinKey(pinRow, static_cast<QKeyEvent*>(event));
        if (accessRow >= 0)
            return filterAccessKey(accessRow, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (accessRow >= 0)
            hoverAccess(accessRow);
        else if (nameRow >= 0 || watched == f3Pins || watched == widget())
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
        if (watched == lstTypes && lstTypes->isVisible())
            QTimer::singleShot(0, this, &PinsWindow::closeTypeList);
        break;
    default:
        break;
    }
    return EditorWindow::eventFilter(watched, event);
}

}  // namespace keelwise
