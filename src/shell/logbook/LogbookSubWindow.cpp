/*
 * Wraps the logbook widget in a child window, and on each request refreshes the entries before
 * bringing itself to the front.
 */
#include "shell/logbook/LogbookSubWindow.h"

#include "shell/logbook/LogbookWindow.h"

#include <QMdiArea>

namespace keelwise {

LogbookSubWindow::LogbookSubWindow(Document& document, QWidget* parent)
    : QMdiSubWindow(parent), logbook_(new LogbookWindow(document))
{
    setObjectName(QStringLiteral("frmLogbookWindow"));
    setWidget(logbook_);
    setWindowTitle(logbook_->windowTitle());
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void LogbookSubWindow::showLogbook()
{
    // Read before showing, so the window does not appear with the old entries first.
    logbook_->refresh();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

}  // namespace keelwise
