/*
 * Converts twips to whole pixels at the primary screen's logical resolution, asked for anew at
 * each call, or at 96 dpi without a screen.
 */
#include "shell/common/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace keelwise::twips {

namespace {

double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

int toPixels(int twips)
{
    // At 96 dpi 105 twips give 7 pixels; halves round away from zero, also for negative positions.
    return int(std::lround(twips * logicalDpi() / PerInch));
}

QSize size(int widthTwips, int heightTwips)
{
    return {toPixels(widthTwips), toPixels(heightTwips)};
}

QPoint point(int leftTwips, int topTwips)
{
    return {toPixels(leftTwips), toPixels(topTwips)};
}

QRect rect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return {point(leftTwips, topTwips), size(widthTwips, heightTwips)};
}

}  // namespace keelwise::twips
