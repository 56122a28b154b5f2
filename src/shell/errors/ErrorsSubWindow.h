#pragma once

#include "shell/errors/ErrorsWindow.h"

#include "shell/common/FixedSizeSubWindow.h"

namespace keelwise {

// frmErrors as a child window of the main window: in the normal state it
// keeps its own size; it can still be minimised and maximised. Closing it
// only hides it; the next check or "E&rrors" shows it again.
class ErrorsSubWindow : public FixedSizeSubWindow {
    Q_OBJECT
public:
    explicit ErrorsSubWindow(QWidget* parent = nullptr);

    ErrorsWindow* errors() const { return errors_; }
    // Shows the window, restored when minimised, in front of the others.
    void showList() { showInFront(); }

private:
    ErrorsWindow* errors_;
};

}  // namespace keelwise
