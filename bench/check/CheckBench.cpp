// How long one consistency check takes on the largest system: clean, and
// with every member naming no extension (more messages than are listed).
#include "check/ConsistencyCheck.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace keelwise;

namespace {

// Record i gets the number 99 + i, so record 1 is 100 and record 32 is 131. With broken set, the
// members name 499 and 498, numbers that no record was given.
Configuration largestSystem(bool broken)
{
    Configuration config;
    config.System.SlotCount = Configuration::MaxSlots;
    config.System.ExtDigits = 1;
    config.applyNumberingLimits();
    for (int i = 1; i <= Configuration::MaxExtensions; ++i) {
        ExtensionRecord& ext = config.Extensions[std::size_t(i)];
        ext.ExtNo = std::int16_t(99 + i);
        if (broken) {
            ext.GroupMembers.fill(499);
            ext.PickUpMembers.fill(498);
        }
    }
    for (int t = 1; t <= Configuration::MaxTieLines; ++t) {
        // 100 is the number of record 1, so the tie lines name an extension that is there.
        TieLineRecord& tie = config.TieLines[std::size_t(t)];
        tie.IncomingExt1 = tie.IncomingExt2 = tie.FaxExt = 100;
    }
    return config;
}

// All runs work on this one copy, so the caller's configuration stays as it was. The error total
// is divided by the runs again: 512 errors over 20000 runs add up to 10,240,000, which still fits
// an int.
void measure(const char* label, Configuration config, bool autoChange)
{
    constexpr int Runs = 20000;
    int errors = 0;
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < Runs; ++run)
        errors += CheckConfiguration(config, autoChange).errorCount;
    const double microseconds = double(timer.nsecsElapsed()) / 1000.0 / Runs;
    std::printf("%-34s %8.2f us per check (%d errors each)\n", label, microseconds, errors / Runs);
}

}  // namespace

int main()
{
    measure("32 extensions, clean", largestSystem(false), false);
    measure("32 extensions, 512 member errors", largestSystem(true), false);
    Configuration small = largestSystem(false);
    // Only the slot count is lowered; the records filled for the larger system keep their numbers.
    small.System.SlotCount = 1;
    measure("8 extensions, auto change", small, true);
    return 0;
}
