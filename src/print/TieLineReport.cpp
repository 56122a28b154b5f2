/*
 * Prints the tie lines section, four blocks to a sheet. PrintTieLinesSection only describes the
 * layout; printOnSheets walks the numbers from 1 to tieLineCount() and calls back into
 * PrintTieBlock with the place for each. PrintTieBlock then draws one line's record at offsets
 * from the y it is given, and keeps no state of its own between blocks.
 */
#include "print/SectionReports.h"

#include "print/PrintRun.h"
#include "print/ReportDrawing.h"
#include "print/ReportTexts.h"
#include "print/SectionSheets.h"

namespace keelwise {

using namespace drawing;

namespace {
constexpr int BlocksPerSheet = 4;
// Blocks start at 37, 87, 137 and 187, so the last ends at 237. The lowest text of a block is at y
// + 41, which must stay under BlockHeight.
constexpr double FirstBlockTop = 37;
constexpr double BlockHeight = 50;
}  // namespace

void PrintTieLinesSection(PrintRun& run, std::int16_t& pageNumber)
{
    const SheetLayout layout{QStringLiteral(" (Tie Lines)"), QStringLiteral("Tie Lines"), BlocksPerSheet,
                             FirstBlockTop, BlockHeight};
    printOnSheets(run, pageNumber, layout, run.config().tieLineCount(),
                  [&run](int equipmentNo, double top) { PrintTieBlock(run, equipmentNo, top); });
}

void PrintTieBlock(PrintRun& run, int equipmentNo, double y)
{
    PageDevice& d = run.device();
    const TieLineRecord* found = run.config().tieLineAt(equipmentNo);
    // A number without a record leaves its place on the sheet blank, as the next block's top does
    // not depend on this one.
    if (!found)
        return;
    const TieLineRecord& tie = *found;
    const auto flag = [&tie](int element) { return isOn(tie.Features[std::size_t(element)]); };

    blockOpening(d, equipmentNo, y);
    textAt(d, 75, y + 1, QStringLiteral("Name:"));
    textAt(d, 95, y + 1, storedText(tie.Name));
    textAt(d, 170, y + 1, flag(TieEnabled) ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"));

    useFont(d, ReportFonts::Serif, 10, false);
    textAt(d, 26, y + 9, QStringLiteral("Access Digits:"));
    textAt(d, 50, y + 9, tieAccessDigits(tie));
    textAt(d, 26, y + 13, QStringLiteral("Dialing Type:"));
    textAt(d, 50, y + 13, dialTypeReportText(tie.DialType));
    textAt(d, 26, y + 17, QStringLiteral("Features:"));
    textAt(d, 50, y + 17, flag(TieDirectDialIn) ? QStringLiteral("Direct Dial In (DISA)") : QString());

    textAt(d, 26, y + 24, QStringLiteral("Incoming:"));
    textAt(d, 50, y + 24, QStringLiteral("1st Extension"));
    textAt(d, 50, y + 29, QStringLiteral("2nd Extension"));
    textAt(d, 50, y + 34, QStringLiteral("Fax"));
    numberAt(d, 75, y + 24, tie.IncomingExt1);
    numberAt(d, 75, y + 29, tie.IncomingExt2);
    numberAt(d, 75, y + 34, tie.FaxExt);
    textAt(d, 90, y + 24, flag(TieNightBellForExt1) ? QStringLiteral("Night Bell") : QString());
    textAt(d, 90, y + 29, flag(TieNightBellForExt2) ? QStringLiteral("Night Bell") : QString());
    textAt(d, 90, y + 34, flag(TieFaxActive) ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"));

    textAt(d, 26, y + 41, QStringLiteral("Grouping:"));
    textAt(d, 50, y + 41, groupKindReportText(tie.GroupType));
    // The member list goes on the same row as the kind, and only for the two kinds tested here.
    if (tie.GroupType == GroupHunt || tie.GroupType == GroupMultipleCallForward)
        membersAt(d, tie.GroupMembers, y + 41);
}

}  // namespace keelwise
