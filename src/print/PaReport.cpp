/*
 * Lays out the Public Address sheet as a column of short blocks, one per PA line that has a
 * record, reading the records from the run's configuration and drawing through its device.
 */
#include "print/SectionReports.h"

#include "print/PrintRun.h"
#include "print/ReportDrawing.h"
#include "print/ReportTexts.h"

namespace keelwise {

using namespace drawing;

void PrintPASection(PrintRun& run, std::int16_t& pageNumber)
{
    // At most four lines: one sheet, and no cancel point of its own.
    run.letPendingInputRun();
    if (!run.StartSectionPage(pageNumber, QStringLiteral(" (PAs)"), QStringLiteral("Public Address")))
        return;
    for (int i = 1; i <= run.config().paLineCount(); ++i)
        PrintPABlock(run, i, 37 + 25 * (i - 1));
}

void PrintPABlock(PrintRun& run, int equipmentNo, double y)
{
    PageDevice& d = run.device();
    const PaLineRecord* found = run.config().paLineAt(equipmentNo);
    // The 25 mm of a line without a record stay blank; later blocks keep their places, as y
    // follows from the line number.
    if (!found)
        return;
    const PaLineRecord& pa = *found;

    blockOpening(d, equipmentNo, y);
    textAt(d, 75, y + 1, QStringLiteral("Name:"));
    textAt(d, 95, y + 1, storedText(pa.Name));
    textAt(d, 170, y + 1, isOn(pa.Enabled) ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"));

    useFont(d, ReportFonts::Serif, 10, false);
    textAt(d, 26, y + 12, QStringLiteral("Access Digits:"));
    textAt(d, 50, y + 12, paAccessDigits(pa));
}

}  // namespace keelwise
