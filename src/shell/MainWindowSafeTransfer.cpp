// The main window's runs with the exchange, each recorded in the logbook:
// obtain and reset, programming with a backup before it and a read-back
// after it, and verify. The runs are the core's (SafeProgrammingRun,
// readBackAndCompare); each transfer shows in its own transfer window.
#include "logbook/DesktopLogbook.h"
#include "check/ProgrammingCheck.h"
#include "file/LoadConfiguration.h"
#include "link/PortChoice.h"
#include "link/TransferOperation.h"
#include "logbook/LogbookLocation.h"
#include "safety/SafeProgrammingRun.h"
#include "shell/ComparisonWords.h"
#include "shell/MainWindow.h"
#include "shell/common/MessageBoxes.h"
#include "shell/transfer/DesktopTransfers.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace keelwise {

namespace {

// A desktop run has no exit status of its own: 0 when it did what was
// asked, 1 otherwise.
int statusOf(LogOutcome outcome)
{
    return outcome == LogOutcome::Ok ? 0 : 1;
}

// Callers test quitAfterTransfer_ first, so a window that is about to close does not stop for a
// click.
void tell(QWidget* parent, const QString& text, MessageIcon icon)
{
    showUserMessage(parent, UserMessage{text, QStringLiteral("Keelwise"), icon});
}

}  // namespace

// Each item is connected straight to its own method, so these three need no place in the
// TransferItem numbering that onTransferItem() switches on.
void MainWindow::addSafeTransferItems()
{
    transferMenu_->addSeparator();
    QAction* verify = transferMenu_->addAction(QStringLiteral("&Verify Exchange"));
    verify->setObjectName(QStringLiteral("mnuTransferVerify"));
    connect(verify, &QAction::triggered, this, &MainWindow::runVerify);
    QAction* changesOnly = transferMenu_->addAction(QStringLiteral("Program &Changes Only..."));
    changesOnly->setObjectName(QStringLiteral("mnuTransferChangesOnly"));
    connect(changesOnly, &QAction::triggered, this, &MainWindow::runChangesOnly);
    QAction* compare = transferMenu_->addAction(QStringLiteral("Compare with E&xchange..."));
    compare->setObjectName(QStringLiteral("mnuTransferCompare"));
    connect(compare, &QAction::triggered, this, &MainWindow::runCompareWithExchange);
    // The separator is left out: the list holds commands only.
    safeTransferActions_ << verify << changesOnly << compare;
}

// Opens the logbook on first need and keeps it in runLogbook_, which owns it, until
// logbookChoiceChanged() drops it. A failed opening is not remembered, so the next run tries again
// and warns again. The consequence is the sentence that closes the warning and tells the user what
// becomes of the run.
Logbook* MainWindow::logbook(const QString& consequence)
{
    if (runLogbook_)
        return runLogbook_.get();
    const LogbookLocationChoice choice = desktopLogbookLocation(document_.settings());
    // Holds the reason no location was found. The opening's own failure replaces it only when
    // there was a location to open, so the box names the step that failed.
    QString failure = choice.error;
    if (choice.location) {
        Logbook::Opening opening = Logbook::open(*choice.location);
        // Only the logbook member is moved from, so opening.failure can still be read afterwards.
        runLogbook_ = std::move(opening.logbook);
        failure = opening.failure;
    }
    if (runLogbook_)
        return runLogbook_.get();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Keelwise"),
                    QStringLiteral("The logbook could not be opened: %1\n\n%2").arg(failure, consequence),
                    QMessageBox::Ok, this);
    box.exec();
    return nullptr;
}

// Returns nothing when no logbook could be opened, after the user has been told. The caller's
// consequence text must match what it then does: runTransfer() goes on without an entry,
// runSafeProgramming() stops.
std::optional<RunLog> MainWindow::startRunLog(LogOperation operation, const QString& consequence)
{
    Logbook* book = logbook(consequence);
    if (!book)
        return std::nullopt;
    // Read from the same settings as the port given to DesktopTransfers, so the entry names the
    // line the run uses.
    const PortChoice port = PortChoice::fromSettings(document_.settings());
    std::optional<RunLog> log;
    log.emplace(*book, operation, port.name(), isSimulatorPort(port.device()));
    return log;
}

void MainWindow::finishRunLog(RunLog& log, LogOutcome outcome, const QString& message)
{
    // finish() must stay on the left of the ||: with the operands swapped, a run that ends in
    // quitting would never have its entry finished. Quitting suppresses only the warning.
    if (log.finish(outcome, statusOf(outcome), message) || quitAfterTransfer_)
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Keelwise"),
                    QStringLiteral("The logbook did not record this run's end: %1").arg(log.error()),
                    QMessageBox::Ok, this);
    box.exec();
}

// Makes the callback DesktopTransfers uses to announce its windows: a window when a transfer
// begins, null when it has ended. transfer_ follows it, and the null call decides whether Save
// Line Log is enabled.
DesktopTransfers::Showing MainWindow::transferShowing()
{
    return [this](TransferWindow* window, TransferOperation operation) {
        transfer_ = window;
        if (window) {
            window->setReplyTimeout(document_.settings().ReplyTimeoutMs);
            keepLineLogOf(*window);
        }
        else
            lineLogTransferEnded();
        // Emitted last, so a slot finds transfer_, the reply time-out and the line log already in
        // place.
        if (window)
            emit transferStarting(operation);
    };
}

// Carries out a close that was put off while a transfer ran. It belongs at the end of a run,
// because the steps before it read quitAfterTransfer_ to keep their boxes back. The zero timer
// lets the calling method return before the window closes.
void MainWindow::afterTransfers()
{
    if (quitAfterTransfer_) {
        quitAfterTransfer_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// Runs an obtain or one of the two resets and returns the number of records read, which
// runObtain() passes on even after a partial run. An operation other than the resets is logged as
// an obtain, so programming must go through runSafeProgramming() instead.
int MainWindow::runTransfer(TransferOperation operation)
{
    const bool reset = operation == TransferOperation::ResetLastUser || operation == TransferOperation::ResetFactory;
    const LogOperation logged = operation == TransferOperation::ResetLastUser ? LogOperation::ResetLastUser
        : operation == TransferOperation::ResetFactory                         ? LogOperation::ResetFactory
                                                                               : LogOperation::Obtain;
    std::optional<RunLog> log =
        startRunLog(logged, QStringLiteral("The run goes on without an entry in the logbook."));
    DesktopTransfers transfers(this, PortChoice::fromSettings(document_.settings()),
                               transferShowing());
    const TransferEnd end = transfers.run(document_.configuration(), operation);
    if (log) {
        // Set before the entry is finished, and for a stopped run too, since the exchange may have
        // answered before the run broke off.
        log->setExchangeVersion(transfers.lastVersionReply());
        if (end != TransferEnd::Completed) {
            finishRunLog(*log, stoppedRunOutcome(transfers.lastOutcome()),
                         QStringLiteral("the run did not complete"));
        } else if (reset) {
            finishRunLog(*log, LogOutcome::Ok, resetSentWords(operation));
        } else {
            // What the exchange holds, as the obtain leaves it.
            Configuration obtained = document_.configuration();
            // Applied to a copy, because the document's own obtainFinished() is called only after
            // this method has returned.
            applyObtainedConfiguration(obtained, true);
            log->setShip(obtained);
            log->setBefore(obtained);
            finishRunLog(*log, LogOutcome::Ok, QStringLiteral("obtained into the open configuration"));
        }
    }
    afterTransfers();
    return transfers.lastRecordsRead();
}

// Programs the exchange under a logbook entry: the plan says what to send and whether to back up
// and read back, the run carries it out, and its end decides how the entry is closed and what the
// user is told.
void MainWindow::runSafeProgramming(TransferOperation operation)
{
    // Nothing is sent without its entry: the backup lives there.
    std::optional<RunLog> started = startRunLog(LogOperation::Program, QStringLiteral("Nothing was sent."));
    if (!started)
        return;
    RunLog& log = *started;
    Configuration& config = document_.configuration();
    const ProgramSettings& settings = document_.settings();
    log.setShip(config);
    // Recorded as not whole at first, so a run that breaks off leaves no claim that the exchange
    // holds the file. The ends reached after programming call setSent() again with the real value.
    log.setSent(config, false);
    // Only a run of every section leaves the exchange holding the file: the
    // next changes-only run's baseline.
    const bool whole = operation == TransferOperation::ProgramAll;
    SafeProgrammingPlan plan{operation, document_.currentFileName(), {}, settings.VerifyAfterProgramming};
    plan.backupWithoutFile = settings.BackupBeforeProgramming;
    SafeProgrammingRun run(config, plan);
    // Called before anything is sent, with null when there is no backup to record. The result
    // tells the run whether the entry reached the logbook. The captured log lives in started,
    // which outlives the run.
    run.setBeforeSending([&log](const Configuration* backup) {
        if (backup)
            log.setBefore(*backup);
        return log.recordSoFar();
    });
    const QString port = PortChoice::fromSettings(settings).name();
    DesktopTransfers transfers(this, PortChoice::fromSettings(settings),
                               transferShowing());
    const SafeProgrammingOutcome outcome = run.run(transfers);
    log.setExchangeVersion(transfers.lastVersionReply());

    QString message;
    switch (outcome.end) {
    case SafeProgrammingEnd::NoBackup:
        // Here the logbook itself failed, so the message carries its error and finishRunLog() is
        // not called, which could raise a second box about the same logbook.
        if (outcome.backupFailure == BackupFailure::NotRecorded) {
            message = QStringLiteral("The logbook could not record the backup of the exchange: %1\n\n"
                                     "Nothing was sent.")
                          .arg(log.error());
        } else {
            message = QStringLiteral("The exchange's configuration could not be read on %1, so no backup was "
                                     "taken.\n\nNothing was sent.")
                          .arg(port);
            finishRunLog(log, stoppedRunOutcome(transfers.lastOutcome()),
                         QStringLiteral("no backup was taken; nothing was sent"));
        }
        if (!quitAfterTransfer_)
            tell(this, message, MessageIcon::Exclamation);
        break;
    case SafeProgrammingEnd::ProgrammingFailed:
        // The transfer window has said why.
        finishRunLog(log, stoppedRunOutcome(transfers.lastOutcome()),
                     QStringLiteral("the programming run did not complete"));
        break;
    case SafeProgrammingEnd::Programmed:
        log.setSent(config, whole);
        finishRunLog(log, LogOutcome::Ok, QStringLiteral("the exchange was programmed; not read back"));
        break;
    case SafeProgrammingEnd::Verified:
    case SafeProgrammingEnd::Differs:
    case SafeProgrammingEnd::ReadBackFailed: {
        // Programming went through in all three of these ends; only the read-back differs, and
        // finishReadBack() sorts that out.
        log.setSent(config, whole);
        const ReadBackOutcome readBack{outcome.transfer, outcome.differences, outcome.readBack};
        finishReadBack(log, readBack, transfers.lastOutcome(), port);
        break;
    }
    }
    afterTransfers();
}

// Closes the entry of a programming run that was to be read back, in one of three ways: not read
// back, matching, or differing. In each, the entry is finished before a box or the comparison
// opens, so the record does not wait for the user.
void MainWindow::finishReadBack(RunLog& log, const ReadBackOutcome& readBack,
                                const std::optional<TransferOutcome>& last, const QString& port)
{
    log.setVerify(readBackWords(readBack));
    const LogOutcome logged = readBackRunOutcome(readBack, last);
    const ConfigurationDiff& diff = readBack.differences;
    // Tested before diff.same(), since a comparison means something only when the exchange was
    // read.
    if (!readBack.readBack()) {
        finishRunLog(log, logged, QStringLiteral("programmed; not read back"));
        if (!quitAfterTransfer_) {
            tell(this,
                 QStringLiteral("The exchange was programmed, but it could not be read back on %1: it is not "
                                "verified.")
                     .arg(port),
                 MessageIcon::Exclamation);
        }
    } else if (diff.same()) {
        // One text serves both the logbook and the user: with 120 records compared and none
        // differing it ends "120 records match."
        const QString message =
            QStringLiteral("The exchange was programmed and verified: %1 records match.").arg(diff.recordsCompared);
        finishRunLog(log, logged, message);
        if (!quitAfterTransfer_)
            tell(this, message, MessageIcon::Information);
    } else {
        finishRunLog(log, logged, readBackWords(readBack));
        if (!quitAfterTransfer_) {
            const QString file = comparisonFileCaption(document_.currentFileName(), document_.isUntitled());
            showDifferences({QStringLiteral("What was sent (%1) compared with the exchange on %2, read back "
                                            "after programming, %3: it differs in %4 of %5 records.")
                                 .arg(file, port, comparisonTimeNow())
                                 .arg(diff.records.size())
                                 .arg(diff.recordsCompared),
                             QStringLiteral("sent"), QStringLiteral("exchange"), diff});
        }
    }
}

// Reads the exchange and compares it with what programming would send. readBackRecorded() does the
// run; this method shows the result.
void MainWindow::runVerify()
{
    if (!document_.exists())
        return;
    // Edits still held in the open windows must be stored before the copy is taken, or they would
    // be missing from the comparison.
    document_.storeShownRecords();
    // Compared with what a programming run sends: the corrected records,
    // in a copy; the open configuration is not touched.
    Configuration sent = document_.configuration();
    // Without the corrections, a record the check alters on its way to the exchange would show as
    // a difference although it was programmed as intended.
    checkBeforeProgramming(sent);
    const PortChoice port = PortChoice::fromSettings(document_.settings());
    const ReadBackOutcome readBack = readBackRecorded(sent, LogOperation::Verify, port);
    if (readBack.readBack() && !quitAfterTransfer_) {
        const ConfigurationDiff& diff = readBack.differences;
        if (diff.same()) {
            tell(this, QStringLiteral("The exchange was verified: %1 records match.").arg(diff.recordsCompared),
                 MessageIcon::Information);
        } else {
            const QString file = comparisonFileCaption(document_.currentFileName(), document_.isUntitled());
            showDifferences({QStringLiteral("The open configuration (%1) compared with the exchange on %2, %3: "
                                            "it differs in %4 of %5 records.")
                                 .arg(file, port.name(), comparisonTimeNow())
                                 .arg(diff.records.size())
                                 .arg(diff.recordsCompared),
                             QStringLiteral("file"), QStringLiteral("exchange"), diff});
        }
    }
    // Outside the test above, so a close that was put off also goes through when the read-back
    // failed.
    afterTransfers();
}

}  // namespace keelwise
