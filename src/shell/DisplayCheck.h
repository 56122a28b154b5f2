#pragma once

#include <QStringList>

namespace keelwise {

// Whether the windows have nowhere to go: the platform Qt would use (the
// -platform option, else QT_QPA_PLATFORM, else the desktop's default) is
// X11 or Wayland and no display is named (DISPLAY, WAYLAND_DISPLAY, the
// -display option). Qt itself would abort there with a long message.
bool displayMissing(const QStringList& arguments);

}  // namespace keelwise
