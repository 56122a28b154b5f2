/*
 * Spreads numbered entries over as many sheets as they need, leaving the drawing to callbacks and
 * ending early on a refused sheet or a cancel.
 */
#include "print/SectionSheets.h"

#include "print/PrintRun.h"

namespace keelwise {

void printOnSheets(PrintRun& run, std::int16_t& pageNumber, const SheetLayout& layout, int count,
                   const std::function<void(int entry, double top)>& printEntry,
                   const std::function<void()>& sheetStarted)
{
    int onSheet = 0;
    for (int entry = 1; entry <= count; ++entry) {
        run.letPendingInputRun();
        // With 47 entries per sheet, entries 1, 48 and 95 open one; a count of zero opens none.
        if ((entry - 1) % layout.entriesPerSheet == 0) {
            if (!run.StartSectionPage(pageNumber, layout.pageLabel, layout.title))
                return;
            if (sheetStarted)
                sheetStarted();
            onSheet = 0;
        }
        // For the PIN table, entry 50 is third on its sheet, so onSheet is 2 and its top is 30 + 5
        // * 2 = 40 mm.
        printEntry(entry, layout.firstTop + layout.entryHeight * onSheet);
        ++onSheet;
        if (!run.continuePrinting())
            return;
    }
}

}  // namespace keelwise
