/*
 * Turns sheet positions into the device's own coordinates and keeps the text position, font and
 * job state for the painting functions of the concrete device. Begin has to come first: it
 * computes the offsets that positions, lines and boxes are reduced by, and drawing calls do
 * nothing until it has started the job. EndDoc closes the job, and drawing is ignored again from
 * then on.
 */
#include "print/PageDevice.h"

#include "print/ReportFonts.h"

namespace keelwise {

QString printNumberText(int value)
{
    return printNumberText(QString::number(value));
}

QString printNumberText(const QString& number)
{
    // Positive numbers and zero carry a blank where the sign would stand.
    const bool negative = number.startsWith(QLatin1Char('-'));
    return (negative ? number : QLatin1Char(' ') + number) + QLatin1Char(' ');
}

PageDevice::PageDevice()
{
    installReportFontSubstitutes();
    font_.setFamily(ReportFonts::Serif);
    font_.setPointSizeF(10);
}

bool PageDevice::Begin(double pageWidth, double pageHeight)
{
    const QSizeF printable = printableSize();
    // On a 210 mm sheet with 200 mm printable the offset is 5, so x = 20 on the sheet is painted
    // at 15.
    horizontalOffset_ = (pageWidth - printable.width()) / 2;
    verticalOffset_ = (pageHeight - printable.height()) / 2;
    currentX_ = 0;
    currentY_ = 0;
    if (failed())
        return false;
    started_ = startJob();
    return started_ && !failed();
}

void PageDevice::PrintText(const QString& value)
{
    if (!started_)
        return;
    // No offset is subtracted here, unlike for lines and boxes, because SetX and SetY have already
    // done it.
    paintText(QPointF(currentX_, currentY_), value, font_);
    currentX_ += textWidth(value, font_);
}

void PageDevice::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!started_)
        return;
    paintLine(QPointF(x1 - horizontalOffset_, y1 - verticalOffset_),
              QPointF(x2 - horizontalOffset_, y2 - verticalOffset_), lineWidth_);
}

void PageDevice::DrawBox(double x, double y, double width, double height)
{
    if (!started_)
        return;
    paintBox(QRectF(x - horizontalOffset_, y - verticalOffset_, width, height), lineWidth_);
}

bool PageDevice::NewPage()
{
    if (!started_ || failed())
        return false;
    return startNextPage() && !failed();
}

bool PageDevice::EndDoc()
{
    if (!started_)
        return !failed();
    // Cleared before the job is finished, so a second EndDoc does not finish it again and just
    // reports whether an error was recorded.
    started_ = false;
    return finishJob() && !failed();
}

void PageDevice::fail(const UserMessage& message)
{
    if (error_.isEmpty())
        error_ = message;
}

}  // namespace keelwise
