#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace keelwise {

class PrintRun;

// How a detail section fills its sheets: a fixed number of entries (blocks
// or rows) a sheet, from `firstTop` down in steps of `entryHeight`.
struct SheetLayout {
    QString pageLabel;  // after "Page n" in the print window
    QString title;      // the sheet's heading
    int entriesPerSheet;
    double firstTop;
    double entryHeight;
};

// Prints entries 1..count, a new sheet whenever the last one is full;
// `sheetStarted` draws what each sheet carries above its entries (may be
// empty). Input may run before each entry, and the run may end after any
// entry: a cancelled run stops there.
void printOnSheets(PrintRun& run, std::int16_t& pageNumber, const SheetLayout& layout, int count,
                   const std::function<void(int entry, double top)>& printEntry,
                   const std::function<void()>& sheetStarted = {});

}  // namespace keelwise
