#include "document/Document.h"

#include "check/ProgrammingCheck.h"
#include "file/ConfigFile.h"
#include "file/LoadConfiguration.h"
#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"
#include "model/BuiltinTables.h"

#include <QDir>

namespace keelwise {

namespace {

const QString UntitledName = QStringLiteral("Untitled");

}  // namespace

Document::Document(DocumentUi& ui, QObject* parent) : Document(ui, programFolder(), parent) {}

Document::Document(DocumentUi& ui, const QString& templateFolder, QObject* parent)
    : QObject(parent), ui_(ui), templateFolder_(templateFolder)
{
}

void Document::setChanged(bool changed)
{
    config_.DocumentChanged = changed;
}

QString Document::title() const
{
    if (currentFileName_.isEmpty())
        return MainWindowEmptyCaption;
    return AppTitle + QStringLiteral(" [") + currentFileName_ + QStringLiteral("]");
}

void Document::setCurrentFileName(const QString& name)
{
    currentFileName_ = name;
    emit titleChanged(title());
}

Document::QuestionOutcome Document::askToSaveChanges()
{
    // The caller has had the windows store what they show: an entry still
    // being typed counts as a change and is in what Yes writes.
    if (!isChanged())
        return QuestionOutcome::Proceed;
    const UserMessage question{QStringLiteral("Save Changes to '") + currentFileName_ + QStringLiteral("'"),
                               DocumentPromptTitle, MessageIcon::Question};
    switch (ui_.askSaveChanges(question)) {
    case SaveAnswer::Yes:
        return saveStored() ? QuestionOutcome::Proceed : QuestionOutcome::SaveFailed;
    case SaveAnswer::No:
        // The flag stays until the document is really replaced: after a
        // cancelled dialog or a rejected file the edits are still there and
        // must still count as unsaved.
        return QuestionOutcome::Proceed;
    case SaveAnswer::Cancel:
        break;
    }
    return QuestionOutcome::Cancelled;
}

void Document::fileNew()
{
    storeShownRecords();
    if (askToSaveChanges() != QuestionOutcome::Proceed)
        return;
    const NewConfigurationAnswer answer = ui_.askNewConfiguration();
    switch (answer.button) {
    case NewConfigurationAnswer::Button::Ok:
        newConfiguration(answer.slotCount, answer.extDigits);
        break;
    case NewConfigurationAnswer::Button::Open:
        // The question has just been answered for this command.
        chooseAndOpenFile();
        break;
    case NewConfigurationAnswer::Button::Cancel:
        break;
    }
}

void Document::fileOpen()
{
    storeShownRecords();
    // A save that did not happen does not stop the open: the user still
    // chooses, and the open dialog can be cancelled.
    if (askToSaveChanges() == QuestionOutcome::Cancelled)
        return;
    chooseAndOpenFile();
}

void Document::chooseAndOpenFile()
{
    const std::optional<QString> path = ui_.chooseOpenFile(FileFilter, DefaultExtension);
    if (!path)
        return;
    openChosenFile(*path, PathSource::OpenDialog);
}

bool Document::openPath(const QString& path)
{
    storeShownRecords();
    if (askToSaveChanges() == QuestionOutcome::Cancelled)
        return false;
    return openChosenFile(path, PathSource::KnownPath);
}

void Document::reportReadFailure(const FileResult& read, const QString& path, PathSource source)
{
    // A file the system refused, or that is no file at all, is named with
    // the reason, and so is every file named outside the open dialog (the
    // user did not just pick it); a file chosen there that is no
    // configuration gets the reader's own two messages as they are.
    const bool refused =
        read.status == FileResult::Status::IoError || read.status == FileResult::Status::NotRegularFile;
    const bool named = refused || source == PathSource::KnownPath;
    ui_.showMessage(named ? fileFailureMessage(read, path) : read.message);
}

bool Document::openChosenFile(const QString& path, PathSource source)
{
    QString previousName = currentFileName_;
    setCurrentFileName(path);
    // The file is opened once; its numbering and its records come from the
    // same bytes.
    QByteArray bytes;
    const FileResult opened = readConfigurationFileBytes(path, bytes);
    if (!exists_ && source == PathSource::KnownPath) {
        // A path named outside the open dialog (the command line, a recent
        // file) creates nothing when it cannot be read: the caller may still
        // offer the New command.
        Configuration trial;
        const FileResult read = opened.ok() ? readConfigurationBytes(trial, bytes) : opened;
        if (!read.ok()) {
            reportReadFailure(read, path, source);
            setCurrentFileName(previousName);
            return false;
        }
    }
    bool created = false;
    if (!exists_) {
        // The editors need a configuration to read into; it takes the
        // numbering of the file, so that records the file does not hold
        // match its numbers.
        const TemplateChoice choice = opened.ok() ? templateChoiceForBytes(bytes) : TemplateChoice{};
        createConfiguration(choice.slotCount, choice.extDigits);
        created = true;
        previousName = currentFileName_;
        setCurrentFileName(path);
    }
    const FileResult read = opened.ok() ? readConfigurationBytes(config_, bytes) : opened;
    if (!read.ok()) {
        reportReadFailure(read, path, source);
        setCurrentFileName(previousName);
        // The windows show the configuration just created for the file.
        if (created)
            emit reloaded();
        return false;
    }
    untitled_ = false;
    setChanged(false);
    emit fileNameChanged(path);
    emit reloaded();
    return true;
}

bool Document::openUntitled(const QByteArray& bytes, const QString& name)
{
    storeShownRecords();
    if (askToSaveChanges() != QuestionOutcome::Proceed)
        return false;
    // Read apart, so that a configuration that cannot be read replaces
    // nothing; the port chosen stays, as it does when a file is opened.
    Configuration loaded;
    ProgramSettings untouched = settings_;
    const LoadResult read = loadConfigurationBytes(loaded, untouched, bytes, name, templateFolder_);
    if (!read.ok()) {
        ui_.showMessage(fileFailureMessage(read.result, read.failedPath));
        return false;
    }
    config_ = loaded;
    untitled_ = true;
    const bool first = !exists_;
    exists_ = true;
    setCurrentFileName(UntitledName);
    setChanged(true);
    if (first)
        emit created();
    emit reloaded();
    return true;
}

bool Document::newConfiguration(int slotCount, int extDigits)
{
    const bool ok = createConfiguration(slotCount, extDigits);
    emit reloaded();
    return ok;
}

bool Document::createConfiguration(int slotCount, int extDigits)
{
    ui_.setBusy(true);
    const FileResult result = buildNewConfiguration(config_, settings_, slotCount, extDigits, templateFolder_);
    untitled_ = true;
    const bool first = !exists_;
    exists_ = true;
    setCurrentFileName(UntitledName);
    setChanged(true);
    ui_.setBusy(false);
    if (!result.ok()) {
        UserMessage message = result.message;
        message.text = QStringLiteral("The template file ") +
                       QDir::toNativeSeparators(templatePath(templateFolder_, extDigits)) +
                       QStringLiteral(" could not be read.\r\n\r\n") + result.message.text;
        ui_.showMessage(message);
    }
    if (first)
        emit created();
    return result.ok();
}

bool Document::writeTo(const QString& path)
{
    const FileResult result = WriteConfigurationFile(config_, path);
    if (!result.ok()) {
        // A failed save is one of the document's own prompts.
        UserMessage message = fileFailureMessage(result, path);
        message.title = DocumentPromptTitle;
        ui_.showMessage(message);
        return false;
    }
    return true;
}

bool Document::fileSave()
{
    if (!exists_)
        return false;
    storeShownRecords();
    return saveStored();
}

bool Document::saveStored()
{
    if (untitled_)
        return saveStoredAs();
    if (!writeTo(currentFileName_))
        return false;
    setChanged(false);
    emit fileNameChanged(currentFileName_);
    return true;
}

bool Document::fileSaveAs()
{
    if (!exists_)
        return false;
    storeShownRecords();
    return saveStoredAs();
}

bool Document::saveStoredAs()
{
    const std::optional<QString> path =
        ui_.chooseSaveFile(FileFilter, DefaultExtension, untitled_ ? QString() : currentFileName_);
    if (!path)
        return false;
    // The name changes only once the file is written, so that a failed save
    // leaves the document pointing at the file it came from.
    if (!writeTo(*path))
        return false;
    untitled_ = false;
    setCurrentFileName(*path);
    setChanged(false);
    emit fileNameChanged(*path);
    return true;
}

bool Document::mayQuit()
{
    storeShownRecords();
    return askToSaveChanges() == QuestionOutcome::Proceed;
}

void Document::showTitle()
{
    emit titleChanged(title());
}

void Document::storeShownRecords()
{
    emit storeRequested();
}

CheckResult Document::checkConfiguration()
{
    storeShownRecords();
    return CheckConfiguration(config_, false);
}

CheckResult Document::checkBeforeProgramming()
{
    storeShownRecords();
    return keelwise::checkBeforeProgramming(config_).result;
}

bool Document::prepareObtain()
{
    storeShownRecords();
    if (askToSaveChanges() != QuestionOutcome::Proceed)
        return false;
    if (!exists_) {
        const TemplateChoice choice = obtainTemplateChoice();
        newConfiguration(choice.slotCount, choice.extDigits);
    }
    return true;
}

void Document::obtainFinished(int recordsReceived)
{
    applyObtainedConfiguration(config_, recordsReceived > 0);
    emit reloaded();
}

}  // namespace keelwise
