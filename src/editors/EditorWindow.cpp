/*
 * Gives editors a shared window frame that takes commands as text changes in a hidden line field.
 * A change of that field runs onCommand, which calls the derived editor's reload or storeShown.
 * The derived editor has to call setContents before a command is sent, since the field does not
 * exist until then.
 */
#include "editors/EditorWindow.h"

#include "shell/common/Twips.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace keelwise {

EditorWindow::EditorWindow(EditorHost& host, const QString& objectName, const QString& caption, QSize twipsSize,
                           QWidget* parent)
    : FixedSizeSubWindow(parent), host_(host), twipsSize_(twipsSize)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setNormalSize(twips::size(twipsSize.width(), twipsSize.height()));
}

// Compares the active bit alone, so minimising or maximising calls neither hook unless that bit
// changes too.
void EditorWindow::stateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    const bool wasActive = oldState.testFlag(Qt::WindowActive);
    const bool isActive = newState.testFlag(Qt::WindowActive);
    if (!wasActive && isActive)
        activated();
    else if (wasActive && !isActive)
        deactivated();
}

void EditorWindow::setContents(QWidget* contents)
{
    splLink_ = new QLineEdit(contents);
    splLink_->setObjectName(QStringLiteral("splLink"));
    splLink_->setAccessibleName(QStringLiteral("Command field"));
    splLink_->hide();
    connect(splLink_, &QLineEdit::textChanged, this, &EditorWindow::onCommand);
    setWidget(contents);
    setNormalSize(sizeHint().expandedTo(twips::size(twipsSize_.width(), twipsSize_.height())));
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
    // Without this, a second "S" would leave the text unchanged and emit no textChanged. The clear
    // itself re-enters here with an empty text and returns.
    splLink_->clear();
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

}  // namespace keelwise
