#pragma once

#include <QPixmap>
#include <QString>

namespace keelwise {

// The member lists' drag feedback: "dragok.ICO" over a box of the same
// list, "nodrag.ICO" elsewhere, both from the program's data folder. A
// missing file gives a null picture, and the drag uses the system's cursor.
struct DragIcons {
    QPixmap dragOk;
    QPixmap noDrag;

    static DragIcons load(const QString& folder);
};

}  // namespace keelwise
