#pragma once

#include <QString>
#include <cstdint>

namespace keelwise {

// The few settings of the program itself; none of them outlives the run.
struct ProgramSettings {
    bool AndFormatSwitch = false;   // command-line word "ANDFORMAT"
    bool FaxGainSwitch = false;     // command-line word "FAXGAIN"
    // The exchange's port; a transfer reads the two as one PortChoice
    // (link/PortChoice.h), which decides between them.
    std::int16_t CommPortNumber = 1;
    // A device chosen by name in the options window; empty: the device of
    // CommPortNumber. Goes with CommPortNumber back to port 1.
    QString CommPortDevice;
    // Programming reads the exchange back and compares it afterwards, and
    // reads it into the logbook as a backup before anything is sent.
    bool VerifyAfterProgramming = true;
    bool BackupBeforeProgramming = true;
};

}  // namespace keelwise
