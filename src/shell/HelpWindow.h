#pragma once

#include <QString>
#include <QMainWindow>

class QPushButton;
class QTextBrowser;

namespace keelwise {

// The program's help, an HTML file in the data folder, in a window of its
// own beside the main window.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    static QString helpFilePath(const QString& folder);

    // "&Contents": shows the help at its beginning.
    void showContents();
    bool hasHelpText() const { return loaded_; }
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool loaded_ = false;
};

}  // namespace keelwise
