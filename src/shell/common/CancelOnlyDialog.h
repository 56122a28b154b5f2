#pragma once

#include <QDialog>

namespace keelwise {

// A modal dialog without a close box, in the middle of the screen, that is
// left through its own buttons only: Escape is its Cancel button, and a
// close from the window system is refused until the dialog leaves.
class CancelOnlyDialog : public QDialog {
    Q_OBJECT

public slots:
    void reject() override;

protected:
    explicit CancelOnlyDialog(QWidget* parent = nullptr);

    // What Cancel (and so Escape) does while the dialog is up.
    virtual void cancelRequested() = 0;
    // Closes the dialog with `result`; from here on it may close.
    void leave(int result);
    bool isLeaving() const { return leaving_; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool leaving_ = false;
};

}  // namespace keelwise
