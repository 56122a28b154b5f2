// The line log of the desktop: when the options window says so, each
// transfer's lines are kept in memory, and after a failed run Transfer >
// Save Line Log... writes them to a file for support staff ashore.
#include "file/SafeSave.h"
#include "link/LineLog.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

namespace keelwise {

namespace {

const QString LineLogFilter = QStringLiteral("All Files (*.*)|*.*|Line logs (*.log)|*.log");

}  // namespace

void MainWindow::addLineLogItem()
{
    transferMenu_->addSeparator();
    saveLineLogAction_ = transferMenu_->addAction(QStringLiteral("Save &Line Log..."));
    saveLineLogAction_->setObjectName(QStringLiteral("mnuTransferSaveLineLog"));
    saveLineLogAction_->setEnabled(false);
    connect(saveLineLogAction_, &QAction::triggered, this, &MainWindow::saveLineLog);
}

void MainWindow::keepLineLogOf(TransferWindow& window)
{
    // Each transfer has a log of its own: the last one is the one that failed.
    lineLog_.reset();
    saveLineLogAction_->setEnabled(false);
    if (!document_.settings().KeepLineLog)
        return;
    lineLog_ = std::make_shared<LineLog>();
    lineLog_->keepInMemory();
    window.keepLineLog(lineLog_);
}

void MainWindow::lineLogTransferEnded()
{
    saveLineLogAction_->setEnabled(lineLog_ && lineLog_->lastRunFailed());
}

void MainWindow::saveLineLog()
{
    if (!lineLog_)
        return;
    const std::optional<QString> path = document_.ui().chooseSaveFile(LineLogFilter, QStringLiteral("log"), {});
    if (!path)
        return;
    const SaveResult saved = saveFileSafely(*path, lineLog_->contents());
    if (saved.ok())
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Keelwise"),
                    QStringLiteral("The line log could not be saved to %1: %2").arg(*path, saved.reason),
                    QMessageBox::Ok, this);
    box.exec();
}

}  // namespace keelwise
