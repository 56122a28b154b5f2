#include "print/PainterPageDevice.h"

#include "print/PrintMessages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

namespace keelwise {

namespace {
constexpr double MillimetresPerInch = 25.4;
}

PainterPageDevice::PainterPageDevice(QPagedPaintDevice& device, const QString& target)
    : device_(device), target_(target)
{
}

PainterPageDevice::~PainterPageDevice()
{
    if (painter_.isActive())
        painter_.end();
}

QSizeF PainterPageDevice::printableSize() const
{
    // The painter's origin is the corner of the printable area, and the
    // device's size in pixels is that area.
    return QSizeF(device_.width() * MillimetresPerInch / device_.logicalDpiX(),
                  device_.height() * MillimetresPerInch / device_.logicalDpiY());
}

bool PainterPageDevice::startJob()
{
    // The painter starts with the first thing drawn: a run that draws
    // nothing (no section chosen) then sends the printer no blank sheet.
    pixelsPerMmX_ = device_.logicalDpiX() / MillimetresPerInch;
    pixelsPerMmY_ = device_.logicalDpiY() / MillimetresPerInch;
    return true;
}

bool PainterPageDevice::painting()
{
    if (painter_.isActive())
        return true;
    if (failed())
        return false;
    if (!painter_.begin(&device_)) {
        fail(printStartFailedMessage(target_));
        return false;
    }
    painter_.setBrush(Qt::NoBrush);
    return true;
}

QPointF PainterPageDevice::toPixels(QPointF millimetres) const
{
    return QPointF(millimetres.x() * pixelsPerMmX_, millimetres.y() * pixelsPerMmY_);
}

void PainterPageDevice::usePen(int widthPixels)
{
    painter_.setPen(QPen(Qt::black, widthPixels, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void PainterPageDevice::paintText(QPointF topLeft, const QString& text, const QFont& font)
{
    if (!painting())
        return;
    painter_.setFont(font);
    painter_.setPen(QPen(Qt::black));
    // QPainter places text on its baseline; the report gives the top.
    const QFontMetricsF metrics(font, &device_);
    const QPointF top = toPixels(topLeft);
    painter_.drawText(QPointF(top.x(), top.y() + metrics.ascent()), text);
}

double PainterPageDevice::textWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(font, &device_).horizontalAdvance(text) / pixelsPerMmX_;
}

void PainterPageDevice::paintLine(QPointF from, QPointF to, int widthPixels)
{
    if (!painting())
        return;
    usePen(widthPixels);
    painter_.drawLine(toPixels(from), toPixels(to));
}

void PainterPageDevice::paintBox(const QRectF& box, int widthPixels)
{
    if (!painting())
        return;
    usePen(widthPixels);
    painter_.drawRect(QRectF(toPixels(box.topLeft()), toPixels(box.bottomRight())));
}

bool PainterPageDevice::startNextPage()
{
    if (!painting())
        return false;
    if (!device_.newPage()) {
        fail(printPageFailedMessage(target_));
        return false;
    }
    return true;
}

bool PainterPageDevice::finishJob()
{
    if (!painter_.isActive())
        return !failed();  // nothing was drawn, so there is no job to end
    if (!painter_.end()) {
        fail(printFinishFailedMessage(target_));
        return false;
    }
    return true;
}

}  // namespace keelwise
