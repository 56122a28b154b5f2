#include "shell/common/FixedSizeSubWindow.h"

#include <QMdiArea>
#include <QTimer>

namespace keelwise {

FixedSizeSubWindow::FixedSizeSubWindow(QWidget* parent) : QMdiSubWindow(parent)
{
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                if (!newState.testFlag(Qt::WindowMinimized) && !newState.testFlag(Qt::WindowMaximized))
                    keepNormalSize();
                stateChanged(oldState, newState);
            });
}

FixedSizeSubWindow::~FixedSizeSubWindow()
{
    // The base class still reports state changes while it goes; this
    // window's own parts are gone by then.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void FixedSizeSubWindow::setNormalSize(QSize size)
{
    normalSize_ = size;
    resize(normalSize_);
}

void FixedSizeSubWindow::showInFront()
{
    if (isMinimized() || isHidden())
        showNormal();
    else
        show();
    raise();
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

void FixedSizeSubWindow::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    keepNormalSize();
}

void FixedSizeSubWindow::keepNormalSize()
{
    // Put back later: the state change that caused the resize is still in
    // progress here.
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
