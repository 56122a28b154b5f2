#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>

namespace keelwise::desktop {

// Window and control sizes are given in twips (1440 to the inch); they turn
// into pixels at the screen's logical resolution.
inline int twips(double value)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return int(value * dpi / 1440.0 + 0.5);
}

inline QSize twipsSize(double width, double height)
{
    return {twips(width), twips(height)};
}

}  // namespace keelwise::desktop
