#pragma once

#include <QStringList>

namespace keelwise {

// Whether the windows have nowhere to go: the platform Qt would use (the
// -platform option, else QT_QPA_PLATFORM, else the desktop's default) is X11
// or Wayland and neither DISPLAY nor WAYLAND_DISPLAY is set. Qt itself would
// abort there with a long message about plugins.
bool displayMissing(const QStringList& arguments);

}  // namespace keelwise
