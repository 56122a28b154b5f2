#include "shell/errors/ErrorsSubWindow.h"

namespace keelwise {

ErrorsSubWindow::ErrorsSubWindow(QWidget* parent) : FixedSizeSubWindow(parent), errors_(new ErrorsWindow)
{
    setObjectName(QStringLiteral("frmErrorsWindow"));
    setWidget(errors_);
    setWindowTitle(errors_->windowTitle());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The outer size of the window, or more when the contents need it.
    setNormalSize(ErrorsWindow::outerSize().expandedTo(sizeHint()));
}

}  // namespace keelwise
