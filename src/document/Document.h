#pragma once

#include "check/ConsistencyCheck.h"
#include "csv/TableColumns.h"
#include "document/DocumentUi.h"
#include "model/Configuration.h"
#include "model/ProgramSettings.h"

#include <QObject>
#include <QString>

namespace keelwise {

struct FileResult;

// The one configuration being edited, its file and its flags, and the File
// commands that create, open and save it. Windows talk to their dialogs
// through the DocumentUi and follow the signals; they never decide these
// rules themselves.
//
// Every command that asks the save question, writes, checks or reads the
// whole configuration first requests one store (storeRequested), so that an
// entry still being typed counts; every command that replaces the
// configuration requests one reload (reloaded) when it is done.
class Document : public QObject {
    Q_OBJECT
public:
    // The templates come from programFolder().
    explicit Document(DocumentUi& ui, QObject* parent = nullptr);
    // The templates come from `templateFolder`.
    Document(DocumentUi& ui, const QString& templateFolder, QObject* parent = nullptr);

    Configuration& configuration() { return config_; }
    const Configuration& configuration() const { return config_; }
    ProgramSettings& settings() { return settings_; }
    // The dialogs the document asks through, for the windows' own file
    // choices (Compare with File).
    DocumentUi& ui() const { return ui_; }

    // "Untitled" or the full path; empty before the first configuration.
    QString currentFileName() const { return currentFileName_; }
    bool exists() const { return exists_; }
    bool isUntitled() const { return untitled_; }
    bool isChanged() const { return config_.DocumentChanged; }
    // Editors call it on every edit.
    void setChanged(bool changed);
    // The main window's caption.
    QString title() const;

    void fileNew();
    void fileOpen();
    // Opens a known path (command line, drop, recent files): the save
    // question first, then as fileOpen after its dialog, except that a file
    // that cannot be read creates no first configuration and is named in its
    // message. True when read.
    bool openPath(const QString& path);
    // True when a file was written.
    bool fileSave();
    bool fileSaveAs();
    // A configuration held elsewhere (a logbook's) as a new untitled,
    // changed document: the save question first, as New asks it; `name`
    // is what a failure names. True when it was read; a configuration that
    // cannot be read leaves the document as it was.
    bool openUntitled(const QByteArray& bytes, const QString& name);
    // Template of the numbering, then the size; false when the template
    // could not be read (reported; the configuration is still created).
    bool newConfiguration(int slotCount, int extDigits);
    // The exit question: true when the program may end now.
    bool mayQuit();
    // File "&Close": shows the title again, nothing more.
    void showTitle();
    // Makes the windows store their shown records (the File commands do it
    // themselves; print and Close ask for it).
    void storeShownRecords();

    // The transfer menu's rules.
    // Stores the shown records and runs the check with its corrections; the
    // caller shows the list and refuses to program when it has errors.
    CheckResult checkBeforeProgramming();
    // "&Check Configuration": stores the shown records and checks without
    // corrections; the configuration is left as it was.
    CheckResult checkConfiguration();
    // Before an obtain run: false when the user cancelled the save question
    // or the save did not happen. Creates a configuration when none exists.
    bool prepareObtain();
    // After the run: `recordsReceived` is the number of records it decoded
    // (TransferDriver::recordsRead()); any record that came is a change not
    // in any file yet. The windows reload.
    void obtainFinished(int recordsReceived);

    // The File menu's CSV commands (DocumentTables.cpp). Export: the file is
    // chosen and the table, with what the windows show, is written in one
    // step. Import: the file is chosen and read; the windows store what they
    // show, so that the file applies over an entry still being typed; a
    // refused file changes nothing and its message names the row, column
    // and reason; an accepted one marks the document changed and the windows
    // reload. True when the file was written or taken.
    bool exportTable(CsvTable table);
    bool importTable(CsvTable table);

signals:
    void titleChanged(const QString& title);
    // The first configuration exists: create the editor windows, enable the
    // menus.
    void created();
    // Windows store their shown record into the configuration.
    void storeRequested();
    // Windows reload from the configuration.
    void reloaded();
    // A named file was opened or saved.
    void fileNameChanged(const QString& path);

private:
    enum class QuestionOutcome { Proceed, SaveFailed, Cancelled };
    // The save question when there are changes; Yes saves what has been
    // stored.
    QuestionOutcome askToSaveChanges();
    // Save and Save As once the windows have stored what they show.
    bool saveStored();
    bool saveStoredAs();
    // NewConfiguration without the windows' reload, for callers that
    // reload once when they are done.
    bool createConfiguration(int slotCount, int extDigits);
    // Where the path came from: the open dialog creates the first
    // configuration before reading the file, a known path only when the
    // file can be read, and names the file in every failure.
    enum class PathSource { OpenDialog, KnownPath };
    void chooseAndOpenFile();
    bool openChosenFile(const QString& path, PathSource source);
    void reportReadFailure(const FileResult& read, const QString& path, PathSource source);
    bool writeTo(const QString& path);
    void setCurrentFileName(const QString& name);

    DocumentUi& ui_;
    QString templateFolder_;
    Configuration config_;
    ProgramSettings settings_;
    QString currentFileName_;
    bool exists_ = false;
    bool untitled_ = true;
};

}  // namespace keelwise
