/*
 * Prints the extensions section of the report, five blocks to a sheet. The section function
 * describes the sheet and passes a callback to printOnSheets, which supplies an equipment number
 * and a top position for each block. The block function looks up that extension and places every
 * text relative to the given top, so a block can be moved as a whole.
 */
#include "print/SectionReports.h"

#include "print/PrintRun.h"
#include "print/ReportDrawing.h"
#include "print/ReportTexts.h"
#include "print/SectionSheets.h"

namespace keelwise {

using namespace drawing;

namespace {

constexpr int BlocksPerSheet = 5;
// With blocks 45 apart the five tops are 37, 82, 127, 172 and 217. The lowest line of a block is
// at 35 below its top, which leaves a gap before the next one.
constexpr double FirstBlockTop = 37;
constexpr double BlockHeight = 45;

// The feature grid: four columns, two lines; a "." holds the place of a
// feature that is off.
struct FeatureCell {
    int element;
    double x;
    double dy;
};
// The enabled flag is missing because the heading line prints it as a word; the two
// dialling-disabled features and the hash feature are not printed in the block.
constexpr FeatureCell FeatureGrid[] = {
    {FeaturePaAccess, 35, 17},
    {FeatureTieLineAccess, 35, 22},
    {FeatureIntrusionAllowed, 75, 17},
    {FeatureRapidRing, 75, 22},
    {FeatureRecallAccess, 115, 17},
    {FeatureNightBellAccess, 115, 22},
    {FeatureReceiveOnly, 155, 17},
};

}  // namespace

void PrintExtensionsSection(PrintRun& run, std::int16_t& pageNumber)
{
    const SheetLayout layout{QStringLiteral(" (Extensions)"), QStringLiteral("Extensions"), BlocksPerSheet,
                             FirstBlockTop, BlockHeight};
    printOnSheets(run, pageNumber, layout, run.config().extensionCount(),
                  [&run](int equipmentNo, double top) { PrintExtensionBlock(run, equipmentNo, top); });
}

void PrintExtensionBlock(PrintRun& run, int equipmentNo, double y)
{
    PageDevice& d = run.device();
    const ExtensionRecord* found = run.config().extensionAt(equipmentNo);
    // Without a record nothing is drawn, not even the block's opening, so the place stays empty.
    if (!found)
        return;
    const ExtensionRecord& ext = *found;

    blockOpening(d, equipmentNo, y);
    textAt(d, 90, y + 1, QStringLiteral("Extension Number:"));
    numberAt(d, 135, y + 1, ext.ExtNo);
    textAt(d, 170, y + 1,
           isOn(ext.Features[FeatureExtensionEnabled]) ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"));

    // Set after the heading line, so the change applies only to the texts from here on.
    useFont(d, ReportFonts::Serif, 10, false);
    textAt(d, 26, y + 6, QStringLiteral("Name:"));
    textAt(d, 60, y + 6, storedText(ext.Name));
    textAt(d, 135, y + 6, QStringLiteral("Class of Service:"));
    textAt(d, 160, y + 6, classNameAsStored(run.config(), ext.ClassOfService));
    textAt(d, 26, y + 10, QStringLiteral("Equivalent pin ID:"));
    numberAt(d, 60, y + 10, ext.PinId);
    // The number is printed even when it names no PIN record: a PinId of 0 shows as 0 with an
    // empty name beside it.
    textAt(d, 75, y + 10, pinNameAsStored(run.config(), ext.PinId));

    for (const FeatureCell& cell : FeatureGrid) {
        textAt(d, cell.x, y + cell.dy,
               isOn(ext.Features[std::size_t(cell.element)]) ? extensionFeatureReportName(cell.element)
                                                             : QStringLiteral("."));
    }

    textAt(d, 26, y + 30, QStringLiteral("Grouping:"));
    textAt(d, 50, y + 30, groupKindReportText(ext.GroupType));
    textAt(d, 50, y + 35, isOn(ext.PickUpEnabled) ? QStringLiteral("PickUp") : QString());
    // Members stored under no group or an unknown group type are left off the paper, so old
    // entries do not look like a working group.
    if (ext.GroupType == GroupHunt || ext.GroupType == GroupMultipleCallForward)
        membersAt(d, ext.GroupMembers, y + 30);
    // The pick-up list depends on its own flag, not on the group type, so an extension can show
    // both lists, five units apart.
    if (isOn(ext.PickUpEnabled))
        membersAt(d, ext.PickUpMembers, y + 35);
}

}  // namespace keelwise
