#pragma once

#include "print/PageDevice.h"

#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace keelwise {

// Paints the report with QPainter on any paged device: a QPrinter for a real
// printer, a QPdfWriter for a file. Millimetres are converted to device
// pixels here rather than by scaling the painter, because a scaled painter
// would scale the fonts as well and the point sizes would no longer be
// points.
class PainterPageDevice : public PageDevice {
public:
    // `target` names the output in messages (a printer or a file name).
    PainterPageDevice(QPagedPaintDevice& device, const QString& target);
    ~PainterPageDevice() override;

protected:
    QSizeF printableSize() const override;
    bool startJob() override;
    void paintText(QPointF topLeft, const QString& text, const QFont& font) override;
    double textWidth(const QString& text, const QFont& font) override;
    void paintLine(QPointF from, QPointF to, int widthPixels) override;
    void paintBox(const QRectF& box, int widthPixels) override;
    bool startNextPage() override;
    bool finishJob() override;

private:
    // Starts the painter on first use; false once the device has failed.
    bool painting();
    QPointF toPixels(QPointF millimetres) const;
    void usePen(int widthPixels);

    QPagedPaintDevice& device_;
    QString target_;
    QPainter painter_;
    double pixelsPerMmX_ = 1;
    double pixelsPerMmY_ = 1;
};

}  // namespace keelwise
