// "Program &Changes Only...": the core's ChangesOnlyRun with the desktop's
// preview between the read and the writes. The whole exchange is read (the
// backup, recorded in the logbook before anything is written, and the
// check for changes made on board); the preview shows what would be
// written and any drift; nothing is written until the technician confirms.
#include "link/PortChoice.h"
#include "logbook/EntryChanges.h"
#include "safety/ChangesOnlyRun.h"
#include "shell/MainWindow.h"
#include "shell/common/MessageBoxes.h"
#include "shell/differences/ChangesPreviewDialog.h"
#include "shell/transfer/DesktopTransfers.h"

namespace keelwise {

namespace {

void tell(QWidget* parent, const QString& text, MessageIcon icon)
{
    showUserMessage(parent, UserMessage{text, QStringLiteral("Keelwise"), icon});
}

}  // namespace

void MainWindow::runChangesOnly()
{
    if (!document_.exists() || !passesProgrammingCheck())
        return;
    Logbook* book = logbook(QStringLiteral("Nothing was sent."));
    if (!book)
        return;
    std::optional<RunLog> started = startRunLog(LogOperation::ChangesOnly, QString());
    if (!started)
        return;
    RunLog& log = *started;
    const Configuration& config = document_.configuration();
    log.setShip(config);

    // What the exchange should hold: what the ship's last completed
    // programming sent. The technician's confirmation accepts any drift.
    ChangesOnlyPlan plan;
    plan.acceptDrift = true;
    const std::optional<LogEntry> baseline = book->driftBaseline(log.entry().ship);
    if (baseline && baseline->sent) {
        QString failure;
        plan.driftBaseline = decodeStoredConfiguration(*baseline->sent, failure);
        if (!plan.driftBaseline) {
            tell(this,
                 QStringLiteral("Logbook entry %1 cannot be read: %2\n\nNothing was sent.").arg(baseline->id).arg(failure),
                 MessageIcon::Exclamation);
            return;
        }
    } else if (!book->lastError().isEmpty()) {
        tell(this, QStringLiteral("%1\n\nNothing was sent.").arg(book->lastError()), MessageIcon::Exclamation);
        return;
    }

    const PortChoice port = PortChoice::fromSettings(document_.settings());
    ChangesOnlyRun run(config, plan);
    run.setExchangeRead([&log](const Configuration& read) {
        log.setBefore(read);
        return log.recordSoFar();
    });
    run.setConfirmWrites([this, &port](const ChangesOnlyOutcome& planned) {
        ChangesPreviewDialog preview(planned, port.name(), this);
        return preview.exec() == QDialog::Accepted;
    });
    DesktopTransfers transfers(this, port, transferShowing());
    const ChangesOnlyOutcome outcome = run.run(transfers);
    log.setExchangeVersion(outcome.versionReply);
    log.setRecordsWritten(outcome.recordsWrittenLabels());
    const bool drift = outcome.baselineCompared && !outcome.drift.same();

    switch (outcome.end) {
    case ChangesOnlyEnd::NotRead:
        // The transfer window has said why.
        finishRunLog(log, stoppedRunOutcome(transfers.lastOutcome()),
                     QStringLiteral("the exchange could not be read; nothing was written"));
        break;
    case ChangesOnlyEnd::BackupRefused:
        if (!quitAfterTransfer_) {
            tell(this,
                 QStringLiteral("The logbook could not record the exchange's configuration: %1\n\n"
                                "Nothing was written.")
                     .arg(log.error()),
                 MessageIcon::Exclamation);
        }
        break;
    case ChangesOnlyEnd::Declined:
        finishRunLog(log, drift ? LogOutcome::Drift : LogOutcome::Cancelled,
                     QStringLiteral("not confirmed; nothing was written"));
        break;
    case ChangesOnlyEnd::Drift:   // not reached: the preview decides on drift
    case ChangesOnlyEnd::DryRun:  // not reached: never asked for
    case ChangesOnlyEnd::NothingToWrite: {
        const QString message = QStringLiteral("The exchange already holds this configuration; nothing was written.");
        finishRunLog(log, LogOutcome::Ok, message);
        if (!quitAfterTransfer_)
            tell(this, message, MessageIcon::Information);
        break;
    }
    case ChangesOnlyEnd::ProgrammingFailed:
        log.setSent(config, false);
        finishRunLog(log, stoppedRunOutcome(transfers.lastOutcome()),
                     QStringLiteral("stopped after writing %1 of %2 records")
                         .arg(outcome.recordsWritten.size())
                         .arg(outcome.toWrite.size()));
        break;
    case ChangesOnlyEnd::Verified:
    case ChangesOnlyEnd::Differs:
    case ChangesOnlyEnd::ReadBackFailed:
        // Every record that differed was written: the exchange now holds
        // the configuration, unless the read-back says otherwise.
        log.setSent(config, true);
        finishReadBack(log, ReadBackOutcome{outcome.transfer, outcome.readBack, std::nullopt},
                       transfers.lastOutcome(), port.name());
        break;
    }
    afterTransfers();
}

}  // namespace keelwise
