#pragma once

#include "editors/DragIcons.h"
#include "editors/EditorHost.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;
class QMimeData;
class QWidget;

namespace keelwise {

class EntryMemory;

// A member list: a column of seven boxes (indexes 0..6) showing elements
// 1..7 of a member field. The list is kept compact, used boxes first. The
// right mouse button drags a box onto another box of the same list, which
// swaps their texts.
class MemberList : public QObject {
    Q_OBJECT
public:
    static constexpr int BoxCount = 7;

    // `objectName` names the boxes (txtGroup: txtGroup0..txtGroup6);
    // `accessiblePrefix` gives their readable names ("Group Member" 1..7);
    // each box holds `width` characters.
    MemberList(EditorHost& host, EntryMemory& memory, const QString& objectName, const QString& accessiblePrefix,
               int width, QWidget* parent);

    // The check of a box being left (its index); true lets the list compact.
    // By default the extension-number check with its status messages.
    void setLeaveCheck(std::function<bool(int index)> check) { leaveCheck_ = std::move(check); }
    // Compact after a refused entry as well (the tie lines window).
    void setCompactAfterRefusal(bool compact) { compactAfterRefusal_ = compact; }

    QLineEdit* box(int index) const { return boxes_.at(std::size_t(index)); }
    const std::array<QLineEdit*, BoxCount>& boxes() const { return boxes_; }
    QStringList texts() const;

    void load(const std::array<std::int16_t, 9>& members);
    void store(std::array<std::int16_t, 9>& members) const;
    void setEnabled(bool enabled);

    void compact();
    // A drop of box `from` onto box `to`: swaps them, compacts, marks the
    // document changed.
    void drop(int from, int to);

    // What a drag of box `index` carries; a drop takes it only on a box of
    // the same list.
    QMimeData* dragData(int index) const;

    // The icons a drag shows.
    const DragIcons& dragIcons() const { return icons_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(QObject* box) const;
    void startDrag(int index);
    void onBoxLeft(int index);

    EditorHost& host_;
    EntryMemory& memory_;
    std::array<QLineEdit*, BoxCount> boxes_{};
    std::function<bool(int)> leaveCheck_;
    bool compactAfterRefusal_ = false;
    DragIcons icons_;
};

}  // namespace keelwise
