// Programming from the Transfer menu with the backup into the logbook and
// the read-back, Verify Exchange and the comparisons, against the exchange
// simulator on a pseudo-terminal: what the technician sees (the messages,
// the Differences window and the editor it leads to), what the logbook
// keeps, and what goes over the line.
#include "compare/ConfigurationDiff.h"
#include "compare/DiffText.h"
#include "document/Document.h"
#include "document/ScriptedDocumentUi.h"
#include "editors/ExtensionsWindow.h"
#include "editors/PinsWindow.h"
#include "editors/TieLinesWindow.h"
#include "file/ConfigFile.h"
#include "file/LoadConfiguration.h"
#include "file/ProgramFolder.h"
#include "logbook/Logbook.h"
#include "logbook/LogbookLocation.h"
#include "safety/TransferToEnd.h"
#include "shell/MainWindow.h"
#include "shell/differences/ChangesPreviewDialog.h"
#include "shell/differences/DifferencesWindow.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/ShipToProgram.h"
#include "support/SimulatorProcess.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;
using widgettest::control;
using widgettest::ModalAnswers;

// Positions among the actions named mnuTransferItem, passed to Desktop::trigger() as its index.
constexpr int ProgramItem = 3, ObtainItem = 2;

// Shows nothing and gives up at the first time-out.
class SilentDisplay : public TransferDisplay {
public:
    // With nobody there to answer, Cancel lets the run come to an end when the simulator stays
    // silent.
    TimeoutAnswer askTimeout(const UserMessage&) override { return TimeoutAnswer::Cancel; }
    void showMessage(const UserMessage&) override {}
};

// The simulator's log once the lines of a run that has ended have all
// arrived: it logs each command as it takes it. Reads are "%04" commands,
// writes "%05".
QString settledLog(SimulatorProcess& simulator)
{
    // The text never comes, so this always waits out its 300 ms, and the last lines have time to
    // arrive.
    simulator.waitForStandardError(u"(a line it never writes)"_s, 300);
    // Everything since the simulator was started, not only the last run. Tests that follow more
    // than one run therefore compare counts from before and after.
    return simulator.standardError();
}

// The logbook the program records in (the tests' own: KEELWISE_LOGBOOK).
std::unique_ptr<Logbook> openTestLogbook()
{
    // No path is passed, so the choice is left to the environment variable.
    const LogbookLocationChoice choice = chooseLogbookLocation(QString());
    EXPECT_TRUE(choice.location);
    // The expectation above only records a failure and goes on; the optional must not be read when
    // it is empty.
    if (!choice.location)
        return nullptr;
    Logbook::Opening opening = Logbook::open(*choice.location);
    EXPECT_TRUE(opening.logbook) << opening.failure.toStdString();
    // The move has to be written out: a member of a local object is not moved by itself on return,
    // and a unique_ptr cannot be copied.
    return std::move(opening.logbook);
}

// Turns the bytes kept in a logbook entry back into a configuration. The settings read along with
// them are thrown away, and bytes that do not load fail the test.
Configuration stored(const StoredConfiguration& bytes)
{
    Configuration config;
    ProgramSettings settings;
    EXPECT_TRUE(loadConfigurationBytes(config, settings, bytes.bytes, u"entry"_s, programFolder()).ok());
    return config;
}

// One running program with the ship's configuration open, as the program
// starts (backup and read-back on).
struct Desktop {
    // Unlike the desktop of the other menu tests, this one leaves the backup and read-back
    // settings alone.
    Desktop(const Configuration& ship, const QString& device)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(document.newConfiguration(4, 1));
        // Replaces the new, empty configuration as a whole.
        document.configuration() = ship;
        document.settings().CommPortDevice = device;
        document.setChanged(false);
        // The editors were not told of that assignment. U makes them take over the ship's records,
        // so they do not go on holding the empty ones.
        window.sendToAllEditors(QStringLiteral("U"));
    }

    // Without an index the name is that of a single action; with one it picks an entry of an
    // action array, as in trigger("mnuTransferItem", ProgramItem).
    void trigger(const char* name, int index = -1)
    {
        QAction* action = index < 0 ? control<QAction>(window, QString::fromLatin1(name))
                                    : control<QAction>(window, name, index);
        ASSERT_NE(action, nullptr) << name;
        // Triggering a disabled action does nothing and says nothing, so a test expecting no
        // messages could pass without a run.
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    testing::ScriptedDocumentUi ui;
    Document document{ui};
    MainWindow window{document};
};

class SafeTransferMenuTest : public fixtures::ShipToProgram {
protected:
    void SetUp() override
    {
        // The base class comes first, as it prepares the ship that the tests build on.
        ShipToProgram::SetUp();
        book = openTestLogbook();
        ASSERT_TRUE(book);
        // The logbook may already hold entries from earlier tests; they are counted here so that
        // newEntries() can leave them out.
        entriesBefore = book->entries().size();
    }
    // The entries the program added since the test began, newest first.
    std::vector<LogEntry> newEntries() const
    {
        std::vector<LogEntry> all = book->entries();
        // The older entries are at the end of the list, so shortening it by their number leaves
        // the new ones: with 5 before and 7 now, the first 2 remain. This holds as long as no
        // entry is removed during a test.
        all.resize(all.size() - entriesBefore);
        return all;
    }

    ModalAnswers answers;
    std::unique_ptr<Logbook> book;
    std::size_t entriesBefore = 0;
};

// A double-click as the window system delivers it: the second press comes
// as a press and a double-click (QTest's double-click leaves out that
// press, which an item view needs).
void doubleClick(QWidget* widget, QPoint at)
{
    // The first click of the pair, press and release.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    const QPointF global = widget->mapToGlobal(QPointF(at));
    // Built by hand with both the widget's own position and the one on the screen, which a mouse
    // event carries side by side.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    // Delivered at once, so whatever the double-click opens is there before the release is sent.
    QApplication::sendEvent(widget, &twice);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// The records and fields a list shows, as "record|field|a|b" lines.
QStringList listedLines(const QTreeWidget& shown)
{
    QStringList lines;
    const QTreeWidget* list = &shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* record = list->topLevelItem(i);
        // A record's heading stands on a line of its own, followed by one line per field that
        // repeats it. A record with one differing field therefore gives two lines.
        lines << record->text(0);
        for (int f = 0; f < record->childCount(); ++f) {
            const QTreeWidgetItem* field = record->child(f);
            lines << record->text(0) + u'|' + field->text(0) + u'|' + field->text(1) + u'|' + field->text(2);
        }
    }
    return lines;
}
QStringList listedLines(const DifferencesWindow& window)
{
    return listedLines(*window.list());
}

// The same lines from the core's comparison.
QStringList expectedLines(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB)
{
    QStringList lines;
    for (const RecordDifference& record : diff.records) {
        const QString heading = recordHeading(record, nameA, nameB);
        // Built in the same form as listedLines(), so one comparison of two lists checks headings,
        // fields, both values and the order.
        lines << heading;
        for (const FieldDifference& field : record.fields)
            lines << heading + u'|' + field.name + u'|' + field.shownA + u'|' + field.shownB;
    }
    return lines;
}

TEST_F(SafeTransferMenuTest, ProgrammingBacksUpIntoTheLogbookThenVerifies)
{
    Configuration before = config;
    // Only the exchange has this name; the ship has "Galley". This tells the backup and the sent
    // configuration apart in the entry.
    before.Extensions[2].Name.setText(u"Old galley"_s);
    // The simulator starts with the older configuration in its memory and logs the commands it
    // takes, which the last checks need.
    SimulatorProcess simulator({u"--memory"_s, memoryFile(before), u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(config, simulator.device());
    answers.answer(u"OK"_s);

    desktop.trigger("mnuTransferItem", ProgramItem);

    ASSERT_EQ(answers.seen().size(), 1u) << answers.texts().join(u'|').toStdString();
    const QString said = answers.seen()[0].text;
    // Captures the number of records, because the logbook entry has to give the same one.
    const QRegularExpressionMatch verified =
        QRegularExpression(u"^The exchange was programmed and verified: (\\d+) records match\\.$"_s).match(said);
    ASSERT_TRUE(verified.hasMatch()) << said.toStdString();
    EXPECT_EQ(answers.seen()[0].icon, QMessageBox::Information);

    // One entry, with the backup and what was sent.
    const std::vector<LogEntry> entries = newEntries();
    ASSERT_EQ(entries.size(), 1u);
    // Fetched again by its id, as a reader of the logbook would open one entry.
    const std::optional<LogEntry> entry = book->entry(entries[0].id);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->operation, LogOperation::Program);
    EXPECT_EQ(entry->outcome, LogOutcome::Ok);
    EXPECT_TRUE(entry->programmed);
    EXPECT_EQ(entry->verify, u"verified: %1 records match"_s.arg(verified.captured(1)));
    EXPECT_EQ(entry->message, said);
    // Both are optional and are read in the next lines, so they must be present.
    ASSERT_TRUE(entry->before && entry->sent);
    EXPECT_EQ(stored(*entry->before).Extensions[2].Name.text(), u"Old galley"_s);
    EXPECT_EQ(stored(*entry->sent).Extensions[2].Name.text(), u"Galley"_s);

    // Over the line: reads, then the writes, then reads again.
    const QString log = settledLog(simulator);
    const qsizetype firstWrite = log.indexOf(u"< %05"_s);
    // indexOf() gives -1 for text that is missing, and -1 would pass as earlier than anything.
    // Each search is therefore checked for a hit before its position is used.
    ASSERT_GE(firstWrite, 0);
    EXPECT_GE(log.indexOf(u"< %04"_s), 0);
    EXPECT_LT(log.indexOf(u"< %04"_s), firstWrite);
    // The last read comes after the last write, so the read-back saw the finished state.
    EXPECT_GT(log.lastIndexOf(u"< %04"_s), log.lastIndexOf(u"< %05"_s));
}

// Someone changes the exchange between the writes and the read-back: the
// Differences window names the record, and Return on its line brings up
// the editor there.
TEST_F(SafeTransferMenuTest, AReadBackThatDiffersShowsTheDifferencesAndLeadsToTheRecord)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(config, simulator.device());
    Configuration changed = config;
    changed.Extensions[3].Name.setText(u"Bridge"_s);
    bool programmed = false;
    bool planted = false;
    // The signal comes for every part of the programming: an obtain for the backup, the writes,
    // then an obtain for the read-back. The slot is called directly, so the read-back waits until
    // it is done.
    QObject::connect(&desktop.window, &MainWindow::transferStarting, &desktop.window,
                     [&](TransferOperation operation) {
                         // Remembers that the writes have begun, which tells the second obtain
                         // from the one for the backup.
                         if (operation == TransferOperation::ProgramAll)
                             programmed = true;
                         if (operation != TransferOperation::Obtain || !programmed || planted)
                             return;
                         // Set before the other run, so the change is made once only.
                         planted = true;
                         SilentDisplay display;
                         TransferToEnd other(display, PortChoice::ofDevice(simulator.device()));
                         // Sends the extensions with number 3 renamed, as another program on the
                         // same line would.
                         EXPECT_EQ(other.run(changed, TransferOperation::ExtensionsOnly), TransferEnd::Completed);
                     });

    desktop.trigger("mnuTransferItem", ProgramItem);

    EXPECT_TRUE(planted);
    // Differences are shown in their window, not in a message box; no answer was queued for one.
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
    DifferencesWindow* differences = desktop.window.differencesWindow();
    ASSERT_NE(differences, nullptr);
    EXPECT_TRUE(differences->isVisible());
    EXPECT_EQ(desktop.window.mdiArea()->activeSubWindow(), differences);
    EXPECT_EQ(differences->windowTitle(), u"Differences"_s);
    // The sent configuration is the left side and the exchange the right, in the order the two
    // names are given.
    EXPECT_EQ(listedLines(*differences),
              expectedLines(compareConfigurations(config, changed), u"sent"_s, u"exchange"_s));
    EXPECT_TRUE(differences->headingLabel()->text().contains(u"compared with the exchange on "_s));
    const std::vector<LogEntry> entries = newEntries();
    ASSERT_EQ(entries.size(), 1u);
    // Writing succeeded, yet the entry does not count as Ok, because the read-back did not match.
    EXPECT_EQ(entries[0].outcome, LogOutcome::Differences);
    widgettest::saveScreenshot(*differences, u"frmDifferences"_s);
    widgettest::saveScreenshot(desktop.window, u"frmKEEL-differences"_s);

    // Return on the record's field line: its editor, at that record.
    QTreeWidget* list = differences->list();
    ASSERT_GE(list->topLevelItemCount(), 1);
    // Both levels are checked before the child is used as the current line; child(0) would be null
    // for a record without fields.
    ASSERT_GE(list->topLevelItem(0)->childCount(), 1);
    list->setCurrentItem(list->topLevelItem(0)->child(0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    auto* extensions = qobject_cast<ExtensionsWindow*>(desktop.window.editor(EditorId::Extensions));
    ASSERT_NE(extensions, nullptr);
    EXPECT_EQ(desktop.window.mdiArea()->activeSubWindow(), extensions);
    // Record 3 is the one renamed during the run. The line chosen is a field, so the jump works
    // from there and not only from the heading.
    EXPECT_EQ(extensions->currentIndex(), 3);
}

TEST_F(SafeTransferMenuTest, VerifyExchangeSaysVerifiedOrShowsTheDifferences)
{
    // Starts without a device; each block sets that of its own simulator, because the first
    // simulator ends with its block.
    Desktop desktop(config, QString());
    {
        // The exchange holds what the open configuration would send.
        SimulatorProcess simulator({u"--memory"_s, memoryFile(config), u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        desktop.document.settings().CommPortDevice = simulator.device();
        answers.answer(u"OK"_s);
        desktop.trigger("mnuTransferVerify");
        ASSERT_EQ(answers.seen().size(), 1u) << answers.texts().join(u'|').toStdString();
        EXPECT_TRUE(QRegularExpression(u"^The exchange was verified: \\d+ records match\\.$"_s)
                        .match(answers.seen()[0].text)
                        .hasMatch())
            << answers.seen()[0].text.toStdString();
        EXPECT_FALSE(settledLog(simulator).contains(u"< %05"_s));  // nothing written
        // The window is made only when there is something to show, so after a match there is none
        // at all.
        EXPECT_EQ(desktop.window.differencesWindow(), nullptr);
    }
    answers.clearSeen();
    {
        Configuration onBoard = config;
        // One PIN differs on the exchange's side, so the list starts with the heading of that
        // record.
        onBoard.Pins[3].PinCode = 1357;
        SimulatorProcess simulator({u"--memory"_s, memoryFile(onBoard)});
        ASSERT_TRUE(simulator.ready());
        desktop.document.settings().CommPortDevice = simulator.device();
        desktop.trigger("mnuTransferVerify");
        EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
        DifferencesWindow* differences = desktop.window.differencesWindow();
        ASSERT_NE(differences, nullptr);
        EXPECT_TRUE(differences->isVisible());
        const QStringList lines = listedLines(*differences);
        ASSERT_FALSE(lines.isEmpty());
        // The first line is a bare heading; the field and its two values come after it.
        EXPECT_EQ(lines.first(), recordLabel(RecordKind::Pin, 3));
    }
    const std::vector<LogEntry> entries = newEntries();
    // Newest first: entry 0 is the run that found the PIN, entry 1 the one before it that matched.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].operation, LogOperation::Verify);
    EXPECT_EQ(entries[0].outcome, LogOutcome::Differences);
    EXPECT_EQ(entries[1].outcome, LogOutcome::Ok);
}

// One window for every comparison: brought forward with the new findings.
TEST_F(SafeTransferMenuTest, CompareWithAFileThenWithTheExchangeInTheSameWindow)
{
    Configuration other = config;
    // Changes two kinds of record, so the line to double-click has to be found among others.
    other.TieLines[2].Name.setText(u"Shore"_s);
    other.Extensions[4].Name.setText(u"Engine"_s);
    const QString otherPath = path("other.hcf");
    ASSERT_TRUE(WriteConfigurationFile(other, otherPath).ok());
    Desktop desktop(config, QString());

    // The answer to the dialog that asks for the file to compare with.
    desktop.ui.openChoices.push_back(otherPath);
    desktop.trigger("mnuFileCompare");
    DifferencesWindow* differences = desktop.window.differencesWindow();
    ASSERT_NE(differences, nullptr);
    EXPECT_TRUE(differences->isVisible());
    // The open configuration was never saved and is called Untitled; the file appears in the
    // columns by its bare name, while the heading gives its full path.
    EXPECT_EQ(listedLines(*differences),
              expectedLines(compareConfigurations(config, other), u"Untitled"_s, u"other.hcf"_s));
    EXPECT_TRUE(differences->headingLabel()->text().contains(otherPath));
    // Column 0 has the names, 1 the open configuration and 2 the file, the same columns
    // listedLines() reads.
    EXPECT_EQ(differences->list()->headerItem()->text(2), u"other.hcf"_s);
    widgettest::saveScreenshot(*differences, u"frmDifferences-file"_s);

    // Double-click on the extension's line: the Extensions window there.
    QTreeWidget* list = differences->list();
    QTreeWidgetItem* extensionLine = nullptr;
    // Looked up by its label and not by position, as the tie line is in the list too.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == recordLabel(RecordKind::Extension, 4))
            extensionLine = list->topLevelItem(i);
    }
    ASSERT_NE(extensionLine, nullptr);
    // The click needs a place on the screen, and lines have a reliable one only once the list has
    // been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    list->scrollToItem(extensionLine);
    const QRect line = list->visualItemRect(extensionLine);
    // A point outside the visible part would click on nothing, and the failure would then seem to
    // be in the jump to the editor.
    ASSERT_TRUE(list->viewport()->rect().contains(line.center())) << line.y() << " " << list->viewport()->height();
    doubleClick(list->viewport(), line.center());
    auto* extensions = qobject_cast<ExtensionsWindow*>(desktop.window.editor(EditorId::Extensions));
    EXPECT_EQ(desktop.window.mdiArea()->activeSubWindow(), extensions);
    EXPECT_EQ(extensions->currentIndex(), 4);

    Configuration onBoard = config;
    // A new change based on the ship's own configuration: the shore line and the engine room from
    // the file play no part in it.
    onBoard.Extensions[1].Name.setText(u"Radio"_s);
    SimulatorProcess simulator({u"--memory"_s, memoryFile(onBoard), u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    desktop.document.settings().CommPortDevice = simulator.device();
    desktop.trigger("mnuTransferCompare");
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
    // The same object as before. Its first line is now extension 1, so the file's findings were
    // replaced and not added to.
    EXPECT_EQ(desktop.window.differencesWindow(), differences);
    EXPECT_EQ(desktop.window.mdiArea()->activeSubWindow(), differences);
    const QStringList lines = listedLines(*differences);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), recordLabel(RecordKind::Extension, 1));
    EXPECT_TRUE(differences->headingLabel()->text().contains(u"the exchange on "_s));
    // Comparing with the exchange only reads from it.
    EXPECT_FALSE(settledLog(simulator).contains(u"< %05"_s));
    const std::vector<LogEntry> entries = newEntries();
    ASSERT_EQ(entries.size(), 1u);  // the file comparison talks to no exchange
    EXPECT_EQ(entries[0].operation, LogOperation::Diff);
    EXPECT_EQ(entries[0].outcome, LogOutcome::Differences);
}

// Switched off in the options window: the programming run alone.
TEST_F(SafeTransferMenuTest, TheOptionsSwitchTheBackupAndTheReadBackOff)
{
    SimulatorProcess simulator({u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(config, simulator.device());
    bool shownOn = false;
    answers.onWindow(u"Keelwise Options"_s, [&shownOn](QWidget* dialog) {
        auto* readBack = dialog->findChild<QCheckBox*>(u"chkReadBack"_s);
        auto* backup = dialog->findChild<QCheckBox*>(u"chkBackup"_s);
        ASSERT_TRUE(readBack && backup);
        // Read before the clicks below, which turn both off.
        shownOn = readBack->isChecked() && backup->isChecked();
        widgettest::saveScreenshot(*dialog, u"frmKWOptions-safety"_s);
        QTest::mouseClick(readBack, Qt::LeftButton);
        QTest::mouseClick(backup, Qt::LeftButton);
        // OK closes the window, and only then can the settings checked after the trigger have
        // changed.
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
    });
    desktop.trigger("mnuOptionsItem", 0);
    EXPECT_TRUE(shownOn);
    EXPECT_FALSE(desktop.document.settings().VerifyAfterProgramming);
    EXPECT_FALSE(desktop.document.settings().BackupBeforeProgramming);

    desktop.trigger("mnuTransferItem", ProgramItem);

    EXPECT_EQ(answers.seen().size(), 1u);  // the options window only
    const QString log = settledLog(simulator);
    EXPECT_TRUE(log.contains(u"< %05"_s));
    // The exchange received writes and not a single read, so neither the backup nor the read-back
    // took place.
    EXPECT_FALSE(log.contains(u"< %04"_s)) << log.toStdString();
    const std::vector<LogEntry> entries = newEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, LogOutcome::Ok);
    // The entry shows the same: no configuration from before and no result of a verification, only
    // what was sent.
    EXPECT_FALSE(entries[0].before);
    EXPECT_TRUE(entries[0].sent);
    EXPECT_TRUE(entries[0].verify.isEmpty());
}

// No backup, nothing sent: the exchange does not answer the backup's read,
// or the logbook that would keep it cannot be opened.
TEST_F(SafeTransferMenuTest, WithoutItsBackupNothingIsSent)
{
    {
        // The first command gets no reply. As the backup comes first, that command belongs to its
        // read.
        SimulatorProcess simulator({u"--fault"_s, u"silent=1"_s, u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        Desktop desktop(config, simulator.device());
        answers.answer(u"Cancel"_s);  // the time-out question
        // For the message that the programming was given up, which follows once the time-out
        // question has been cancelled.
        answers.answer(u"OK"_s);
        desktop.trigger("mnuTransferItem", ProgramItem);
        ASSERT_EQ(answers.seen().size(), 2u) << answers.texts().join(u'|').toStdString();
        EXPECT_TRUE(answers.seen()[1].text.contains(u"no backup was taken"_s)) << answers.seen()[1].text.toStdString();
        EXPECT_TRUE(answers.seen()[1].text.contains(u"Nothing was sent."_s));
        EXPECT_FALSE(settledLog(simulator).contains(u"< %05"_s));
        const std::vector<LogEntry> entries = newEntries();
        ASSERT_EQ(entries.size(), 1u);
        // The attempt is recorded as failed although nothing reached the exchange.
        EXPECT_EQ(entries[0].outcome, LogOutcome::Failed);
    }
    answers.clearSeen();
    {
        // A logbook in a "folder" that is a file.
        const QString blocker = path("blocker");
        // Opening it for writing creates the file; a path that goes on below it can then be
        // neither opened nor created.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The value for the tests' own logbook, put back once both runs are over.
        const QByteArray kept = qgetenv("KEELWISE_LOGBOOK");
        const QString unusable = blocker + u"/logbook.sqlite"_s;
        qputenv("KEELWISE_LOGBOOK", QFile::encodeName(unusable));
        // This simulator answers normally, so only the logbook can stand in the way of the
        // programming.
        SimulatorProcess simulator({u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        Desktop desktop(config, simulator.device());
        answers.answer(u"OK"_s);
        desktop.trigger("mnuTransferItem", ProgramItem);
        // An obtain goes on without its entry, after saying so.
        answers.answer(u"OK"_s);
        desktop.trigger("mnuTransferItem", ObtainItem);
        // Put back before the fatal check that follows: if that one fails, the function returns at
        // once, and later tests would be left with the unusable path.
        qputenv("KEELWISE_LOGBOOK", kept);

        // One message from each run, in order: the programming refuses to go on, the obtain only
        // reports.
        ASSERT_EQ(answers.seen().size(), 2u) << answers.texts().join(u'|').toStdString();
        EXPECT_TRUE(answers.seen()[0].text.contains(unusable)) << answers.seen()[0].text.toStdString();
        EXPECT_TRUE(answers.seen()[0].text.endsWith(u"Nothing was sent."_s));
        EXPECT_TRUE(answers.seen()[1].text.contains(unusable));
        const QString log = settledLog(simulator);
        EXPECT_FALSE(log.contains(u"< %05"_s));
        EXPECT_TRUE(log.contains(u"< %04"_s));  // the obtain
    }
    // Still the one entry from the first block: neither run with the unusable path wrote to the
    // tests' logbook.
    EXPECT_EQ(newEntries().size(), 1u);
}

// Closing the program while the backup is read stops the run there: no
// write, no message after the close question, and the program closes.
TEST_F(SafeTransferMenuTest, ClosingDuringTheBackupSendsNothingAndCloses)
{
    // The delay makes the backup's read last well past the 300 ms after which the window is
    // closed.
    SimulatorProcess simulator({u"--fault"_s, u"delay=20"_s, u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(config, simulator.device());
    answers.answer(u"Yes"_s);
    // Keeps the first operation announced and no later one. Obtain shows that the programming had
    // begun with its backup.
    std::optional<TransferOperation> runningWhenAsked;
    QObject::connect(&desktop.window, &MainWindow::transferStarting, &desktop.window,
                     [&](TransferOperation operation) {
                         if (!runningWhenAsked)
                             runningWhenAsked = operation;
                     });
    // Fires inside the trigger below, which returns only when the run is over.
    QTimer::singleShot(300, &desktop.window, [&] { desktop.window.close(); });

    desktop.trigger("mnuTransferItem", ProgramItem);

    EXPECT_EQ(runningWhenAsked, TransferOperation::Obtain);
    // The close question is the only message: the run that was stopped does not report its missing
    // backup as well.
    ASSERT_EQ(answers.seen().size(), 1u) << answers.texts().join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.window.isVisible(); }, 2000));
    EXPECT_FALSE(settledLog(simulator).contains(u"< %05"_s));
    const std::vector<LogEntry> entries = newEntries();
    ASSERT_EQ(entries.size(), 1u);
    // Stopping on request is told apart from the failed backup of the test above, which is
    // recorded as Failed.
    EXPECT_EQ(entries[0].outcome, LogOutcome::Cancelled);
}

// Program Changes Only: the read, the preview of what would be written
// (and of any change made on board), and nothing written before the
// technician's Write.
class ChangesOnlyMenuTest : public SafeTransferMenuTest {
protected:
    // The ship programmed in full through the menu: the logbook's baseline.
    void programInFull(Desktop& desktop)
    {
        answers.answer(u"OK"_s);
        desktop.trigger("mnuTransferItem", ProgramItem);
        // Expects that nothing has been seen before, so it has to be called at the start of a
        // test.
        ASSERT_EQ(answers.seen().size(), 1u);
        ASSERT_TRUE(answers.seen()[0].text.startsWith(u"The exchange was programmed and verified"_s));
        // The tests count their messages from the preview on.
        answers.clearSeen();
    }
    // What the preview showed, and the button pressed.
    struct Preview {
        QStringList changes;
        QStringList drift;
        bool driftShown = false;
        QString warning;
    };
    // `button` an object name, or a key: "Escape", "Return".
    void answerPreview(Preview& seen, const char* button)
    {
        // Only prepares the answer; the handler runs when a later trigger opens the preview. It
        // writes through a reference, so the Preview must live until then.
        answers.onWindow(u"Program Changes Only"_s, [&seen, button](QWidget* dialog) {
            auto* preview = qobject_cast<ChangesPreviewDialog*>(dialog);
            ASSERT_NE(preview, nullptr);
            // Copied as text, because the dialog and its lists are only looked at while it is
            // open.
            seen.changes = listedLines(*preview->changesList());
            seen.drift = listedLines(*preview->driftList());
            // A widget in a closed window counts as not visible, so this is read before the button
            // is pressed.
            seen.driftShown = preview->driftList()->isVisible();
            seen.warning = preview->driftWarning()->text();
            widgettest::saveScreenshot(*preview, seen.driftShown ? u"frmChangesPreview-drift"_s
                                                                 : u"frmChangesPreview"_s);
            const QString answer = QString::fromLatin1(button);
            if (answer == u"Escape"_s || answer == u"Return"_s) {
                // Sent where a real key would go, to the widget with the focus, or to the dialog
                // if none has it. This way Return tries out the dialog's own default.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                                answer == u"Escape"_s ? Qt::Key_Escape : Qt::Key_Return);
                return;
            }
            // Any other text is the object name of a button, such as cmdWrite.
            QTest::mouseClick(dialog->findChild<QPushButton*>(answer), Qt::LeftButton);
        });
    }
    void edit(Desktop& desktop, int extension, const QString& name)
    {
        desktop.document.configuration().Extensions[std::size_t(extension)].Name.setText(name);
        // The name was put straight into the document; U brings it into the editors as well.
        desktop.window.sendToAllEditors(QStringLiteral("U"));
    }
};

TEST_F(ChangesOnlyMenuTest, ThePreviewListsTheChangesCancelWritesNothingWriteWritesThem)
{
    config.System.ShipName.setText(u"MV Preview"_s);
    SimulatorProcess simulator({u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(config, simulator.device());
    programInFull(desktop);
    // A copy and not a reference, since the edit that follows changes the document's
    // configuration.
    const Configuration programmed = desktop.document.configuration();
    edit(desktop, 7, u"Chart room"_s);
    const ConfigurationDiff expected = compareConfigurations(programmed, desktop.document.configuration());
    // The full programming has already left writes in the log, so the checks below look at how
    // many are added.
    const qsizetype writesBefore = settledLog(simulator).count(u"< %05"_s);

    Preview cancelled;
    answerPreview(cancelled, "Escape");
    desktop.trigger("mnuTransferChangesOnly");
    EXPECT_EQ(answers.seen().size(), 1u) << answers.texts().join(u'|').toStdString();  // the preview only
    // The left column is what the exchange holds now, the right what would be written over it.
    EXPECT_EQ(cancelled.changes, expectedLines(expected, u"exchange (old)"_s, u"new"_s));
    EXPECT_FALSE(cancelled.driftShown);
    EXPECT_EQ(settledLog(simulator).count(u"< %05"_s), writesBefore);

    answers.clearSeen();
    Preview written;
    answerPreview(written, "cmdWrite");
    answers.answer(u"OK"_s);
    desktop.trigger("mnuTransferChangesOnly");
    ASSERT_EQ(answers.seen().size(), 2u) << answers.texts().join(u'|').toStdString();
    // The cancelled preview changed nothing, so the second one lists the same.
    EXPECT_EQ(written.changes, cancelled.changes);
    EXPECT_TRUE(answers.seen()[1].text.startsWith(u"The exchange was programmed and verified: "_s));
    EXPECT_EQ(settledLog(simulator).count(u"< %05"_s), writesBefore + 1);  // extension 7 alone

    const std::vector<LogEntry> entries = newEntries();
    // Newest first: the changes written, the preview that was cancelled, and the full programming.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].operation, LogOperation::ChangesOnly);
    EXPECT_EQ(entries[0].outcome, LogOutcome::Ok);
    // The entry names exactly the records that went over the line, here one.
    EXPECT_EQ(entries[0].recordsWritten, QStringList{recordLabel(RecordKind::Extension, 7)});
    EXPECT_TRUE(entries[0].before);
    EXPECT_EQ(entries[1].operation, LogOperation::ChangesOnly);
    // A cancelled preview is recorded too, since the exchange was read for it.
    EXPECT_EQ(entries[1].outcome, LogOutcome::Cancelled);
}

TEST_F(ChangesOnlyMenuTest, AChangeMadeOnBoardIsShownWithAWarning)
{
    config.System.ShipName.setText(u"MV Drift"_s);
    SimulatorProcess simulator({u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(config, simulator.device());
    programInFull(desktop);
    // Someone on board renames extension 12.
    Configuration onBoard = desktop.document.configuration();
    onBoard.Extensions[12].Name.setText(u"Someone's"_s);
    {
        // A separate run past the main window, so the program's logbook knows nothing of the
        // change. The block ends it before the menu uses the device again.
        SilentDisplay display;
        TransferToEnd other(display, PortChoice::ofDevice(simulator.device()));
        ASSERT_EQ(other.run(onBoard, TransferOperation::ExtensionsOnly), TransferEnd::Completed);
    }
    // Worked out before the edit, while the document still equals what was last programmed;
    // afterwards extension 7 would count as drift as well.
    const ConfigurationDiff drift = compareConfigurations(desktop.document.configuration(), onBoard);
    edit(desktop, 7, u"Chart room"_s);
    // Counted after the change on board, whose writes are in the same log.
    const qsizetype writesBefore = settledLog(simulator).count(u"< %05"_s);

    Preview seen;
    answerPreview(seen, "Return");  // with changes made on board, Return is Cancel
    desktop.trigger("mnuTransferChangesOnly");

    EXPECT_TRUE(seen.driftShown);
    EXPECT_TRUE(seen.warning.contains(u"Warning:"_s)) << seen.warning.toStdString();
    EXPECT_TRUE(seen.warning.contains(u"changed on board"_s));
    // Drift compares two states of the exchange, the last programmed and the present one, so the
    // edit of extension 7 is not in this list.
    EXPECT_EQ(seen.drift, expectedLines(drift, u"last programmed"_s, u"exchange now"_s));
    // Writing would put the file's extension 12 back over the change.
    ASSERT_EQ(seen.changes.count(), 4);
    // Two records with one changed name each give four lines: headings at 0 and 2, their fields at
    // 1 and 3.
    EXPECT_EQ(seen.changes[0], recordLabel(RecordKind::Extension, 7));
    EXPECT_EQ(seen.changes[2], recordLabel(RecordKind::Extension, 12));
    EXPECT_EQ(settledLog(simulator).count(u"< %05"_s), writesBefore);
    const std::vector<LogEntry> entries = newEntries();
    ASSERT_FALSE(entries.empty());
    // Nothing was written here either, but the entry says Drift and not Cancelled as it does
    // without a change made on board.
    EXPECT_EQ(entries[0].outcome, LogOutcome::Drift);
}

}  // namespace
}  // namespace keelwise
