#pragma once

#include <QString>
#include <cstdint>

namespace keelwise {

class PrintRun;

// The one-sheet system summary that opens a full report.
void PrintSummarySection(PrintRun& run, std::int16_t& pageNumber);

void PrintSystemBlock(PrintRun& run, double top);
void PrintSummaryHeading(PrintRun& run, const QString& title, double top);
void PrintExtPairHeading(PrintRun& run, double top);
void PrintExtPair(PrintRun& run, int first, int second, double top);
void PrintLinePairHeading(PrintRun& run, double top);
void PrintTiePair(PrintRun& run, int first, int second, double top);
// `second` 0 leaves the right half empty.
void PrintPAPair(PrintRun& run, int first, int second, double top);

}  // namespace keelwise
