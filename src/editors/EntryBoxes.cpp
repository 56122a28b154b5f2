/*
 * Watches line boxes for focus changes, to select their text, remember what to put back and run a
 * check when they are left. Event filters do this: EntryMemory handles the focus arriving,
 * LeaveWatcher the focus going. A check that refuses an entry calls returnFocus, which acts later
 * from the event loop, and givingFocusBack then keeps that move from running another check or
 * replacing an undo text.
 */
#include "editors/EntryBoxes.h"

#include "editors/EntryValidator.h"
#include "model/StatusMessages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace keelwise {

namespace {

// Set while a refused box takes its focus back: the box the focus passed
// through on the way was not edited, and its own leave check would
// replace the refusal's message. The box getting the focus back is not
// entered anew either: its undo text stays the record's.
bool givingFocusBack = false;

}  // namespace

void EntryMemory::watch(QLineEdit* box, bool remember)
{
    // A box that is not remembered gets an empty undoText. A remembered one must outlive the use
    // of this memory, as rememberShown reads through the stored pointers.
    if (remember)
        undoTexts_.insert(box, box->text());
    box->installEventFilter(this);
}

void EntryMemory::rememberShown()
{
    for (auto it = undoTexts_.begin(); it != undoTexts_.end(); ++it)
        it.value() = it.key()->text();
}

bool EntryMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const auto undo = undoTexts_.find(box);
            if (undo != undoTexts_.end() && !givingFocusBack)
                undo.value() = box->text();
            // A click places the cursor after the focus arrives: select after it.
            QPointer<QLineEdit> guard(box);
            QTimer::singleShot(0, box, [guard] {
                if (guard && guard->hasFocus())
                    guard->selectAll();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void markInvalid(QLineEdit* box, bool invalid)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, invalid ? QColor(255, 0, 0) : QColor(Qt::white));
    box->setPalette(palette);
}

// The mark is kept in the palette alone, so this has to compare with the very red that markInvalid
// sets.
bool isMarkedInvalid(const QLineEdit* box)
{
    return box->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

namespace {

// The box is the parent, so the watcher is deleted with it. A second onLeave on the same box adds
// a second handler beside the first.
class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QLineEdit* box, std::function<void()> handler) : QObject(box), handler_(std::move(handler))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !givingFocusBack)
                handler_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void onLeave(QLineEdit* box, std::function<void()> handler)
{
    new LeaveWatcher(box, std::move(handler));
}

void returnFocus(QLineEdit* box)
{
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, box, [guard] {
        if (guard && guard->isEnabled() && guard->isVisible()) {
            // Qt delivers the focus events while setFocus runs, so the flag has to be set just
            // around that call. Left set, it would silence every later leave check.
            givingFocusBack = true;
            guard->setFocus(Qt::OtherFocusReason);
            givingFocusBack = false;
        }
    });
}

bool checkExtNoOnLeave(QLineEdit* box, EditorHost& host, const QString& undoText, bool report)
{
    switch (checkExtNoEntry(host.configuration(), box->text())) {
    case ExtNoEntry::Empty:
    case ExtNoEntry::Valid:
        host.showStatus(StatusClear);
        return true;
    // Unlike an out-of-range number, this text stays in the box for the user to correct. Both
    // cases go on to returnFocus.
    case ExtNoEntry::NotNumeric:
        break;
    case ExtNoEntry::OutOfRange:
        box->setText(undoText);
        break;
    }
    returnFocus(box);
    if (report)
        host.showStatus(StatusInvalidExtNo);
    return false;
}

QLineEdit* newNameBox(const QString& objectName, int characters, EditorHost& host, QWidget* parent, int shownLetters)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    applyEntryRule(box, {EntryCharacters::Text, characters}, host);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shownLetters, QLatin1Char('M'))));
    return box;
}

}  // namespace keelwise
