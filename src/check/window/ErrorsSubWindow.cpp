#include "check/window/ErrorsSubWindow.h"

#include <QMdiArea>
#include <QTimer>

namespace keelwise {

ErrorsSubWindow::ErrorsSubWindow(QWidget* parent) : QMdiSubWindow(parent), errors_(new ErrorsWindow)
{
    setObjectName(QStringLiteral("frmErrorsWindow"));
    setWidget(errors_);
    setWindowTitle(errors_->windowTitle());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The outer size of the window, or more when the contents need it.
    normalSize_ = ErrorsWindow::outerSize().expandedTo(sizeHint());
    resize(normalSize_);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates state) {
        if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized)))
            keepNormalSize();
    });
}

ErrorsSubWindow::~ErrorsSubWindow()
{
    // QMdiSubWindow's destructor reports a state change: by then this
    // object is gone, and the handler must not run.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void ErrorsSubWindow::showList()
{
    if (isMinimized() || isHidden())
        showNormal();
    else
        show();
    raise();
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

void ErrorsSubWindow::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    keepNormalSize();
}

void ErrorsSubWindow::keepNormalSize()
{
    // After the state change that caused the resize is over.
    if (resizePending_)
        return;
    resizePending_ = true;
    QTimer::singleShot(0, this, [this] {
        resizePending_ = false;
        if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        if (size() != normalSize_)
            resize(normalSize_);
    });
}

}  // namespace keelwise
