#include "editors/EditorWindow.h"

#include "editors/Twips.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>

namespace keelwise {

EditorWindow::EditorWindow(EditorHost& host, const QString& objectName, const QString& caption, QSize twipsSize,
                           QWidget* parent)
    : QMdiSubWindow(parent), host_(host), twipsSize_(twipsSize)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    normalSize_ = twips::size(twipsSize.width(), twipsSize.height());
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                const bool wasActive = oldState.testFlag(Qt::WindowActive);
                const bool isActive = newState.testFlag(Qt::WindowActive);
                if (!wasActive && isActive)
                    activated();
                else if (wasActive && !isActive)
                    deactivated();
                if (!newState.testFlag(Qt::WindowMinimized) && !newState.testFlag(Qt::WindowMaximized))
                    keepNormalSize();
            });
}

EditorWindow::~EditorWindow()
{
    // The base class still reports state changes while it goes; the window's
    // own parts are gone by then.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void EditorWindow::setContents(QWidget* contents)
{
    splLink_ = new QLineEdit(contents);
    splLink_->setObjectName(QStringLiteral("splLink"));
    splLink_->setAccessibleName(QStringLiteral("Command field"));
    splLink_->hide();
    connect(splLink_, &QLineEdit::textChanged, this, &EditorWindow::onCommand);
    setWidget(contents);
    normalSize_ = sizeHint().expandedTo(twips::size(twipsSize_.width(), twipsSize_.height()));
    resize(normalSize_);
}

void EditorWindow::sendCommand(const QString& command)
{
    splLink_->setText(command);
}

void EditorWindow::onCommand(const QString& text)
{
    if (text == QLatin1String("U"))
        reload();
    else if (text == QLatin1String("S"))
        storeShown();
    else
        return;
    splLink_->clear();
}

void EditorWindow::showEditor()
{
    if (isMinimized() || isHidden())
        showNormal();
    else
        show();
    raise();
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    // The window stays; what it shows goes into the configuration first.
    event->ignore();
    storeShown();
    showMinimized();
}

void EditorWindow::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    keepNormalSize();
}

void EditorWindow::keepNormalSize()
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
