/*
 * Lays the system summary out on a single sheet at fixed heights: the system block on top, then
 * tables of extensions, tie lines and public address lines. PrintSummarySection starts the page
 * and picks the height of each piece; the other functions draw one piece at the y they are given
 * and take the device and the records from the run. Entries stand two to a row, the right half
 * being the left one moved 90 to the right. A table heading draws its own top and bottom rules, a
 * row only its bottom one.
 */
#include "print/SummarySheet.h"

#include "print/PrintRun.h"
#include "print/ReportDrawing.h"
#include "print/ReportTexts.h"

namespace keelwise {

using namespace drawing;

namespace {

constexpr double RowHeight = 5;
// The x positions of the vertical rules. The halves run from 20 to 105 and from 110 to 195, and
// the cell texts are placed by offsets from a half's left edge, so a moved rule needs its texts
// moved too.
constexpr double ExtColumnRules[] = {20, 32, 105, 110, 122, 195};
constexpr double LineColumnRules[] = {20, 32, 87, 105, 110, 122, 177, 195};
constexpr double LineLeftHalfRules[] = {20, 32, 87, 105};

// The rules under a row (or a heading's top and bottom) of both halves.
void halfRowRules(PageDevice& d, double y, bool rightHalf = true)
{
    d.DrawLine(20, y, 105, y);
    if (rightHalf)
        d.DrawLine(110, y, 195, y);
}

// One half of a tie-line or PA row: position, marked name, access digits,
// starting at the half's left edge.
void lineCells(PageDevice& d, double left, double y, int equipmentNo, const QString& name,
               const QString& digits)
{
    numberAt(d, left + 2, y + 1, equipmentNo);
    textAt(d, left + 14, y + 1, name);
    textAt(d, left + 69, y + 1, digits);
}

}  // namespace

void PrintSummarySection(PrintRun& run, std::int16_t& pageNumber)
{
    run.letPendingInputRun();
    if (!run.StartSectionPage(pageNumber, QStringLiteral(" (System)"), QStringLiteral("System Summary")))
        return;
    const int slotCount = run.config().usedSlots();

    PrintSystemBlock(run, 25);

    PrintSummaryHeading(run, QStringLiteral("Extensions"), 75);
    PrintExtPairHeading(run, 85);
    // Four rows, or eight extensions, a used slot: k 1 prints 1 and 2 at y 90, k 2 prints 3 and 4
    // at 95. Four slots make 16 rows ending at 170; the next heading stands at 180 whatever the
    // count.
    for (int k = 1; k <= 4 * slotCount; ++k)
        PrintExtPair(run, 2 * k - 1, 2 * k, 90 + RowHeight * (k - 1));

    PrintSummaryHeading(run, QStringLiteral("Tie Lines"), 180);
    PrintLinePairHeading(run, 190);
    // Two tie lines a slot make one row a slot; four rows end at 215, above the heading at 225.
    for (int k = 1; k <= slotCount; ++k)
        PrintTiePair(run, 2 * k - 1, 2 * k, 195 + RowHeight * (k - 1));

    // PA lines two to a row; an odd last one stands alone.
    PrintSummaryHeading(run, QStringLiteral("Public Address"), 225);
    PrintLinePairHeading(run, 235);
    // One PA line a slot. With three slots the first row holds 1 and 2 at y 240, and the second
    // gets 3 and 0 at 245.
    for (int first = 1, row = 0; first <= slotCount; first += 2, ++row)
        PrintPAPair(run, first, first + 1 <= slotCount ? first + 1 : 0, 240 + RowHeight * row);
}

void PrintSystemBlock(PrintRun& run, double y)
{
    PageDevice& d = run.device();
    const SystemRecord& system = run.config().System;

    useFont(d, ReportFonts::Serif, 12, false);
    textAt(d, 26, y + 1, QStringLiteral("Number of Extensions:"));
    numberAt(d, 70, y + 1, run.config().extensionCount());
    textAt(d, 85, y + 1, QStringLiteral("Logging:"));
    textAt(d, 105, y + 1, loggingReportText(system.LoggingFlags));
    textAt(d, 26, y + 6, QStringLiteral("Number of Digits:"));
    // The record holds the number of digits less two: a stored 1 prints as 3.
    numberAt(d, 70, y + 6, system.ExtDigits + 2);
    textAt(d, 85, y + 6, QStringLiteral("PIN ID:"));
    textAt(d, 105, y + 6, pinIdText(system.PinIdFlags));

    // The band under "Notes:" is left for the technician's pen.
    useFont(d, ReportFonts::Serif, 10, true);
    textAt(d, 26, y + 12, QStringLiteral("Notes:"));
    d.SetBold(false);
}

void PrintSummaryHeading(PrintRun& run, const QString& title, double top)
{
    PageDevice& d = run.device();
    d.SetLineWidth(4);
    d.DrawBox(20, top, 175, 6);
    useFont(d, ReportFonts::Sans, 12, true);
    textAt(d, 26, top + 1, title);
    d.SetBold(false);
}

void PrintExtPairHeading(PrintRun& run, double y)
{
    PageDevice& d = run.device();
    useFont(d, ReportFonts::Serif, 10, true);
    textAt(d, 22, y + 1, QStringLiteral("Ext"));
    textAt(d, 36, y + 1, QStringLiteral("Name"));
    textAt(d, 112, y + 1, QStringLiteral("Ext"));
    textAt(d, 126, y + 1, QStringLiteral("Name"));
    d.SetBold(false);
    d.SetLineWidth(2);
    halfRowRules(d, y);
    halfRowRules(d, y + RowHeight);
    verticalRules(d, ExtColumnRules, y, RowHeight);
}

void PrintExtPair(PrintRun& run, int first, int second, double y)
{
    PageDevice& d = run.device();
    const auto& extensions = run.config().Extensions;
    const auto cells = [&](double left, int equipmentNo) {
        // The equipment number is the index as it stands, with no shift to zero, so both numbers
        // of a pair must lie within the array.
        const ExtensionRecord& ext = extensions[std::size_t(equipmentNo)];
        numberAt(d, left + 2, y + 1, ext.ExtNo);
        textAt(d, left + 16, y + 1,
               markedName(storedText(ext.Name), !isOn(ext.Features[FeatureExtensionEnabled])));
    };

    useFont(d, ReportFonts::Serif, 10, false);
    cells(20, first);
    cells(110, second);
    d.SetLineWidth(2);
    halfRowRules(d, y + RowHeight);
    verticalRules(d, ExtColumnRules, y, RowHeight);
}

void PrintLinePairHeading(PrintRun& run, double y)
{
    PageDevice& d = run.device();
    useFont(d, ReportFonts::Serif, 10, true);
    for (double left : {20.0, 110.0}) {
        textAt(d, left + 2, y + 1, QStringLiteral("Posn"));
        textAt(d, left + 14, y + 1, QStringLiteral("Name"));
        textAt(d, left + 69, y + 1, QStringLiteral("Access"));
    }
    d.SetBold(false);
    d.SetLineWidth(2);
    halfRowRules(d, y);
    halfRowRules(d, y + RowHeight);
    verticalRules(d, LineColumnRules, y, RowHeight);
}

void PrintTiePair(PrintRun& run, int first, int second, double y)
{
    PageDevice& d = run.device();
    const auto& ties = run.config().TieLines;
    const auto cells = [&](double left, int equipmentNo) {
        const TieLineRecord& tie = ties[std::size_t(equipmentNo)];
        // This table passes 8 to tieAccessDigits, while PrintTieBlock leaves that argument out;
        // the column here is only 18 wide, from 87 to 105.
        lineCells(d, left, y, equipmentNo, markedName(storedText(tie.Name), !isOn(tie.Features[TieEnabled])),
                  tieAccessDigits(tie, 8));
    };

    useFont(d, ReportFonts::Serif, 10, false);
    cells(20, first);
    cells(110, second);
    d.SetLineWidth(2);
    halfRowRules(d, y + RowHeight);
    verticalRules(d, LineColumnRules, y, RowHeight);
}

void PrintPAPair(PrintRun& run, int first, int second, double y)
{
    PageDevice& d = run.device();
    const auto& pas = run.config().PaLines;
    const auto cells = [&](double left, int equipmentNo) {
        const PaLineRecord& pa = pas[std::size_t(equipmentNo)];
        lineCells(d, left, y, equipmentNo, markedName(storedText(pa.Name), !isOn(pa.Enabled)), paAccessDigits(pa));
    };

    // Without a second line, index 0 is not looked up, and the row's bottom rule and verticals
    // stop at 105.
    const bool rightHalf = second > 0;
    useFont(d, ReportFonts::Serif, 10, false);
    cells(20, first);
    if (rightHalf)
        cells(110, second);
    d.SetLineWidth(2);
    halfRowRules(d, y + RowHeight, rightHalf);
    if (rightHalf)
        verticalRules(d, LineColumnRules, y, RowHeight);
    else
        verticalRules(d, LineLeftHalfRules, y, RowHeight);
}

}  // namespace keelwise
