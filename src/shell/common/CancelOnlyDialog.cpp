#include "shell/common/CancelOnlyDialog.h"

#include "shell/common/DialogPlacement.h"

#include <QCloseEvent>

namespace keelwise {

CancelOnlyDialog::CancelOnlyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
}

void CancelOnlyDialog::reject()
{
    // Escape is the Cancel button: the dialog never just goes away.
    if (leaving_)
        QDialog::reject();
    else
        cancelRequested();
}

void CancelOnlyDialog::leave(int result)
{
    leaving_ = true;
    done(result);
}

void CancelOnlyDialog::closeEvent(QCloseEvent* event)
{
    // No close box; a close from the window system is refused while the
    // dialog is up.
    if (leaving_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void CancelOnlyDialog::showEvent(QShowEvent* event)
{
    // Each showing is left through the buttons again.
    leaving_ = false;
    QDialog::showEvent(event);
    centreOnScreen(this);
}

}  // namespace keelwise
