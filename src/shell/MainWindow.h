#pragma once

#include "document/Document.h"
#include "editors/EditorHost.h"
#include "shell/errors/ErrorsSubWindow.h"
#include "shell/EditorSet.h"
#include "shell/logbook/LogbookSubWindow.h"
#include "shell/transfer/TransferWindow.h"
#include "shell/transfer/DesktopTransfers.h"
#include "shell/differences/DifferencesWindow.h"
#include "logbook/LogbookEntry.h"
#include "safety/RunLog.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;

namespace keelwise {

class DemoExchangeStatus;
class EditorWindow;
class HelpWindow;
struct CheckLocation;
class RecentFiles;
class ToolbarButton;

// frmKEEL: the frame of the program. It holds the editor windows in its MDI
// area and runs every command from its menus and toolbar. The document says
// when the editors store ("S") and reload ("U"); the window passes it on.
class MainWindow : public QMainWindow, private EditorHost {
    Q_OBJECT
public:
    explicit MainWindow(Document& document, QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() const { return document_; }
    QMdiArea* mdiArea() const { return mdiArea_; }

    // ShowStatus(n): message n of the message table in the status bar.
    void showStatus(int message) override;
    QString statusText() const;

    // The editor windows; null until created.
    EditorWindow* editor(EditorId id) const { return editors_.editor(id); }
    const EditorSet& editors() const { return editors_; }
    // The View menu's show: creates the editor windows when needed.
    void showEditor(EditorId id);
    void sendToAllEditors(const QString& command) const { editors_.sendToAll(command); }

    // The menus' handlers; each receives its item's index (MenuItems.h)
    // and runs the item's command.
    void onFileItem(int index);
    void onEditItem(int index);
    void onTransferItem(int index);
    void onTransferSpecialItem(int index);
    void onOptionsItem(int index);
    void onViewItem(int index);
    void onHelpItem(int index);
    // "&Export Table..." and "&Import Table..." (FileTableItem), in
    // MainWindowTables.cpp.
    void onFileTableItem(int index);

    // Opens a known file (command line, drop, recent files) through the
    // document's open, with its save question.
    bool openFile(const QString& path);

    HelpWindow* helpWindow() const;

    // The error list; null until the first check or "E&rrors".
    ErrorsSubWindow* errorsWindow() const { return errors_; }
    // The logbook window; null until the View menu's "&Logbook".
    LogbookSubWindow* logbookWindow() const { return logbook_; }
    // The differences of the last comparison; null until the first.
    DifferencesWindow* differencesWindow() const { return differences_; }

signals:
    // A transfer window is about to run `operation` (each transfer of a
    // run around programming has its own).
    void transferStarting(keelwise::TransferOperation operation);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // EditorHost
    Configuration& configuration() override { return document_.configuration(); }
    ProgramSettings& settings() override { return document_.settings(); }
    void markChanged() override { document_.setChanged(true); }
    void recordRangesChanged() override { editors_.applyRecordRanges(); }
    QString dataFolder() const override;

    void buildMenus();
    void buildToolbar(QWidget* bar);

    // The File menu's commands (New, Open and Save also on the toolbar).
    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void fileClose();
    void filePrint();
    void exitProgram();
    // The Edit menu's commands act on the text box that has the focus.
    void editCut();
    void editCopy();
    void editPaste();
    void showOptions();
    void showHelpContents();
    void showAbout();

    void onDocumentCreated();
    void updateMenus();
    void fillRecentFiles();
    void arrangeIcons();
    void fitEditors();
    void keepInside(QWidget* child) const;

    // The File menu's CSV items after "E&xit", in MainWindowTables.cpp.
    void addTableItems();
    void updateTableItems();

    // The commands of the second half of the program (transfer, check,
    // print, error list), in MainWindowTransfer.cpp.
    void runSpecialTransfer(int index);
    void runPrint();
    void showErrorList();
    ErrorsSubWindow* ensureErrorList();
    void runCheck();
    void showCorrections();
    // The check before programming; false (with the list shown) on errors.
    bool passesProgrammingCheck();
    void runProgramming(TransferOperation operation);
    // Returns the number of records the run decoded.
    int runTransfer(TransferOperation operation);
    void runObtain();
    void goToRecord(const CheckLocation& location);
    // Closing while a transfer runs: true when the user wants to stop it.
    bool mayCloseDuringTransfer();

    // The logbook window and the logbook chosen (MainWindowLogbook.cpp):
    // the choice kept from the last run, and the View menu's item.
    void setUpLogbook();
    void showLogbook();
    // After the options window: the logbook window follows its choice.
    void logbookChoiceChanged();
    // Programming with its backup and read-back, verify and the
    // comparisons, each run with the exchange recorded in the logbook; in
    // MainWindowSafeTransfer.cpp and MainWindowCompare.cpp.
    void addSafeTransferItems();
    void addCompareFileItem();
    // The logbook every run is recorded in, opened on first use; null,
    // after a message naming it and why, when it cannot be opened (with
    // `consequence`, what the run does about it).
    Logbook* logbook(const QString& consequence);
    // A run's entry; none when the logbook cannot be opened.
    std::optional<RunLog> startRunLog(LogOperation operation, const QString& consequence);
    // Records a run's end; says so when the logbook could not.
    void finishRunLog(RunLog& log, LogOutcome outcome, const QString& message);
    void runSafeProgramming(TransferOperation operation);
    void runVerify();
    // In MainWindowChangesOnly.cpp.
    void runChangesOnly();
    void runCompareWithExchange();
    // The exchange read back and compared with `against`, recorded in the
    // logbook as `operation` (verify, compare).
    ReadBackOutcome readBackRecorded(const Configuration& against, LogOperation operation, const PortChoice& port);
    void runCompareWithFile();
    void showDifferences(const ComparisonShown& shown);
    // Keeps transfer_ to the window running, and says when one starts.
    DesktopTransfers::Showing transferShowing();
    // The end of a programming run's read-back, in the entry and for the
    // technician: the verified message, the Differences window, or that
    // the exchange could not be read back.
    void finishReadBack(RunLog& log, const ReadBackOutcome& readBack, const std::optional<TransferOutcome>& last,
                        const QString& port);
    // After a command's transfers: the close asked for while one ran.
    void afterTransfers();
    // The line log kept of each transfer when the options say so, and
    // Transfer > Save Line Log... after a failed run; in MainWindowLineLog.cpp.
    void addLineLogItem();
    void keepLineLogOf(TransferWindow& window);
    void lineLogTransferEnded();
    void saveLineLog();

    Document& document_;
    // The menus and their items by index, separators included (MenuItems.h);
    // each item keeps its control name as object name ("mnuFileItem6").
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* transferMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QList<QAction*> fileActions_;
    QList<QAction*> editActions_;
    QList<QAction*> transferActions_;
    QList<QAction*> specialTransferActions_;
    QList<QAction*> optionsActions_;
    QList<QAction*> viewActions_;
    QList<QAction*> helpActions_;
    QList<QAction*> tableActions_;
    // The table the last CSV command worked on, chosen first next time.
    CsvTable lastTable_ = CsvTable::Extensions;
    ToolbarButton* newButton_ = nullptr;
    ToolbarButton* openButton_ = nullptr;
    ToolbarButton* saveButton_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    EditorSet editors_;
    QPointer<HelpWindow> help_;
    std::unique_ptr<RecentFiles> recent_;
    QList<QAction*> recentActions_;
    QAction* recentSeparator_ = nullptr;
    QPointer<ErrorsSubWindow> errors_;
    QPointer<TransferWindow> transfer_;
    QPointer<LogbookSubWindow> logbook_;
    bool quitAfterTransfer_ = false;
    // The demo exchange and its word in the status bar (shell/demo).
    DemoExchangeStatus* demo_ = nullptr;
    QList<QAction*> safeTransferActions_;
    QPointer<DifferencesWindow> differences_;
    // The logbook the runs are recorded in; opened on first use.
    std::unique_ptr<Logbook> runLogbook_;
    std::shared_ptr<LineLog> lineLog_;  // the last transfer's, when kept
    QAction* saveLineLogAction_ = nullptr;
};

}  // namespace keelwise
