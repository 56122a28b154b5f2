#pragma once

#include "editors/EditorHost.h"

#include "shell/common/FixedSizeSubWindow.h"

#include <QSize>

class QLineEdit;

namespace keelwise {

// An editor: a child window of the main window's MDI area showing part of the
// configuration. The main window talks to it through its command field
// `splLink`: "U" reloads the shown record from the configuration, "S" stores
// it into the configuration; any other text does nothing. The close box
// minimises the window (it lives until the program ends), and in the normal
// state it keeps its own size.
class EditorWindow : public FixedSizeSubWindow {
    Q_OBJECT
public:
    QLineEdit* commandField() const { return splLink_; }
    // Writes a command into the command field, as the main window does.
    void sendCommand(const QString& command);

    // The View menu's show: shows the window, restores it when minimised,
    // and brings it forward.
    void showEditor() { showInFront(); }
    // From now on the window closes for real (the program ends).
    void allowClose() { closing_ = true; }

    EditorHost& host() const { return host_; }

protected:
    // `twipsSize` is the window's size; it grows when its contents need more.
    EditorWindow(EditorHost& host, const QString& objectName, const QString& caption, QSize twipsSize,
                 QWidget* parent = nullptr);

    // Installs the window's controls (the command field is added to them).
    void setContents(QWidget* contents);

    // "U": show the configuration; "S": store what is shown.
    virtual void reload() = 0;
    virtual void storeShown() = 0;
    // The window became the active child, or stopped being it.
    virtual void activated() {}
    virtual void deactivated() {}

    void closeEvent(QCloseEvent* event) override;
    void stateChanged(Qt::WindowStates oldState, Qt::WindowStates newState) override;

private:
    void onCommand(const QString& text);

    EditorHost& host_;
    QLineEdit* splLink_ = nullptr;
    QSize twipsSize_;
    bool closing_ = false;
};

}  // namespace keelwise
