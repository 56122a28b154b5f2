// The main window's logbook window, and the logbook the options choose.
#include "shell/MainWindow.h"
#include "shell/logbook/LogbookSetting.h"
#include "shell/logbook/LogbookSubWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

namespace keelwise {

void MainWindow::setUpLogbook()
{
    loadLogbookChoice(document_.settings());
    // After the View menu's own items, separated; it follows the menu's
    // state, as they do.
    viewActions_ << viewMenu_->addSeparator();
    QAction* item = viewMenu_->addAction(QStringLiteral("&Logbook"));
    item->setObjectName(QStringLiteral("mnuViewLogbook"));
    connect(item, &QAction::triggered, this, &MainWindow::showLogbook);
    viewActions_ << item;
}

void MainWindow::showLogbook()
{
    if (!logbook_) {
        logbook_ = new LogbookSubWindow(document_);
        mdiArea_->addSubWindow(logbook_);
    }
    logbook_->showLogbook();
    keepInside(logbook_);
}

void MainWindow::logbookChoiceChanged()
{
    // The next run is recorded in the logbook now chosen.
    runLogbook_.reset();
    if (logbook_ && !logbook_->isHidden())
        logbook_->showLogbook();
}

}  // namespace keelwise
