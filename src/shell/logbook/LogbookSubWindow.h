#pragma once

#include <QMdiSubWindow>

namespace keelwise {

class Document;
class LogbookWindow;

// The logbook window as a child window of the main window. Closing it only
// hides it; "&Logbook" shows it again with the entries read afresh.
class LogbookSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit LogbookSubWindow(Document& document, QWidget* parent = nullptr);

    LogbookWindow* logbook() const { return logbook_; }
    // Reads the entries again and shows the window in front of the others.
    void showLogbook();

private:
    LogbookWindow* logbook_;
};

}  // namespace keelwise
