#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace keelwise::twips {

// Window and control sizes are given in twips, 1440 to the inch; they are
// drawn at the screen's logical resolution.
constexpr int PerInch = 1440;

int toPixels(int twips);
QSize size(int widthTwips, int heightTwips);
QPoint point(int leftTwips, int topTwips);
QRect rect(int leftTwips, int topTwips, int widthTwips, int heightTwips);

}  // namespace keelwise::twips
