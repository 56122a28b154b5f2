/*
 * Builds up one logbook entry in the course of a run and writes it to the logbook, with helpers
 * that turn a run's result into an outcome and a wording. The setters change the entry in memory
 * only; nothing reaches the logbook until recordSoFar() or finish(), which both go through
 * record(). The first write that succeeds gives the entry its id, and later writes update that
 * same entry.
 */
#include "safety/RunLog.h"

#include "file/ConfigFile.h"
#include "logbook/DesktopLogbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <pwd.h>
#include <unistd.h>

namespace keelwise {

namespace {

// Major device numbers of Unix 98 pseudo-terminal slaves.
constexpr unsigned PtySlaveMajorFirst = 136;
constexpr unsigned PtySlaveMajorLast = 143;

QString userName()
{
    // The effective user counts, so a run started through sudo is logged as root. USER is asked
    // only when the password database has no name for that id.
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_name)
        return QString::fromLocal8Bit(user->pw_name);
    return qEnvironmentVariable("USER");
}

StoredConfiguration stored(const Configuration& config)
{
    return StoredConfiguration::of(configurationBytes(config));
}

}  // namespace

RunLog::RunLog(Logbook& logbook, LogOperation operation, const QString& port, bool simulator) : logbook_(logbook)
{
    entry_.time = QDateTime::currentDateTimeUtc();
    entry_.operation = operation;
    entry_.port = port;
    entry_.simulator = simulator;
    entry_.user = userName();
    entry_.host = QSysInfo::machineHostName();
    entry_.programVersion = QCoreApplication::applicationVersion();
    // Until the run says how it ended: a run that never gets there (the
    // program killed) stays a failed one.
    entry_.outcome = LogOutcome::Failed;
    entry_.message = QStringLiteral("the run did not end");
}

void RunLog::setShip(const Configuration& config)
{
    entry_.ship = logbookShipName(config);
}

void RunLog::setBefore(const Configuration& read)
{
    entry_.before = stored(read);
}

void RunLog::setSent(const Configuration& sent, bool programmed)
{
    entry_.sent = stored(sent);
    entry_.programmed = programmed;
}

bool RunLog::recordSoFar()
{
    return record();
}

bool RunLog::finish(LogOutcome outcome, int exitStatus, const QString& message)
{
    entry_.outcome = outcome;
    entry_.exitStatus = exitStatus;
    entry_.message = message;
    return record();
}

// The id decides between the two calls: 0 adds the entry, anything else updates it. A failed add
// leaves the id at 0, so the next call tries to add again instead of updating an entry the logbook
// never took.
bool RunLog::record()
{
    if (entry_.id == 0) {
        const std::optional<qint64> id = logbook_.add(entry_);
        if (!id) {
            error_ = logbook_.lastError();
            return false;
        }
        entry_.id = *id;
        return true;
    }
    if (!logbook_.update(entry_)) {
        error_ = logbook_.lastError();
        return false;
    }
    return true;
}

QString readBackWords(const ReadBackOutcome& readBack)
{
    if (!readBack.readBack())
        return QStringLiteral("not read back");
    const ConfigurationDiff& diff = readBack.differences;
    if (diff.same())
        return QStringLiteral("verified: %1 records match").arg(diff.recordsCompared);
    return QStringLiteral("differs in %1 of %2 records").arg(diff.records.size()).arg(diff.recordsCompared);
}

LogOutcome stoppedRunOutcome(const std::optional<TransferOutcome>& last)
{
    // An empty `last` compares unequal to Cancelled, so a run that left no outcome counts as
    // failed.
    return last == TransferOutcome::Cancelled ? LogOutcome::Cancelled : LogOutcome::Failed;
}

LogOutcome readBackRunOutcome(const ReadBackOutcome& readBack, const std::optional<TransferOutcome>& last)
{
    // The differences say something only when the read-back completed, so that is asked first.
    if (!readBack.readBack())
        return stoppedRunOutcome(last);
    return readBack.differences.same() ? LogOutcome::Ok : LogOutcome::Differences;
}

QString resetSentWords(TransferOperation reset)
{
    return reset == TransferOperation::ResetFactory
        ? QStringLiteral("the exchange was told to return to its factory configuration")
        : QStringLiteral("the exchange was told to return to its last user configuration");
}

bool isSimulatorPort(const QString& device)
{
    struct stat node {};
    // st_rdev names a device only for device nodes, hence the character device test before the
    // major number is used. stat() follows symbolic links, so a link to a pseudo-terminal counts
    // as one.
    if (stat(QFile::encodeName(device).constData(), &node) != 0 || !S_ISCHR(node.st_mode))
        return false;
    const unsigned deviceMajor = major(node.st_rdev);
    // Both ends belong to the range: 136 and 143 are accepted, 144 is not.
    return deviceMajor >= PtySlaveMajorFirst && deviceMajor <= PtySlaveMajorLast;
}

}  // namespace keelwise
