// The main window's comparisons: the open configuration with another file
// or with the exchange, shown in the Differences window.
#include "compare/ConfigurationDiff.h"
#include "file/LoadConfiguration.h"
#include "link/PortChoice.h"
#include "link/TransferOperation.h"
#include "model/BuiltinTables.h"
#include "safety/ReadBack.h"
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

namespace {

QString nowText()
{
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

// How the heading and the columns name a configuration's file.
QString fileCaption(const QString& path, bool untitled)
{
    return untitled ? QStringLiteral("Untitled") : QFileInfo(path).fileName();
}

// "It differs in 2 of 300 records." or "No differences: 300 records match."
QString findings(const ConfigurationDiff& diff)
{
    if (diff.same())
        return QStringLiteral("No differences: %1 records match.").arg(diff.recordsCompared);
    return QStringLiteral("It differs in %1 of %2 records.").arg(diff.records.size()).arg(diff.recordsCompared);
}

}  // namespace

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
    Configuration other;
    ProgramSettings otherSettings;
    const LoadResult loaded = loadConfigurationFile(other, otherSettings, *path, dataFolder());
    if (!loaded.ok()) {
        showUserMessage(this, loaded.result.message);
        return;
    }
    document_.storeShownRecords();
    QString nameA = fileCaption(document_.currentFileName(), document_.isUntitled());
    QString nameB = fileCaption(*path, false);
    if (nameA == nameB) {
        nameA = document_.currentFileName();
        nameB = *path;
    }
    const ConfigurationDiff diff = compareConfigurations(document_.configuration(), other);
    showDifferences({QStringLiteral("The open configuration (%1) compared with the file %2, %3. %4")
                         .arg(document_.isUntitled() ? nameA : document_.currentFileName(), *path, nowText(),
                              findings(diff)),
                     nameA, nameB, diff});
}

void MainWindow::runCompareWithExchange()
{
    if (!document_.exists())
        return;
    document_.storeShownRecords();
    // A copy: the comparison never touches the open configuration.
    const Configuration open = document_.configuration();
    std::optional<RunLog> log =
        startRunLog(LogOperation::Diff, QStringLiteral("The run goes on without an entry in the logbook."));
    if (log)
        log->setShip(open);
    const PortChoice port = PortChoice::fromSettings(document_.settings());
    DesktopTransfers transfers(this, port, transferShowing());
    const ReadBackOutcome readBack = readBackAndCompare(transfers, open, TransferOperation::ProgramAll);
    if (log) {
        log->setExchangeVersion(transfers.lastVersionReply());
        if (readBack.exchange)
            log->setBefore(*readBack.exchange);
        log->setVerify(readBackWords(readBack));
        finishRunLog(*log, readBackRunOutcome(readBack, transfers.lastOutcome()), readBackWords(readBack));
    }
    if (readBack.readBack() && !quitAfterTransfer_) {
        const QString file = fileCaption(document_.currentFileName(), document_.isUntitled());
        showDifferences({QStringLiteral("The open configuration (%1) compared with the exchange on %2, %3. %4")
                             .arg(file, port.name(), nowText(), findings(readBack.differences)),
                         file, QStringLiteral("exchange"), readBack.differences});
    }
    afterTransfers();
}

}  // namespace keelwise
