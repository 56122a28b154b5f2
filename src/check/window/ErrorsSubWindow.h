#pragma once

#include "check/window/ErrorsWindow.h"

#include <QMdiSubWindow>

namespace keelwise {

// frmErrors as a child window of the main window: in the normal state it
// keeps its own size; it can still be minimised and maximised. Closing it
// only hides it; the next check or "E&rrors" shows it again.
class ErrorsSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ErrorsSubWindow(QWidget* parent = nullptr);
    ~ErrorsSubWindow() override;

    ErrorsWindow* errors() const { return errors_; }
    // Shows the window, restored when minimised, in front of the others.
    void showList();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void keepNormalSize();

    ErrorsWindow* errors_;
    QSize normalSize_;
    bool resizePending_ = false;
};

}  // namespace keelwise
