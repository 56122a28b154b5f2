#pragma once

#include <cstdint>

namespace keelwise {

class PrintRun;

// The detail sections of the report. Each starts its own sheets through the
// run's page frame and advances the page number by the sheets it starts.
void PrintExtensionsSection(PrintRun& run, std::int16_t& pageNumber);
void PrintTieLinesSection(PrintRun& run, std::int16_t& pageNumber);
void PrintPASection(PrintRun& run, std::int16_t& pageNumber);
void PrintPinSection(PrintRun& run, std::int16_t& pageNumber);

void PrintExtensionBlock(PrintRun& run, int equipmentNo, double top);
void PrintTieBlock(PrintRun& run, int equipmentNo, double top);
void PrintPABlock(PrintRun& run, int equipmentNo, double top);
void PrintPinHeading(PrintRun& run, double top);
void PrintPinRow(PrintRun& run, int pinId, double top);

}  // namespace keelwise
