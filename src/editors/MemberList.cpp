/*
 * Runs a column of seven line edits as one list of member numbers. load and store move texts
 * between the boxes and a record's array, while typing, leaving a box and dropping one box on
 * another change the texts in place. Leaving runs leaveCheck_ and then, if that allows it,
 * compact, which rewrites the boxes whose text moved. A drag starts in eventFilter on a right
 * press and comes back to the same filter as drag and drop events, whose MIME data names the list
 * and the box it started from.
 */
#include "editors/MemberList.h"

#include "editors/EntryBoxes.h"
#include "editors/EntryValidator.h"
#include "model/EntryRules.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace keelwise {

namespace {

const QString MemberMime = QStringLiteral("application/x-keelwise-member");

// The list's own address goes first, so that a drag from another MemberList is told apart even
// when both have a box of that index; box 2 of a list at address 4096 gives 4096:2.
QByteArray dragKey(const MemberList* list, int index)
{
    return QByteArray::number(quintptr(list)) + ':' + QByteArray::number(index);
}

// The index of the dragged box when the drag comes from `list`, else -1.
int draggedIndex(const QMimeData* mime, const MemberList* list)
{
    if (!mime || !mime->hasFormat(MemberMime))
        return -1;
    const QList<QByteArray> parts = mime->data(MemberMime).split(':');
    if (parts.size() != 2 || parts[0] != QByteArray::number(quintptr(list)))
        return -1;
    bool ok = false;
    const int index = parts[1].toInt(&ok);
    // A failed toInt gives 0, which is a valid index, so ok has to be tested too. The range check
    // guards the later box(index) call, whose at() throws outside 0..6.
    return ok && index >= 0 && index < MemberList::BoxCount ? index : -1;
}

}  // namespace

MemberList::MemberList(EditorHost& host, EntryMemory& memory, const QString& objectName,
                       const QString& accessiblePrefix, int width, QWidget* parent)
    : QObject(parent), host_(host), memory_(memory), icons_(DragIcons::load(host.dataFolder()))
{
    setObjectName(objectName);
    for (int i = 0; i < BoxCount; ++i) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(objectName + QString::number(i));
        box->setAccessibleName(accessiblePrefix + QLatin1Char(' ') + QString::number(i + 1));
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setAcceptDrops(true);
        applyEntryRule(box, {EntryCharacters::Text, width}, host_);
        box->installEventFilter(this);
        memory_.watch(box);
        // textEdited comes from the user's edits and not from setText, so load and compact leave
        // the document unmarked.
        connect(box, &QLineEdit::textEdited, this, [this] { host_.markChanged(); });
        onLeave(box, [this, i] { onBoxLeft(i); });
        boxes_[std::size_t(i)] = box;
    }
    leaveCheck_ = [this](int index) { return checkExtNoOnLeave(box(index), host_, memory_.undoText(box(index))); };
}

QStringList MemberList::texts() const
{
    QStringList list;
    for (const QLineEdit* box : boxes_)
        list << box->text();
    return list;
}

void MemberList::load(const std::array<std::int16_t, 9>& members)
{
    // Box 0 shows members[1] and box 6 shows members[7]; elements 0 and 8 have no box, so store
    // leaves them as they were.
    for (int i = 0; i < BoxCount; ++i)
        boxes_[std::size_t(i)]->setText(memberBoxText(members[std::size_t(FirstMember + i)]));
}

void MemberList::store(std::array<std::int16_t, 9>& members) const
{
    for (int i = 0; i < BoxCount; ++i)
        members[std::size_t(FirstMember + i)] = numberBoxValue(boxes_[std::size_t(i)]->text());
}

void MemberList::setEnabled(bool enabled)
{
    for (QLineEdit* box : boxes_)
        box->setEnabled(enabled);
}

void MemberList::compact()
{
    QStringList list = texts();
    compactMemberTexts(list);
    // Boxes whose text is already right are skipped, because setText moves the cursor to the end
    // and clears the undo history even when the text is the same.
    for (int i = 0; i < BoxCount; ++i)
        if (boxes_[std::size_t(i)]->text() != list[i])
            boxes_[std::size_t(i)]->setText(list[i]);
}

void MemberList::drop(int from, int to)
{
    // With texts 201, 202 and an empty third box, dropping box 0 on box 2 first gives empty, 202,
    // 201; compact then closes the gap at the top. Since setText does not emit textEdited, the
    // change has to be marked here.
    QLineEdit* source = box(from);
    QLineEdit* target = box(to);
    const QString text = source->text();
    source->setText(target->text());
    target->setText(text);
    compact();
    host_.markChanged();
}

void MemberList::onBoxLeft(int index)
{
    const bool accepted = leaveCheck_(index);
    if (accepted || compactAfterRefusal_)
        compact();
}

int MemberList::indexOf(QObject* box) const
{
    for (int i = 0; i < BoxCount; ++i)
        if (boxes_[std::size_t(i)] == box)
            return i;
    return -1;
}

QMimeData* MemberList::dragData(int index) const
{
    auto* mime = new QMimeData;
    mime->setData(MemberMime, dragKey(this, index));
    return mime;
}

void MemberList::startDrag(int index)
{
    auto* drag = new QDrag(box(index));
    drag->setMimeData(dragData(index));
    if (!icons_.dragOk.isNull())
        drag->setDragCursor(icons_.dragOk, Qt::MoveAction);
    if (!icons_.noDrag.isNull())
        drag->setDragCursor(icons_.noDrag, Qt::IgnoreAction);
    drag->exec(Qt::MoveAction);
}

bool MemberList::eventFilter(QObject* watched, QEvent* event)
{
    const int index = indexOf(watched);
    if (index < 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (box(index)->isEnabled())
                startDrag(index);
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* dragEvent = static_cast<QDragMoveEvent*>(event);
        if (draggedIndex(dragEvent->mimeData(), this) >= 0 && box(index)->isEnabled())
            dragEvent->acceptProposedAction();
        else
            dragEvent->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        const int from = draggedIndex(dropEvent->mimeData(), this);
        if (from < 0) {
            dropEvent->ignore();
            return true;
        }
        dropEvent->acceptProposedAction();
        drop(from, index);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace keelwise
