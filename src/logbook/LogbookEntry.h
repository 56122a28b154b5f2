#pragma once

// One run that talked to an exchange, as the logbook keeps it.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace keelwise {

enum class LogOperation { Program, ChangesOnly, Obtain, Verify, ResetLastUser, ResetFactory, Diff };
enum class LogOutcome { Ok, Differences, Drift, DryRun, Failed, Cancelled };

// The words the logbook stores and `log --json` prints: "program",
// "changes-only", "obtain", "verify", "reset-last", "reset-factory", "diff";
// "ok", "differences", "drift", "dry-run", "failed", "cancelled".
QString logOperationWord(LogOperation operation);
std::optional<LogOperation> logOperationFromWord(const QString& word);
QString logOutcomeWord(LogOutcome outcome);
std::optional<LogOutcome> logOutcomeFromWord(const QString& word);

// A configuration as its file bytes, kept once per distinct SHA-256.
struct StoredConfiguration {
    QByteArray bytes;  // empty in entry lists, which carry the hash only
    QString sha256;    // lower-case hex

    static StoredConfiguration of(const QByteArray& fileBytes);
};

struct LogEntry {
    qint64 id = 0;   // given by the logbook when the entry is added
    QDateTime time;  // when the run started, UTC
    QString ship;    // the configuration's ship name; empty for a run without one (a reset)
    LogOperation operation = LogOperation::Program;
    QString port;             // as the user named it: a device, "COM3", a URL
    QString exchangeVersion;  // the exchange's version reply as received; empty when none came
    std::optional<StoredConfiguration> before;  // read from the exchange before anything was sent
    std::optional<StoredConfiguration> sent;    // sent to the exchange, after the check's corrections
    QString verify;  // the read-back's outcome in words; empty when the exchange was not read back
    LogOutcome outcome = LogOutcome::Failed;
    int exitStatus = 0;
    QString message;  // what the run said at its end
    QString user;
    QString host;
    QString programVersion;
    bool simulator = false;  // the port was the project's exchange simulator
    // The whole of `sent` reached the exchange (a programming run that
    // completed, whatever its read-back found): the next drift check's
    // baseline.
    bool programmed = false;
    // The records written, by label ("Extension 3", "System"), for a run
    // that sent only some of them.
    QStringList recordsWritten;
};

// The entry's port as lists show it, marked when it was the simulator (the
// demo exchange): "/dev/pts/3 (simulator)".
QString entryPortShown(const LogEntry& entry);

}  // namespace keelwise
