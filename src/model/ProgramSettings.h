#pragma once

#include <QString>
#include <cstdint>

namespace keelwise {

// The few settings of the program itself; none of them outlives the run,
// except the logbook chosen, which the desktop keeps with its settings.
struct ProgramSettings {
    bool AndFormatSwitch = false;   // command-line word "ANDFORMAT"
    bool FaxGainSwitch = false;     // command-line word "FAXGAIN"
    // The exchange's port; a transfer reads the two as one PortChoice
    // (link/PortChoice.h), which decides between them.
    std::int16_t CommPortNumber = 1;
    // A device chosen by name in the options window; empty: the device of
    // CommPortNumber. Goes with CommPortNumber back to port 1, except the
    // demo exchange's word.
    QString CommPortDevice;
    // The logbook chosen in the options window: a file path or a
    // postgresql:// URL; empty: KEELWISE_LOGBOOK, else the default
    // (desktopLogbookLocation, logbook/DesktopLogbook.h).
    QString LogbookChoice;
    // Programming reads the exchange back and compares it afterwards, and
    // reads it into the logbook as a backup before anything is sent.
    bool VerifyAfterProgramming = true;
    bool BackupBeforeProgramming = true;
    // Each transfer's lines are kept in memory, to be saved after a failed run.
    bool KeepLineLog = false;
    // How long each reply is waited for (TransferDriver's limits); longer
    // for a serial server on the network.
    int ReplyTimeoutMs = 2000;
};

// The device word of the demo exchange (link/DemoDevice.h). Kept by a new
// configuration: a trainee's next transfer must not go to a real port.
inline const QString DemoDeviceWord = QStringLiteral("demo");

}  // namespace keelwise
