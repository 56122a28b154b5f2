/*
 * Drives a Document through New, Open, Save, quitting, checking and obtaining with scripted
 * answers in place of dialogs. A test queues its answers in the scripted interface, runs a
 * command, then compares the configuration, name, title, changed flag and files on disk with what
 * the answers call for. Answers have to be queued before the command that takes them, and several
 * tests end by checking that none is left over, which shows that the expected questions were
 * really asked. Signals are counted by recorders connected before the command. The obtain runs put
 * a real TransferSession with a simulated exchange behind the document.
 */
#include "document/Document.h"
#include "document/ScriptedDocumentUi.h"
#include "file/ConfigFile.h"
#include "file/ProgramFolder.h"
#include "link/ScriptedHost.h"
#include "link/TransferSession.h"
#include "link/simulator/ExchangeSimulator.h"
#include "model/BuiltinTables.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

using namespace keelwise;
using keelwise::testing::buttonAnswer;
using keelwise::testing::okAnswer;
using Button = NewConfigurationAnswer::Button;

namespace {

using keelwise::fixtures::readAll;

// Records each emission of one signal of the document.
template <typename... Args>
class Recorder {
public:
    // The signal's type is deduced, so one class serves signals with and without arguments. Args
    // has to be given by hand and has to accept what the signal sends.
    template <typename Signal>
    Recorder(Document* doc, Signal signal)
    {
        // The document is the context object as well, so the connection lasts as long as the
        // document. The lambda holds the recorder's address, so the recorder must not move and has
        // to outlive the last emission it is meant to count. Arguments are taken by value, so a
        // recorded string stays valid after the signal has returned.
        QObject::connect(doc, signal, doc, [this](Args... args) { calls.push_back(std::tuple<Args...>(args...)); });
    }
    int size() const { return int(calls.size()); }
    bool isEmpty() const { return calls.empty(); }
    // Kept in order of emission, so back() is the state announced last.
    std::vector<std::tuple<Args...>> calls;
};

// GoogleTest builds a fresh fixture for each test, so the folder, the queues of answers and the
// document start out empty, and nothing a test saves is seen by the next.
class DocumentTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    keelwise::testing::ScriptedDocumentUi ui;
    // Declared after ui because it is built with it and goes on using it: members are constructed
    // in this order and destroyed in reverse, so the interface outlives the document.
    Document doc{ui};

    QString path(const QString& name) const { return dir.filePath(name); }

    // A configuration file of one slot with the given numbering and ship's
    // name, so that what came from it can be told from a template's.
    QString writeFile(const QString& name, int extDigits, const QString& shipName)
    {
        // One slot holds eight extensions. A test that looks at extension 9 or above after opening
        // this file therefore sees a number that did not come from the file.
        Configuration config = fixtures::newConfiguration(1, extDigits);
        config.System.ShipName.setText(shipName);
        config.Extensions[1].Name.setText(QStringLiteral("Bridge"));
        const QString filePath = path(name);
        EXPECT_TRUE(WriteConfigurationFile(config, filePath).ok());
        return filePath;
    }
    QString writeNotConfiguration(const QString& name)
    {
        const QString filePath = path(name);
        QFile file(filePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'x'));
        // The QFile closes, and so writes out its buffer, when it goes out of scope here. The
        // caller gets the path of a complete file.
        return filePath;
    }

    // Queues just the answer to the New dialog. On a document with unsaved changes the save
    // question comes first, so the caller has to queue a SaveAnswer before calling this again.
    // Afterwards the document is untitled and counts as changed.
    void startNew(int slotCount = 4, int extDigits = 1)
    {
        ui.newAnswers.push_back(okAnswer(slotCount, extDigits));
        doc.fileNew();
    }
    // A named document with an edit not yet saved.
    QString startNamedAndChanged()
    {
        // Opening a file, unlike New, leaves the document unchanged, so the flag set afterwards
        // comes from edit() alone. From then on the disk says "Named" and the memory says
        // "Edited", which is how tests tell whether a save took place.
        const QString file = writeFile(QStringLiteral("named.hcf"), 1, QStringLiteral("Named"));
        EXPECT_TRUE(doc.openPath(file));
        edit();
        return file;
    }
    // Writing through configuration() does not mark the document, so the flag has to be set by
    // hand, as the second step does.
    void edit()
    {
        doc.configuration().System.ShipName.setText(QStringLiteral("Edited"));
        doc.setChanged(true);
    }
    // The spelling differs from the bare title: "Keelwise [name]" with a configuration, "KeelWISE"
    // without one. The comparisons are case-sensitive, so the two must not be mixed up.
    QString expectedTitle(const QString& name) const { return QStringLiteral("Keelwise [") + name + u"]"_s; }
};

TEST_F(DocumentTest, StartsWithoutAConfiguration)
{
    EXPECT_FALSE(doc.exists());
    EXPECT_FALSE(doc.isChanged());
    EXPECT_TRUE(doc.currentFileName().isEmpty());
    EXPECT_EQ(doc.title(), QStringLiteral("KeelWISE"));
    // With nothing to lose, quitting is allowed at once. No answer is queued, and the next check
    // confirms that no question was put.
    EXPECT_TRUE(doc.mayQuit());
    EXPECT_TRUE(ui.questions.empty());
}

// The last three fields are the expected results. extDigits is a code and not a count of digits: 0
// gives the two-digit numbers 10 to 49, 1 the three-digit numbers 100 to 499, and extension 1
// takes the lowest number of the range.
struct NewCase {
    int slotCount;
    int extDigits;
    int firstExtNo;
    int minExtNo;
    int maxExtNo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NewCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const NewCase& c, std::ostream* os)
{
    *os << c.slotCount << " slots, extDigits " << c.extDigits;
}

class DocumentNewTest : public DocumentTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(DocumentNewTest, BuildsFromTheTemplateOfTheNumberingWithTheDialogsSize)
{
    const NewCase c = GetParam();
    // Set to something other than 1 so that the check below proves New puts the port back to 1.
    // Opening stored bytes with openUntitled() keeps the port instead.
    doc.settings().CommPortNumber = 3;
    Recorder<> created(&doc, &Document::created);
    Recorder<> reloaded(&doc, &Document::reloaded);
    Recorder<QString> titles(&doc, &Document::titleChanged);
    startNew(c.slotCount, c.extDigits);

    EXPECT_EQ(ui.newDialogs, 1);
    const Configuration& config = doc.configuration();
    EXPECT_EQ(config.System.SlotCount, c.slotCount);
    EXPECT_EQ(config.System.ExtDigits, c.extDigits);
    EXPECT_EQ(config.System.MinExtNo, c.minExtNo);
    EXPECT_EQ(config.System.MaxExtNo, c.maxExtNo);
    EXPECT_EQ(config.Extensions[1].ExtNo, c.firstExtNo);
    EXPECT_EQ(config.System.ShipName.text(), QStringLiteral("UnNamed"));
    EXPECT_EQ(doc.settings().CommPortNumber, 1);
    EXPECT_TRUE(doc.exists());
    EXPECT_TRUE(doc.isUntitled());
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(doc.currentFileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(doc.title(), QStringLiteral("Keelwise [Untitled]"));
    // The title may be announced more than once on the way, so the test asks for at least one
    // emission and compares just the last with the final title.
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(std::get<0>(titles.calls.back()), doc.title());
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(reloaded.size(), 1);
    EXPECT_TRUE(ui.messages.empty());

    // Save asks for a name.
    ui.saveChoices.push_back(std::nullopt);
    // An empty optional stands for a cancelled Save As dialog. fileSave() then returns false and
    // the document stays changed, which is why the New that follows needs an answer to the save
    // question.
    EXPECT_FALSE(doc.fileSave());
    EXPECT_EQ(ui.suggestedSavePaths.size(), 1u);
    EXPECT_EQ(ui.lastFilter, FileFilter);
    EXPECT_EQ(ui.lastExtension, DefaultExtension);

    // A second configuration creates no second set of windows.
    ui.saveAnswers.push_back(SaveAnswer::No);
    startNew();
    // Still 1, although a second configuration now exists: created belongs to the first one, while
    // reloaded was sent for that one as well.
    EXPECT_EQ(created.size(), 1);
    EXPECT_TRUE(ui.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DocumentNewTest,
                         ::testing::Values(NewCase{1, 0, 10, 10, 49}, NewCase{4, 1, 100, 100, 499},
                                           NewCase{2, 1, 100, 100, 499}, NewCase{3, 0, 10, 10, 49}));

// The result tells whether the template was read and not whether there is a configuration. It is
// false here, yet the document exists with the two slots asked for and the built-in last class, so
// a caller must not take false to mean that nothing was made.
TEST_F(DocumentTest, AMissingTemplateIsReportedAndStillGivesAConfiguration)
{
    QTemporaryDir empty;
    // Shares the scripted interface with the fixture's document but looks for templates in an
    // empty folder, so the message lands in the same list.
    Document bare(ui, empty.path());
    EXPECT_FALSE(bare.newConfiguration(2, 0));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(templatePath(empty.path(), 0)));
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("The template file ")));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral(" could not be read")));
    EXPECT_TRUE(bare.exists());
    EXPECT_EQ(bare.configuration().System.SlotCount, 2);
    EXPECT_EQ(bare.configuration().System.ShipName.text(), QStringLiteral("UnNamed"));
    EXPECT_EQ(bare.configuration().LastClass, Configuration::BuiltinLastClass);
    EXPECT_TRUE(bare.isChanged());
}

TEST_F(DocumentTest, CancellingTheNewDialogAtStartUpCreatesNothing)
{
    Recorder<> created(&doc, &Document::created);
    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));
    doc.fileNew();
    EXPECT_FALSE(doc.exists());
    EXPECT_EQ(doc.title(), QStringLiteral("KeelWISE"));
    EXPECT_EQ(created.size(), 0);
}

TEST_F(DocumentTest, OpenButtonAtStartUpWithTheDialogCancelledCreatesNothing)
{
    Recorder<> created(&doc, &Document::created);
    Recorder<QString> titles(&doc, &Document::titleChanged);
    ui.newAnswers.push_back(buttonAnswer(Button::Open));
    ui.openChoices.push_back(std::nullopt);
    doc.fileNew();
    EXPECT_EQ(ui.openDialogs, 1);
    EXPECT_FALSE(doc.exists());
    EXPECT_EQ(doc.title(), QStringLiteral("KeelWISE"));
    EXPECT_EQ(created.size(), 0);
    // Not even the unchanged title is announced again, unlike after a path that could not be read.
    EXPECT_EQ(titles.size(), 0);
}

TEST_F(DocumentTest, OpenButtonAfterTheSaveQuestionDoesNotAskAgain)
{
    startNew();
    ASSERT_TRUE(doc.isChanged());
    const QString file = writeFile(QStringLiteral("ship.hcf"), 1, QStringLiteral("Ship"));
    // New, "No" to the question, then the dialog's Open... choosing a file.
    ui.saveAnswers.push_back(SaveAnswer::No);
    ui.newAnswers.push_back(buttonAnswer(Button::Open));
    ui.openChoices.push_back(file);
    doc.fileNew();
    // New and Open each ask about unsaved changes when used on their own. Reached through the New
    // dialog's button, Open relies on the answer already given, so the count is 1 and not 2.
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(doc.currentFileName(), file);
    EXPECT_FALSE(doc.isChanged());

    // Cancelled there, the edits still count as unsaved.
    doc.configuration().Extensions[1].Name.setText(QStringLiteral("Edited"));
    // Opening the file cleared the flag, so the document is edited again; otherwise the second New
    // would ask nothing and leave the queued No unused.
    doc.setChanged(true);
    ui.saveAnswers.push_back(SaveAnswer::No);
    ui.newAnswers.push_back(buttonAnswer(Button::Open));
    ui.openChoices.push_back(std::nullopt);
    doc.fileNew();
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(doc.isChanged());
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Open with no configuration yet: the file is read over a full-size
// configuration of its own numbering, so the extensions it does not hold
// are numbered like its own.
class DocumentOpenAtStartUpTest : public DocumentTest, public ::testing::WithParamInterface<int> {};

TEST_P(DocumentOpenAtStartUpTest, ReadsTheFileOverATemplateOfItsOwnNumbering)
{
    const int digits = GetParam();
    const QString file = writeFile(QStringLiteral("ship.hcf"), digits, QStringLiteral("Ship"));
    Recorder<> created(&doc, &Document::created);
    Recorder<QString> names(&doc, &Document::fileNameChanged);
    ui.newAnswers.push_back(buttonAnswer(Button::Open));
    ui.openChoices.push_back(file);
    doc.fileNew();

    const Configuration& config = doc.configuration();
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(config.System.ShipName.text(), QStringLiteral("Ship"));
    EXPECT_EQ(config.System.SlotCount, 1);
    EXPECT_EQ(config.Extensions[1].Name.text(), QStringLiteral("Bridge"));
    // Worked through: with numbering 0 extension 9 is 10 + 8 = 18 and extension 32 is 10 + 31 =
    // 41; with numbering 1 they are 108 and 131. The one-slot file ends at extension 8, so these
    // numbers show which template lies underneath.
    const int first = digits == 0 ? 10 : 100;
    EXPECT_EQ(config.Extensions[9].ExtNo, first + 8);
    EXPECT_EQ(config.Extensions[32].ExtNo, first + 31);
    EXPECT_EQ(doc.currentFileName(), file);
    EXPECT_EQ(doc.title(), expectedTitle(file));
    EXPECT_FALSE(doc.isChanged());
    EXPECT_FALSE(doc.isUntitled());
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(std::get<0>(names.calls[0]), file);
}

INSTANTIATE_TEST_SUITE_P(Numberings, DocumentOpenAtStartUpTest, ::testing::Values(0, 1));

// A file refused after the New dialog's Open button leaves an untitled configuration behind,
// whereas a cancelled dialog, or a bad path given to openPath(), leaves none at start-up.
TEST_F(DocumentTest, ARejectedFileAtStartUpLeavesTheNewUntitledConfiguration)
{
    const QString bad = writeNotConfiguration(QStringLiteral("bad.hcf"));
    ui.newAnswers.push_back(buttonAnswer(Button::Open));
    ui.openChoices.push_back(bad);
    doc.fileNew();
    EXPECT_TRUE(doc.exists());
    EXPECT_EQ(doc.currentFileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(doc.title(), QStringLiteral("Keelwise [Untitled]"));
    EXPECT_TRUE(doc.isUntitled());
    ASSERT_EQ(ui.messages.size(), 1u);
}

TEST_F(DocumentTest, TheSaveQuestionNamesTheDocument)
{
    startNew();
    // Cancel ends the command before the New dialog, so no further answer is queued.
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    doc.fileNew();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Save Changes to 'Untitled'"));
    EXPECT_EQ(ui.questions[0].title, QStringLiteral("KeelWISE"));
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Question);
}

TEST_F(DocumentTest, NewOnAChangedNamedDocumentAnsweredYesSavesThenAsks)
{
    const QString file = startNamedAndChanged();
    // Taken before New runs, because afterwards the document holds the new configuration and the
    // edited one exists just in the file. A named document is saved under its own name, so Yes
    // needs no Save As choice here.
    const QByteArray edited = configurationBytes(doc.configuration());
    ui.saveAnswers.push_back(SaveAnswer::Yes);
    ui.newAnswers.push_back(okAnswer(4, 1));
    doc.fileNew();
    EXPECT_EQ(readAll(file), edited);
    EXPECT_EQ(ui.newDialogs, 1);
    EXPECT_TRUE(doc.isUntitled());
}

// After Yes, a cancelled Save As means the changes are not saved, and New gives up before its
// dialog. Quitting and obtaining stop in the same way, but Open goes on.
TEST_F(DocumentTest, NewOnAnUntitledDocumentWithTheSaveAsCancelledStops)
{
    startNew();
    ui.saveAnswers.push_back(SaveAnswer::Yes);
    ui.saveChoices.push_back(std::nullopt);
    doc.fileNew();
    EXPECT_EQ(ui.newDialogs, 1);  // only the first
    EXPECT_TRUE(doc.isUntitled());
    EXPECT_TRUE(doc.isChanged());
    // Nothing was written under any name, not even a partial file.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DocumentTest, NewAnsweredCancelDoesNothing)
{
    const QString file = startNamedAndChanged();
    // Read after the edit but before the command, so the last comparison would show a save made in
    // spite of the Cancel.
    const QByteArray onDisk = readAll(file);
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    doc.fileNew();
    EXPECT_EQ(ui.newDialogs, 0);
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Edited"));
    EXPECT_EQ(readAll(file), onDisk);
}

// "No" gives the edits up only when the document is really replaced: after a
// cancelled dialog they are still there and still count as unsaved.
TEST_F(DocumentTest, AnsweredNoTheEditsStayUnsavedUntilReplaced)
{
    const QString file = startNamedAndChanged();
    ui.saveAnswers.push_back(SaveAnswer::No);
    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));
    doc.fileNew();
    EXPECT_TRUE(doc.isChanged());

    // The flag is still set after the cancelled New, so the question comes again and takes a fresh
    // answer. The same holds for each step of this test.
    ui.saveAnswers.push_back(SaveAnswer::No);
    ui.openChoices.push_back(std::nullopt);
    doc.fileOpen();
    EXPECT_TRUE(doc.isChanged());

    ui.saveAnswers.push_back(SaveAnswer::No);
    // The third way to keep the document: a file is chosen this time but refused. The edits and
    // their flag have to survive that too, although No was answered.
    ui.openChoices.push_back(writeNotConfiguration(QStringLiteral("bad.hcf")));
    doc.fileOpen();
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Edited"));

    ui.saveAnswers.push_back(SaveAnswer::No);
    ui.newAnswers.push_back(okAnswer(4, 1));
    doc.fileNew();
    EXPECT_TRUE(doc.isChanged());  // a new configuration counts as changed
    EXPECT_EQ(doc.currentFileName(), QStringLiteral("Untitled"));
    // The replacement happens in memory alone: the old file must not have received the new
    // configuration. The changed flag cannot show this, since it is set both before and after.
    EXPECT_NE(readAll(file), configurationBytes(doc.configuration()));
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Unlike New, Open carries on when the Save As dialog is cancelled after Yes. The unsaved
// configuration is then replaced by the chosen file, and the document ends up named and unchanged.
TEST_F(DocumentTest, OpenAnsweredYesWithTheSaveAsCancelledStillOpens)
{
    startNew();
    const QString file = writeFile(QStringLiteral("other.hcf"), 1, QStringLiteral("Other"));
    ui.saveAnswers.push_back(SaveAnswer::Yes);
    ui.saveChoices.push_back(std::nullopt);
    ui.openChoices.push_back(file);
    doc.fileOpen();
    EXPECT_EQ(ui.openDialogs, 1);
    EXPECT_EQ(doc.currentFileName(), file);
    EXPECT_FALSE(doc.isChanged());
    EXPECT_EQ(ui.lastFilter, FileFilter);
    EXPECT_EQ(ui.lastExtension, DefaultExtension);
}

TEST_F(DocumentTest, OpenAnsweredCancelShowsNoDialog)
{
    startNew();
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    doc.fileOpen();
    EXPECT_EQ(ui.openDialogs, 0);
    EXPECT_TRUE(doc.isChanged());
}

TEST_F(DocumentTest, OpenPathAsksTheSaveQuestionFirst)
{
    startNew();
    const QString file = writeFile(QStringLiteral("other.hcf"), 1, QStringLiteral("Other"));
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    // Cancel makes openPath() return false and keeps the untitled document with its flag set. That
    // is why the second call asks again and the count ends at 2.
    EXPECT_FALSE(doc.openPath(file));
    EXPECT_EQ(doc.currentFileName(), QStringLiteral("Untitled"));
    ui.saveAnswers.push_back(SaveAnswer::No);
    EXPECT_TRUE(doc.openPath(file));
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Other"));
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(DocumentTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    startNew();
    const QString missing = path(QStringLiteral("missing.hcf"));
    ui.saveAnswers.push_back(SaveAnswer::No);
    EXPECT_FALSE(doc.openPath(missing));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message is built of lines parted by CR LF: a fixed first line that ends in a space, then
    // the reason. The reason's wording comes from the system, so the test asks just that it is not
    // blank.
    const QStringList lines = ui.messages[0].text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Sorry this file can not be opened. "));
    EXPECT_FALSE(lines.at(1).trimmed().isEmpty()) << "the system's reason";
    EXPECT_TRUE(ui.messages[0].text.contains(QDir::toNativeSeparators(missing)));
    EXPECT_EQ(doc.currentFileName(), QStringLiteral("Untitled"));
    // The question was answered No, but no file replaced the document, so its changes still count
    // as unsaved.
    EXPECT_TRUE(doc.isChanged());
}

// A path named outside the open dialog (the command line, a recent file)
// that cannot be read creates no configuration, and its message names it
// with the reason.
struct UnreadablePath {
    // Used three times: to choose what make() sets up, as the path itself for a device, and,
    // reduced to letters and digits, as the name of the test.
    const char* what;
    // A part of the expected message, looked for anywhere in its text, so it need not be the whole
    // line.
    const char* reason;
};

class DocumentUnreadablePathTest : public DocumentTest, public ::testing::WithParamInterface<UnreadablePath> {
protected:
    // Turns the word of a case into a path and creates what has to be there. A word that matches
    // none of the branches, such as /dev/null, is returned as the path, so a misspelt one would be
    // tried as a file of that name.
    QString make(const std::string& what)
    {
        if (what == "missing")
            return path(QStringLiteral("missing.hcf"));
        if (what == "folder") {
            EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ship.hcf")));
            return path(QStringLiteral("ship.hcf"));
        }
        if (what == "FIFO") {
            const QString fifo = path(QStringLiteral("pipe.hcf"));
            // Nothing ever opens the other end, so an ordinary blocking open would wait for good.
            // The document has to find out the kind of file before it reads.
            EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            return fifo;
        }
        if (what == "empty") {
            QFile file(path(QStringLiteral("empty.hcf")));
            // Opening for writing is enough to create the file, with a length of 0. It is a
            // regular file, so it passes the test of its kind and is refused for its contents.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            return file.fileName();
        }
        if (what == "not a configuration")
            return writeNotConfiguration(QStringLiteral("notes.hcf"));
        return QString::fromStdString(what);  // a device
    }
};

TEST_P(DocumentUnreadablePathTest, CreatesNothingAndNamesTheFileWithTheReason)
{
    // Comes before the open, since for most cases it also creates the file, folder or FIFO.
    const QString file = make(GetParam().what);
    Recorder<> created(&doc, &Document::created);
    Recorder<QString> titles(&doc, &Document::titleChanged);

    EXPECT_FALSE(doc.openPath(file));

    ASSERT_EQ(ui.messages.size(), 1u);
    const QString text = ui.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sorry this file can not be opened. \r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(GetParam().reason))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file))) << text.toStdString();
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(doc.exists());
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(doc.currentFileName(), QString());
    EXPECT_EQ(doc.title(), QStringLiteral("KeelWISE"));
    // The bare title is announced again even though nothing was opened, so a window that shows the
    // last title received ends up with the right one.
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(std::get<0>(titles.calls.back()), QStringLiteral("KeelWISE"));
    EXPECT_EQ(ui.newDialogs, 0);
}

// The two devices would behave differently if read: /dev/null ends at once, /dev/zero never does.
// Both have to be refused for their kind, as the expected reason says, and not for what they
// contain.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DocumentUnreadablePathTest,
    ::testing::Values(UnreadablePath{"missing", "No such file or directory"},
                      UnreadablePath{"folder", "It is a folder, not a regular file"},
                      UnreadablePath{"FIFO", "It is a FIFO, not a regular file"},
                      UnreadablePath{"/dev/null", "It is a character device, not a regular file"},
                      UnreadablePath{"/dev/zero", "It is a character device, not a regular file"},
                      UnreadablePath{"empty", "It is not a keelWISE file"},
                      UnreadablePath{"not a configuration", "It is not a keelWISE file"}),
    [](const ::testing::TestParamInfo<UnreadablePath>& caseInfo) {
        std::string name;
        // GoogleTest wants parameter names of letters, digits and underscores, and no two alike
        // within the suite. "/dev/null" becomes "devnull" and "not a configuration" becomes
        // "notaconfiguration". The cast is needed because isalnum() is undefined for negative char
        // values.
        for (const char c : std::string(caseInfo.param.what))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

// A rejected file leaves the name, the title and the configuration as they
// were, and Save goes where it went before.
class DocumentRejectedFileTest : public DocumentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DocumentRejectedFileTest, RestoresTheOldNameAndConfiguration)
{
    const bool named = GetParam();
    QString file;
    if (named)
        file = startNamedAndChanged();
    else
        startNew();
    // Name, title and bytes are noted before the open so that a change made while trying the file
    // and not undone would show. The document is changed in both variants, hence the one answer to
    // the save question.
    const QString nameBefore = doc.currentFileName();
    const QString titleBefore = doc.title();
    const QByteArray before = configurationBytes(doc.configuration());

    ui.saveAnswers.push_back(SaveAnswer::No);
    ui.openChoices.push_back(writeNotConfiguration(QStringLiteral("bad.hcf")));
    doc.fileOpen();
    ASSERT_EQ(ui.messages.size(), 1u);
    // Compared in full: a file chosen in the dialog is refused without its path in the text, while
    // a path given to openPath() is named in the message.
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Sorry this file can not be opened. \r\nIt is not a keelWISE file"));
    EXPECT_EQ(doc.currentFileName(), nameBefore);
    EXPECT_EQ(doc.title(), titleBefore);
    EXPECT_EQ(configurationBytes(doc.configuration()), before);
    EXPECT_EQ(doc.isUntitled(), !named);

    // An untitled document asks for a name on Save, so a choice has to be queued; a named one
    // would leave that choice unused and fail the last check.
    if (!named)
        ui.saveChoices.push_back(std::nullopt);
    doc.fileSave();
    if (named) {
        // Saving writes the edited configuration to the old file, which shows that both the name
        // and the contents outlived the refused file.
        EXPECT_EQ(readAll(file), before);
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(NamedOrUntitled, DocumentRejectedFileTest, ::testing::Bool());

TEST_F(DocumentTest, SavingTwiceWritesTwiceAndANewAsksNothing)
{
    const QString file = startNamedAndChanged();
    Recorder<> store(&doc, &Document::storeRequested);
    EXPECT_TRUE(doc.fileSave());
    EXPECT_FALSE(doc.isChanged());
    // With the file gone and the flag clear, the second save can pass only if it really writes. A
    // save skipped for lack of changes would leave nothing to read back.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(doc.fileSave());
    EXPECT_EQ(readAll(file), configurationBytes(doc.configuration()));
    EXPECT_FALSE(doc.isChanged());
    // One request for each save, the second included although nothing had changed since the first.
    EXPECT_EQ(store.size(), 2);

    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));
    doc.fileNew();
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(DocumentTest, SaveAsNamesTheDocument)
{
    startNew();
    const QString file = path(QStringLiteral("saved.hcf"));
    // Connected after startNew(), so the single emission counted below is the one for the name
    // chosen in Save As.
    Recorder<QString> names(&doc, &Document::fileNameChanged);
    ui.saveChoices.push_back(file);
    EXPECT_TRUE(doc.fileSave());
    EXPECT_EQ(readAll(file), configurationBytes(doc.configuration()));
    EXPECT_EQ(doc.currentFileName(), file);
    EXPECT_EQ(doc.title(), expectedTitle(file));
    EXPECT_FALSE(doc.isUntitled());
    EXPECT_FALSE(doc.isChanged());
    EXPECT_EQ(names.size(), 1);

    // Save As suggests the current file.
    ui.saveChoices.push_back(std::nullopt);
    EXPECT_FALSE(doc.fileSaveAs());
    EXPECT_EQ(ui.suggestedSavePaths.back(), file);
}

TEST_F(DocumentTest, AFailedSaveIsReportedAndTheDocumentStaysChanged)
{
    // A folder apart from the fixture's, so that it can be removed while the document is open. The
    // later save then has no folder to write to, whatever rights the user running the test has.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("gone.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(), file).ok());
    ASSERT_TRUE(doc.openPath(file));
    edit();
    ASSERT_TRUE(folder.remove());

    EXPECT_FALSE(doc.fileSave());
    ASSERT_EQ(ui.messages.size(), 1u);
    const QStringList lines = ui.messages[0].text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Sorry this file can not be saved. "));
    EXPECT_FALSE(lines.at(1).trimmed().isEmpty()) << "the system's reason";
    EXPECT_TRUE(ui.messages[0].text.contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(doc.currentFileName(), file);
}

// The new name may be taken over just after a successful write. No title is sent at all, so the
// failed name is not shown even for a moment, and the next Save still goes to the old file.
TEST_F(DocumentTest, AFailedSaveAsKeepsTheNameAndTitle)
{
    const QString file = startNamedAndChanged();
    Recorder<QString> titles(&doc, &Document::titleChanged);
    ui.saveChoices.push_back(path(QStringLiteral("missing/folder/x.hcf")));
    EXPECT_FALSE(doc.fileSaveAs());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("x.hcf")));
    EXPECT_EQ(doc.currentFileName(), file);
    EXPECT_EQ(doc.title(), expectedTitle(file));
    EXPECT_EQ(titles.size(), 0);
    EXPECT_TRUE(doc.isChanged());
    EXPECT_FALSE(doc.isUntitled());
}

// One answer to the save question and what follows from it. written stands for two things in the
// test: that quit.hcf exists in the test's folder and that the changed flag is clear.
struct QuitCase {
    const char* name;
    SaveAnswer answer;
    std::optional<const char*> saveAs;  // the Save As choice, for answer Yes
    bool mayQuit;
    bool written;
};

void PrintTo(const QuitCase& c, std::ostream* os)
{
    *os << c.name;
}

class DocumentQuitTest : public DocumentTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(DocumentQuitTest, AsksBeforeUnsavedChangesAreLost)
{
    const QuitCase c = GetParam();
    startNew();
    ui.saveAnswers.push_back(c.answer);
    // Queued for Yes alone, because the other answers open no Save As dialog and a leftover choice
    // would fail the last check. The name is turned into a path inside the temporary folder; no
    // name means that the dialog is cancelled.
    if (c.answer == SaveAnswer::Yes)
        ui.saveChoices.push_back(c.saveAs ? std::optional<QString>(path(QString::fromLatin1(*c.saveAs)))
                                          : std::nullopt);
    EXPECT_EQ(doc.mayQuit(), c.mayQuit);
    EXPECT_EQ(QFile::exists(path(QStringLiteral("quit.hcf"))), c.written);
    // Permission to quit does not clear the flag. After No, mayQuit() returns true while the
    // document still counts as changed.
    EXPECT_EQ(doc.isChanged(), !c.written);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Yes allows quitting only if the save succeeds: with "quit.hcf" it does, while a cancelled dialog
// or the absent folder "missing" keeps the program open. No allows it without a file, and Cancel
// forbids it.
INSTANTIATE_TEST_SUITE_P(
    Answers, DocumentQuitTest,
    ::testing::Values(QuitCase{"YesSaves", SaveAnswer::Yes, "quit.hcf", true, true},
                      QuitCase{"YesSaveAsCancelled", SaveAnswer::Yes, std::nullopt, false, false},
                      QuitCase{"YesSaveFailed", SaveAnswer::Yes, "missing/quit.hcf", false, false},
                      QuitCase{"No", SaveAnswer::No, std::nullopt, true, false},
                      QuitCase{"Cancel", SaveAnswer::Cancel, std::nullopt, false, false}),
    [](const ::testing::TestParamInfo<QuitCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DocumentTest, QuitWithoutChangesAsksNothing)
{
    startNamedAndChanged();
    ASSERT_TRUE(doc.fileSave());
    EXPECT_TRUE(doc.mayQuit());
    EXPECT_TRUE(ui.questions.empty());
}

// saveAsChosen is read for the answer Yes alone: true picks a file in the temporary folder, false
// cancels the dialog. proceeds is the result expected of prepareObtain().
struct ObtainQuestionCase {
    const char* name;
    SaveAnswer answer;
    bool saveAsChosen;
    bool proceeds;
};

void PrintTo(const ObtainQuestionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DocumentObtainQuestionTest : public DocumentTest, public ::testing::WithParamInterface<ObtainQuestionCase> {};

TEST_P(DocumentObtainQuestionTest, UnsavedChangesAreAskedAboutFirst)
{
    const ObtainQuestionCase c = GetParam();
    startNew();
    ui.saveAnswers.push_back(c.answer);
    if (c.answer == SaveAnswer::Yes)
        ui.saveChoices.push_back(c.saveAsChosen ? std::optional<QString>(path(QStringLiteral("o.hcf")))
                                                : std::nullopt);
    // This is the step before the transfer and talks to no exchange. Yes followed by a cancelled
    // Save As returns false, so the obtain must not start over changes that were meant to be kept.
    EXPECT_EQ(doc.prepareObtain(), c.proceeds);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DocumentObtainQuestionTest,
    ::testing::Values(ObtainQuestionCase{"YesSaved", SaveAnswer::Yes, true, true},
                      ObtainQuestionCase{"YesNotSaved", SaveAnswer::Yes, false, false},
                      ObtainQuestionCase{"No", SaveAnswer::No, false, true},
                      ObtainQuestionCase{"Cancel", SaveAnswer::Cancel, false, false}),
    [](const ::testing::TestParamInfo<ObtainQuestionCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A run decodes its records into the document's configuration, so there has to be one beforehand.
// With none yet, one of the largest slot count and three-digit numbering is made, with no answer
// queued and no save question.
TEST_F(DocumentTest, ObtainWithoutAConfigurationCreatesOneFirst)
{
    Recorder<> created(&doc, &Document::created);
    EXPECT_TRUE(doc.prepareObtain());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(doc.configuration().System.SlotCount, Configuration::MaxSlots);
    EXPECT_EQ(doc.configuration().System.ExtDigits, 1);
}

TEST_F(DocumentTest, AnObtainRunThatReceivedRecordsLeavesTheDocumentChanged)
{
    startNamedAndChanged();
    ASSERT_TRUE(doc.fileSave());
    ASSERT_TRUE(doc.prepareObtain());
    // What a received two-digit system block leaves: the numbering, not yet
    // its limits.
    doc.configuration().System.ExtDigits = 0;
    Recorder<> reloaded(&doc, &Document::reloaded);
    // The count matters only in being above 0. The file had limits of 100 and 499; they are now
    // worked out again from the numbering 0, giving 10 and 49, and the windows are told to reload
    // once.
    doc.obtainFinished(299);
    EXPECT_EQ(doc.configuration().System.MinExtNo, 10);
    EXPECT_EQ(doc.configuration().System.MaxExtNo, 49);
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(reloaded.size(), 1);
}

TEST_F(DocumentTest, AnObtainRunThatReceivedNothingLeavesTheFlag)
{
    startNamedAndChanged();
    ASSERT_TRUE(doc.fileSave());
    ASSERT_TRUE(doc.prepareObtain());
    // With 0 records the flag keeps the value it had, which is clear here because of the save
    // above.
    doc.obtainFinished(0);
    EXPECT_FALSE(doc.isChanged());
}

// An obtain run against the exchange that ends after `replies` replies (the
// version reply first) with the time-out question answered Cancel: the
// records it decoded, however few, are what the document counts.
struct ObtainRunCase {
    const char* name;
    // How many of the lines sent are answered; from the next one on the exchange is silent.
    int replies;
    // One less than the replies, as the version reply carries no record: 2 replies give 1 record
    // and 36 give 35. With no reply at all it is 0.
    int recordsRead;
};

void PrintTo(const ObtainRunCase& c, std::ostream* os)
{
    *os << c.name;
}

class DocumentObtainRunTest : public DocumentTest, public ::testing::WithParamInterface<ObtainRunCase> {};

TEST_P(DocumentObtainRunTest, RecordsThatCameLeaveTheDocumentChanged)
{
    const ObtainRunCase c = GetParam();
    startNamedAndChanged();
    ASSERT_TRUE(doc.fileSave());
    ASSERT_TRUE(doc.prepareObtain());

    ExchangeSimulator exchange{SimulatorMemory()};
    linktest::ScriptedHost host;
    int replies = 0;
    // Called with each line the session sends. Lines are counted even after the limit, and an
    // empty result stands for silence. With a limit of 2, the first two lines are answered and the
    // third gets nothing.
    host.responder = [&](const QByteArray& line) {
        QByteArray reply;
        if (++replies <= c.replies)
            for (const SimulatorPiece& piece : exchange.receive(line))
                reply += piece.bytes;
        return reply;
    };
    // Works on the document's own configuration and not on a copy, so records that came before the
    // break are already in the document when the run ends.
    TransferSession session(doc.configuration(), host);
    ASSERT_TRUE(session.start(TransferOperation::Obtain));
    host.pump(session);
    // The time-out is reported by hand, so the test does not wait for a real one. The session has
    // to be told after pump(), once the answered lines are dealt with.
    session.replyTimedOut();
    ASSERT_EQ(host.outcome, TransferOutcome::NotResponding);
    // An assertion that stops the test, because the flag checked below means something only if the
    // run really broke off at the intended record.
    ASSERT_EQ(session.recordsRead(), c.recordsRead);

    doc.obtainFinished(session.recordsRead());
    EXPECT_EQ(doc.isChanged(), c.recordsRead > 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, DocumentObtainRunTest,
                         ::testing::Values(ObtainRunCase{"NoReply", 0, 0}, ObtainRunCase{"VersionOnly", 1, 0},
                                           ObtainRunCase{"OneRecord", 2, 1}, ObtainRunCase{"IntoTheTieLines", 36, 35}),
                         [](const ::testing::TestParamInfo<ObtainRunCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(DocumentTest, CheckBeforeProgrammingStoresFirstAndFindsErrors)
{
    startNamedAndChanged();
    ASSERT_TRUE(doc.fileSave());
    Recorder<> store(&doc, &Document::storeRequested);
    EXPECT_FALSE(doc.checkBeforeProgramming().hasErrors());
    EXPECT_EQ(store.size(), 1);
    // Extensions 1 and 2 both lie in the one slot of the file, so the shared number is an error
    // and not something the check renumbers away.
    doc.configuration().Extensions[2].ExtNo = doc.configuration().Extensions[1].ExtNo;
    const CheckResult result = doc.checkBeforeProgramming();
    EXPECT_TRUE(result.hasErrors());
    // Neither the write through configuration() nor the check itself marks the document, so the
    // flag is still clear from the save above.
    EXPECT_FALSE(doc.isChanged());
}

TEST_F(DocumentTest, CheckingAloneStoresFirstAndCorrectsNothing)
{
    startNew(1, 1);
    // A position not in service that would be renumbered before programming.
    doc.configuration().Extensions[9].ExtNo = doc.configuration().Extensions[1].ExtNo;
    const QByteArray before = configurationBytes(doc.configuration());
    // Compared on its own besides the bytes: extension 9 lies outside the one slot, and a one-slot
    // file does not hold it, so equal bytes alone would not show that it was renumbered.
    const std::int16_t hidden = doc.configuration().Extensions[9].ExtNo;
    Recorder<> store(&doc, &Document::storeRequested);
    EXPECT_FALSE(doc.checkConfiguration().hasErrors());
    EXPECT_EQ(store.size(), 1);
    EXPECT_EQ(doc.configuration().Extensions[9].ExtNo, hidden);
    EXPECT_EQ(configurationBytes(doc.configuration()), before);
    // The counterpart: the check made before programming does give the extension outside the slot
    // a new number. The two checks are therefore not interchangeable, and this one has to come
    // last in the test.
    doc.checkBeforeProgramming();
    EXPECT_NE(doc.configuration().Extensions[9].ExtNo, hidden);
}

TEST_F(DocumentTest, CloseOnlyShowsTheTitleAgain)
{
    startNew();
    // Connected after startNew(), whose own title would otherwise be counted too.
    Recorder<QString> titles(&doc, &Document::titleChanged);
    doc.showTitle();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(std::get<0>(titles.calls[0]), QStringLiteral("Keelwise [Untitled]"));
    EXPECT_TRUE(doc.exists());
    EXPECT_TRUE(doc.isChanged());
}

}  // namespace

// A configuration kept elsewhere (a logbook's) opened as a new document.
class DocumentOpenUntitledTest : public DocumentTest {
protected:
    // Gets the bytes by writing a real file and reading it back, so they have the form a stored
    // configuration has. The document is given the bytes alone and does not learn of stored.hcf.
    QByteArray storedBytes(int extDigits, const QString& shipName)
    {
        return readAll(writeFile(QStringLiteral("stored.hcf"), extDigits, shipName));
    }
};

TEST_F(DocumentOpenUntitledTest, AtStartUpItCreatesAnUntitledChangedDocumentOfItsNumbering)
{
    doc.settings().CommPortNumber = 3;
    Recorder<> created(&doc, &Document::created);
    Recorder<> reloaded(&doc, &Document::reloaded);
    Recorder<QString> names(&doc, &Document::fileNameChanged);

    // The second argument is a label for messages. It becomes neither the name nor the title,
    // which stay "Untitled", and the numbering 0 is taken from the bytes.
    EXPECT_TRUE(doc.openUntitled(storedBytes(0, QStringLiteral("Stored")), QStringLiteral("entry 4")));

    EXPECT_TRUE(ui.questions.empty()) << "nothing to save yet";
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Stored"));
    EXPECT_EQ(doc.configuration().System.ExtDigits, 0);
    EXPECT_EQ(doc.configuration().Extensions[1].Name.text(), QStringLiteral("Bridge"));
    EXPECT_TRUE(doc.exists());
    EXPECT_TRUE(doc.isUntitled());
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(doc.title(), expectedTitle(QStringLiteral("Untitled")));
    EXPECT_EQ(doc.settings().CommPortNumber, 3) << "the port chosen stays";
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(reloaded.size(), 1);
    EXPECT_TRUE(names.isEmpty()) << "no file of that name to remember";
    // Save asks for a name, as for any untitled document.
    ui.saveChoices.push_back(std::nullopt);
    EXPECT_FALSE(doc.fileSave());
    EXPECT_EQ(ui.suggestedSavePaths.size(), 1u);
}

TEST_F(DocumentOpenUntitledTest, TheSaveQuestionComesFirstAndCancelKeepsTheDocument)
{
    const QString named = startNamedAndChanged();
    const QByteArray stored = storedBytes(1, QStringLiteral("Stored"));
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    EXPECT_FALSE(doc.openUntitled(stored, QStringLiteral("entry 4")));
    ASSERT_EQ(ui.questions.size(), 1u);
    // For a named document the question contains the full path, where an untitled one is called
    // 'Untitled'.
    EXPECT_TRUE(ui.questions[0].text.contains(named));
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Edited"));
    EXPECT_EQ(doc.currentFileName(), named);

    // Yes saves the edits first, then the stored one replaces them.
    ui.saveAnswers.push_back(SaveAnswer::Yes);
    EXPECT_TRUE(doc.openUntitled(stored, QStringLiteral("entry 4")));
    // Reading fills in an existing configuration, so a fresh one of the same numbering is made to
    // receive the file.
    Configuration saved = fixtures::newConfiguration(4, 1);
    ASSERT_TRUE(ReadConfigurationFile(saved, named).ok());
    // Proves the order of the steps: had the stored configuration replaced the document before the
    // save, the file would now say "Stored".
    EXPECT_EQ(saved.System.ShipName.text(), QStringLiteral("Edited"));
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Stored"));
    EXPECT_TRUE(doc.isUntitled());
    EXPECT_TRUE(doc.isChanged());
}

TEST_F(DocumentOpenUntitledTest, BytesThatAreNoConfigurationAreNamedAndReplaceNothing)
{
    const QString named = startNamedAndChanged();
    Recorder<> reloaded(&doc, &Document::reloaded);
    ui.saveAnswers.push_back(SaveAnswer::No);
    // No permits the replacement, but the bytes are refused first. The label takes the place of a
    // path in the message, and the name, the edits and their flag stay as they were.
    EXPECT_FALSE(doc.openUntitled(QByteArray(20000, 'x'), QStringLiteral("entry 9")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("entry 9"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(doc.configuration().System.ShipName.text(), QStringLiteral("Edited"));
    EXPECT_EQ(doc.currentFileName(), named);
    EXPECT_TRUE(doc.isChanged());
    // The configuration was not touched, so the windows are not asked to reload.
    EXPECT_TRUE(reloaded.isEmpty());
}
