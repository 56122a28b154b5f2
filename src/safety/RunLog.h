#pragma once

// The logbook entry of one run that talks to an exchange. Every run is one
// entry: it is added when the run has something to keep (the backup read
// before programming must be recorded before anything is sent) or when
// the run ends, and completed at the end.
#include "logbook/Logbook.h"
#include "logbook/LogbookEntry.h"
#include "model/Configuration.h"
#include "link/TransferHost.h"
#include "safety/ReadBack.h"

#include <QString>

namespace keelwise {

class RunLog {
public:
    // The entry's time, user, host and program version are this run's.
    // `simulator`: the port is the project's exchange simulator.
    RunLog(Logbook& logbook, LogOperation operation, const QString& port, bool simulator);

    const LogEntry& entry() const { return entry_; }
    Logbook& logbook() { return logbook_; }

    void setOperation(LogOperation operation) { entry_.operation = operation; }
    // The ship is that of the configuration sent or compared with.
    void setShip(const Configuration& config);
    void setExchangeVersion(const QString& reply) { entry_.exchangeVersion = reply; }
    void setBefore(const Configuration& read);
    void setSent(const Configuration& sent, bool programmed);
    void setVerify(const QString& text) { entry_.verify = text; }
    void setRecordsWritten(const QStringList& labels) { entry_.recordsWritten = labels; }

    // Records the entry as it stands, as a run not yet ended (the backup
    // taken): false when the logbook could not record it (error()).
    bool recordSoFar();
    // Records the run's end.
    bool finish(LogOutcome outcome, int exitStatus, const QString& message);

    // What could not be recorded, naming the logbook.
    QString error() const { return error_; }

private:
    bool record();

    Logbook& logbook_;
    LogEntry entry_;
    QString error_;
};

// A read-back in the logbook's words: "verified: N records match", "differs
// in N of M records", "not read back".
QString readBackWords(const ReadBackOutcome& readBack);

// How a run of transfers that stopped ended, for its entry: cancelled when
// the last transfer was, failed otherwise.
LogOutcome stoppedRunOutcome(const std::optional<TransferOutcome>& last);
// A read-back's: ok, differences, or as a stopped run.
LogOutcome readBackRunOutcome(const ReadBackOutcome& readBack, const std::optional<TransferOutcome>& last);

// A completed reset in the logbook's words: "the exchange was told to
// return to its factory configuration" (or last user configuration).
QString resetSentWords(TransferOperation reset);

// Whether the port is the project's exchange simulator: a pseudo-terminal,
// which no exchange is wired to (the simulator serves one).
bool isSimulatorPort(const QString& device);

}  // namespace keelwise
