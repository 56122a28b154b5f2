#pragma once

class QApplication;

namespace keelwise {

// For the start-up benchmark: with KEELWISE_STARTUP_PROBE set, the program
// prints "frmNew shown" on standard output as soon as the New Configuration
// dialog is on screen, then cancels it; the program then ends after its
// start-up. True when the probe is on.
bool installStartupProbe(QApplication& app);

}  // namespace keelwise
