/*
 * Prints the PINs as a ruled table that runs over several sheets, with the heading repeated at the
 * top of each. The section function hands the layout and two callbacks to printOnSheets, which
 * decides when a sheet starts and at what height a row goes. The heading draws the rules above and
 * below itself, while a row adds its lower rule and its pieces of the vertical rules, so that
 * consecutive rows join into one grid.
 */
#include "print/SectionReports.h"

#include "print/PrintRun.h"
#include "print/ReportDrawing.h"
#include "print/ReportTexts.h"
#include "print/SectionSheets.h"

namespace keelwise {

using namespace drawing;

namespace {

// The last row ends at 30 + 47 * 5 = 265 mm, and a 48th would reach 270, where the footer box
// begins.
constexpr int RowsPerSheet = 47;
constexpr double HeadingTop = 25;
// Equals HeadingTop + RowHeight, so the first row hangs directly from the heading's lower rule.
constexpr double FirstRowTop = 30;
constexpr double RowHeight = 5;
// Heading and rows share these rules, but their text positions are separate numbers and have to
// move along with them.
constexpr double ColumnRules[] = {20, 32, 145, 158, 195};

}  // namespace

void PrintPinSection(PrintRun& run, std::int16_t& pageNumber)
{
    // Every PIN ID the configuration holds, 1..255, whether in use or not.
    const SheetLayout layout{QStringLiteral(" (Pins)"), QStringLiteral("PIN Access"), RowsPerSheet, FirstRowTop,
                             RowHeight};
    printOnSheets(
        run, pageNumber, layout, Configuration::PinCount,
        [&run](int pinId, double top) { PrintPinRow(run, pinId, top); },
        [&run] { PrintPinHeading(run, HeadingTop); });
}

void PrintPinHeading(PrintRun& run, double y)
{
    PageDevice& d = run.device();
    useFont(d, ReportFonts::Serif, 10, true);
    textAt(d, 24, y + 1, QStringLiteral("ID"));
    textAt(d, 36, y + 1, QStringLiteral("Name"));
    textAt(d, 147, y + 1, QStringLiteral("Pin"));
    textAt(d, 163, y + 1, QStringLiteral("Access"));
    d.SetBold(false);
    d.SetLineWidth(2);
    d.DrawLine(20, y, 195, y);
    d.DrawLine(20, y + RowHeight, 195, y + RowHeight);
    verticalRules(d, ColumnRules, y, RowHeight);
}

void PrintPinRow(PrintRun& run, int pinId, double y)
{
    PageDevice& d = run.device();
    const PinRecord* found = run.config().pinAt(pinId);
    if (!found)
        return;
    const PinRecord& pin = *found;

    useFont(d, ReportFonts::Serif, 10, false);
    numberAt(d, 24, y + 1, pinId);
    textAt(d, 36, y + 1, storedText(pin.Name));
    // The report prints the stored number (no leading zeros), as its readers know it.
    if (isOn(pin.Enabled))
        numberAt(d, 147, y + 1, pin.PinCode);
    else
        textAt(d, 147, y + 1, QStringLiteral("----"));
    textAt(d, 163, y + 1, pinAccessReportText(pin.Features));
    d.SetLineWidth(2);
    d.DrawLine(20, y + RowHeight, 195, y + RowHeight);
    verticalRules(d, ColumnRules, y, RowHeight);
}

}  // namespace keelwise
