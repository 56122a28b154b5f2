#include "shell/common/FixedSizeSubWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QTimer>

namespace keelwise {

FixedSizeSubWindow::FixedSizeSubWindow(QWidget* parent) : QMdiSubWindow(parent)
{
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                if (!newState.testFlag(Qt::WindowMinimized) && !newState.testFlag(Qt::WindowMaximized))
                    keepNormalSize();
                // A minimised window can hold the focus itself; shown again,
                // its first control takes it.
                if (oldState.testFlag(Qt::WindowMinimized) && !newState.testFlag(Qt::WindowMinimized))
                    QTimer::singleShot(0, this, &FixedSizeSubWindow::focusFirstControl);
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

void FixedSizeSubWindow::focusInEvent(QFocusEvent* event)
{
    QMdiSubWindow::focusInEvent(event);
    // Qt leaves the focus on the frame when it finds no control it had
    // before (a window shown from the View menu or its shortcut): keys
    // would go nowhere. Once the activation is over, the first control
    // takes it, as a Tab would give it.
    if (!isMinimized())
        QTimer::singleShot(0, this, &FixedSizeSubWindow::focusFirstControl);
}

void FixedSizeSubWindow::focusFirstControl()
{
    if (!hasFocus() || isMinimized() || !widget())
        return;
    for (QWidget* next = widget()->nextInFocusChain(); next != widget(); next = next->nextInFocusChain()) {
        if (widget()->isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled() &&
            next->focusPolicy() & Qt::TabFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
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
