/*
 * Keeps the current sheet and the position on it while the report flows down, and passes drawing
 * on to the device only in the drawing pass. The calls go in order: start the first sheet, make
 * room for a piece, draw it at the current top, then move down by its height. Position and sheet
 * number advance alike in both passes, even after a refused sheet.
 */
#include "print/ServiceReportSheets.h"

#include "print/ReportDrawing.h"
#include "print/ServiceReportText.h"

namespace keelwise {

using namespace drawing;

namespace {

// The heading's title stands where the configuration report puts its own.
constexpr double TitleX = 150;
constexpr double ShipX = 26;
constexpr double ShipWidth = TitleX - ShipX - 3;

}  // namespace

ServiceReportSheets::ServiceReportSheets(PageDevice& device, const QString& ship, int sheetCount)
    : device_(device), ship_(ship), sheetCount_(sheetCount)
{
}

void ServiceReportSheets::start()
{
    sheet_ = 1;
    sheetsDrawn_ = drawing() ? 1 : 0;
    top_ = BodyTop;
    drawFrame();
    // A job that fails when the first thing is drawn has no sheet.
    if (drawing() && device_.failed()) {
        failed_ = true;
        sheetsDrawn_ = 0;
    }
}

bool ServiceReportSheets::makeRoom(double height)
{
    // At the top of a sheet a new one would gain nothing, so a piece taller than the body's 235 mm
    // is let through. With the top at 250, 15 mm still fits and 16 mm starts a sheet.
    if (top_ + height <= BodyBottom || top_ == BodyTop)
        return false;
    if (drawing()) {
        if (device_.NewPage())
            ++sheetsDrawn_;
        else
            failed_ = true;
    }
    ++sheet_;
    top_ = BodyTop;
    drawFrame();
    return true;
}

void ServiceReportSheets::text(double x, double y, const QString& value)
{
    if (drawing())
        textAt(device_, x, y, value);
}

void ServiceReportSheets::line(double x1, double y1, double x2, double y2)
{
    if (drawing())
        device_.DrawLine(x1, y1, x2, y2);
}

void ServiceReportSheets::box(double x, double y, double width, double height)
{
    if (drawing())
        device_.DrawBox(x, y, width, height);
}

void ServiceReportSheets::drawFrame()
{
    PageDevice& d = device_;
    d.SetLineWidth(4);
    box(20, 15, 175, 8);
    useFont(d, ReportFonts::Sans, 14, true);
    // The name is measured in the font set just before, so the font has to come first.
    text(ShipX, 16, elidedText(d, ship_, ShipWidth));
    d.SetBold(false);
    text(TitleX, 16, QStringLiteral("Service Report"));

    box(20, 270, 175, 8);
    useFont(d, ReportFonts::Sans, 12, false);
    text(26, 271, QStringLiteral("Page %1 of %2").arg(sheet_).arg(sheetCount_));
}

}  // namespace keelwise
