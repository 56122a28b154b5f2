// The main window's comparisons: the open configuration with another file
// or with the exchange, shown in the Differences window.
#include "compare/ConfigurationDiff.h"
#include "file/LoadConfiguration.h"
#include "link/PortChoice.h"
#include "link/TransferOperation.h"
#include "model/BuiltinTables.h"
#include "safety/ReadBack.h"
#include "shell/ComparisonWords.h"
#include "shell/MainWindow.h"
#include "shell/common/MessageBoxes.h"
#include "shell/transfer/DesktopTransfers.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>

namespace keelwise {


// The item and its separator stay out of fileActions_, whose positions are the item indexes of
// MenuItems.h, so its click goes straight to runCompareWithFile and not through onFileItem.
void MainWindow::addCompareFileItem()
{
    fileMenu_->addSeparator();
    QAction* compare = fileMenu_->addAction(QStringLiteral("Compare with &File..."));
    compare->setObjectName(QStringLiteral("mnuFileCompare"));
    connect(compare, &QAction::triggered, this, &MainWindow::runCompareWithFile);
    safeTransferActions_ << compare;
}

void MainWindow::showDifferences(const ComparisonShown& shown)
{
    // differences_ is a QPointer and turns null once the window is destroyed, so the next
    // comparison builds a new one. The connection is made only here: repeated on each call, one
    // activation would run goToRecord several times.
    if (!differences_) {
        differences_ = new DifferencesWindow;
        mdiArea_->addSubWindow(differences_);
        connect(differences_, &DifferencesWindow::locationActivated, this, &MainWindow::goToRecord);
    }
    differences_->showComparison(shown);
}

void MainWindow::runCompareWithFile()
{
    if (!document_.exists())
        return;
    const std::optional<QString> path = document_.ui().chooseOpenFile(FileFilter, DefaultExtension);
    if (!path)
        return;
    // The file is loaded into objects of its own, so the open document keeps its configuration and
    // settings even when loading fails.
    Configuration other;
    ProgramSettings otherSettings;
    const LoadResult loaded = loadConfigurationFile(other, otherSettings, *path, dataFolder());
    if (!loaded.ok()) {
        showUserMessage(this, loaded.result.message);
        return;
    }
    // Must come before the comparison, which reads the document's configuration and not what the
    // editors show.
    document_.storeShownRecords();
    QString nameA = comparisonFileCaption(document_.currentFileName(), document_.isUntitled());
    QString nameB = comparisonFileCaption(*path, false);
    // With equal captions the two sides could not be told apart, so both switch to the names as
    // the document and the file dialog give them.
    if (nameA == nameB) {
        nameA = document_.currentFileName();
        nameB = *path;
    }
    const ConfigurationDiff diff = compareConfigurations(document_.configuration(), other);
    // One arg call with all four texts replaces them in a single pass, so a file name that itself
    // contains "%3" is left as it is.
    showDifferences({QStringLiteral("The open configuration (%1) compared with the file %2, %3. %4")
                         .arg(document_.isUntitled() ? nameA : document_.currentFileName(), *path, comparisonTimeNow(),
                              comparisonFindings(diff)),
                     nameA, nameB, diff});
}

ReadBackOutcome MainWindow::readBackRecorded(const Configuration& against, LogOperation operation,
                                             const PortChoice& port)
{
    // Without a logbook the read-back still runs; log stays empty and every recording step below
    // is skipped.
    std::optional<RunLog> log =
        startRunLog(operation, QStringLiteral("The run goes on without an entry in the logbook."));
    if (log)
        log->setShip(against);
    DesktopTransfers transfers(this, port, transferShowing());
    ReadBackOutcome readBack = readBackAndCompare(transfers, against, TransferOperation::ProgramAll);
    if (log) {
        log->setExchangeVersion(transfers.lastVersionReply());
        // The exchange's configuration is entered only when the read-back delivered one.
        if (readBack.exchange)
            log->setBefore(*readBack.exchange);
        log->setVerify(readBackWords(readBack));
        finishRunLog(*log, readBackRunOutcome(readBack, transfers.lastOutcome()), readBackWords(readBack));
    }
    return readBack;
}

void MainWindow::runCompareWithExchange()
{
    if (!document_.exists())
        return;
    document_.storeShownRecords();
    // A copy: the comparison never touches the open configuration.
    const Configuration open = document_.configuration();
    // Taken once, so the port named in the heading is the one the transfer used.
    const PortChoice port = PortChoice::fromSettings(document_.settings());
    const ReadBackOutcome readBack = readBackRecorded(open, LogOperation::Diff, port);
    if (readBack.readBack() && !quitAfterTransfer_) {
        const QString file = comparisonFileCaption(document_.currentFileName(), document_.isUntitled());
        showDifferences({QStringLiteral("The open configuration (%1) compared with the exchange on %2, %3. %4")
                             .arg(file, port.name(), comparisonTimeNow(), comparisonFindings(readBack.differences)),
                         file, QStringLiteral("exchange"), readBack.differences});
    }
    // Reached after a failed read too, since a close asked for during the transfer is still
    // waiting.
    afterTransfers();
}

}  // namespace keelwise
