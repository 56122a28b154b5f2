#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>

namespace keelwise::twips {

// Window and control sizes are given in twips (1440 to the inch); they turn
// into pixels at the screen's logical resolution.
inline int toPixels(int value)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return int(value * dpi / 1440.0 + 0.5);
}

inline QSize size(int width, int height)
{
    return {toPixels(width), toPixels(height)};
}

}  // namespace keelwise::twips
