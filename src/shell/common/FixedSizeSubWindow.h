#pragma once

#include <QMdiSubWindow>
#include <QSize>

namespace keelwise {

// A child window of the main window that keeps its own size in the normal
// state; it can still be minimised and maximised.
class FixedSizeSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    ~FixedSizeSubWindow() override;

    // The size the window keeps in the normal state.
    QSize normalSize() const { return normalSize_; }
    // Shows the window, restored when minimised, in front of the others.
    void showInFront();

protected:
    explicit FixedSizeSubWindow(QWidget* parent = nullptr);

    // Sets the kept size and takes it.
    void setNormalSize(QSize size);
    // The window's state changed (after the kept size is seen to).
    virtual void stateChanged(Qt::WindowStates /*oldState*/, Qt::WindowStates /*newState*/) {}

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void keepNormalSize();
    void focusFirstControl();

    QSize normalSize_;
    bool resizePending_ = false;
};

}  // namespace keelwise
