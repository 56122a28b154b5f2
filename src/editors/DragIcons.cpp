/*
 * Loads the two drag pictures from one folder by joining it with fixed icon names.
 */
#include "editors/DragIcons.h"

#include "model/BuiltinTables.h"

namespace keelwise {

DragIcons DragIcons::load(const QString& folder)
{
    DragIcons icons;
    icons.dragOk.load(folder + QLatin1Char('/') + DragOkIconName);
    icons.noDrag.load(folder + QLatin1Char('/') + NoDragIconName);
    return icons;
}

}  // namespace keelwise
