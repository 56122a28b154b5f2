// The Transfer menu of the main window against the exchange simulator on a
// pseudo-terminal, used as a technician uses it: edit in the windows, check,
// program, read back into a fresh configuration, send one section, reset.
#include "document/Document.h"
#include "document/QuitQuestions.h"
#include "document/ScriptedDocumentUi.h"
#include "editors/ExtensionsWindow.h"
#include "editors/PinsWindow.h"
#include "editors/TieLinesWindow.h"
#include "file/ConfigFile.h"
#include "link/LinkMessages.h"
#include "link/TransferOperation.h"
#include "model/BuiltinTables.h"
#include "shell/EditorCommandCounter.h"
#include "shell/MainWindow.h"
#include "shell/errors/ErrorsSubWindow.h"
#include "shell/transfer/TransferWindow.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/Ser2netProcess.h"
#include "support/SimulatorProcess.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;
using widgettest::control;
using widgettest::ModalAnswers;

// Transfer menu items.
constexpr int CheckItem = 0, ObtainItem = 2, ProgramItem = 3, ResetToFactoryItem = 6;
// Counts within mnuTransferSpecialItem, the Special submenu's own array, not within
// mnuTransferItem like the numbers above.
constexpr int TieLinesOnlyItem = 1;

// One running program: its document, main window and a new configuration.
struct Desktop {
    // Without a device the desktop serves the tests that never get as far as the line, such as
    // those of the check.
    explicit Desktop(int slotCount = 4, int extDigits = 1, const QString& device = QString())
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(document.newConfiguration(slotCount, extDigits));
        // The device chosen in the options window.
        document.settings().CommPortDevice = device;
        // The programming runs alone, without the backup before them and
        // the read-back after them (SafeTransferMenuTest has those).
        document.settings().BackupBeforeProgramming = false;
        // Without the read-back a successful programming also shows no message, so tests using
        // this desktop can expect answers.seen() to stay empty.
        document.settings().VerifyAfterProgramming = false;
        // As if just saved: an obtain asks no save question.
        document.setChanged(false);
    }

    // Gives null when the window under that id is not a W, so a caller that asks for the wrong
    // type finds out at its first check.
    template <typename W>
    W* editor(EditorId id) const
    {
        return qobject_cast<W*>(window.editor(id));
    }

    // Types into a box as the user does: focus, select all, keys, leave.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        // Keys typed over a selection replace it; without this the text would be added to what the
        // box holds.
        box->selectAll();
        QTest::keyClicks(box, text);
        // Tab takes the focus out of the box, so the edit is finished as it is when a user moves
        // on to the next field.
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets anything queued by the focus change run before the caller looks at the windows or
        // the document.
        QCoreApplication::processEvents();
    }

    // The order matters: the document takes ui and the window takes the document, so each must
    // exist before the next and outlive it.
    testing::ScriptedDocumentUi ui;
    Document document{ui};
    MainWindow window{document};
};

// The operation of the transfer window the main window shows; Idle when it
// shows none.
TransferOperation shownTransferOperation(const MainWindow& window)
{
    // Looks among the window's children. A transfer window may exist and be idle, or not exist at
    // all; both come back as Idle.
    const auto* transfer = window.findChild<TransferWindow*>();
    return transfer ? transfer->operation() : TransferOperation::Idle;
}

// The answers belong to the fixture, not to a desktop, so what was seen adds up over all desktops
// of one test until clearSeen() is called.
class MenuTransferTest : public ::testing::Test {
protected:
    ModalAnswers answers;
};

// The edits a technician makes in three windows before programming.
void editThroughTheWindows(Desktop& desktop)
{
    auto* ties = desktop.editor<TieLinesWindow>(EditorId::TieLines);
    auto* pins = desktop.editor<PinsWindow>(EditorId::Pins);
    auto* exts = desktop.editor<ExtensionsWindow>(EditorId::Extensions);
    // A failed assertion here leaves this function only; the calling test goes on and fails at its
    // own checks.
    ASSERT_TRUE(ties && pins && exts);
    // Each editor is brought up before its boxes are used, so that type() can give them the focus
    // and take it away again.
    desktop.window.showEditor(EditorId::TieLines);
    desktop.type(control<QLineEdit>(*ties, QStringLiteral("txtName")), QStringLiteral("Shore line"));
    desktop.window.showEditor(EditorId::Pins);
    // The PIN boxes count from 0 and the records from 1: box 0 edits Pins[1], which is where the
    // tests look for "Captain" and 4321.
    QTest::mouseClick(control<QCheckBox>(*pins, "chkActive", 0), Qt::LeftButton);
    desktop.type(control<QLineEdit>(*pins, "txtName", 0), QStringLiteral("Captain"));
    desktop.type(control<QLineEdit>(*pins, "txtPIN", 0), QStringLiteral("4321"));
    desktop.window.showEditor(EditorId::Extensions);
    desktop.type(control<QLineEdit>(*exts, QStringLiteral("txtName")), QStringLiteral("Bridge"));
}

TEST_F(MenuTransferTest, ProgramThenObtainIntoAFreshConfigurationGivesTheSameRecords)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    // Declared outside the block so that it outlives the programming desktop and can be compared
    // with what the second one reads.
    Configuration sent;
    {
        Desktop programmer(4, 1, simulator.device());
        // As the program starts: a backup before, the read-back after.
        programmer.document.settings() = ProgramSettings{};
        // The line above replaced all settings, including the device the constructor had set, so
        // it is given again.
        programmer.document.settings().CommPortDevice = simulator.device();
        editThroughTheWindows(programmer);
        answers.answer(QStringLiteral("OK"));
        // The trigger returns when the whole run is over: backup, writes, read-back and the
        // message, which takes the answer queued above.
        control<QAction>(programmer.window, "mnuTransferItem", ProgramItem)->trigger();
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_TRUE(answers.seen()[0].text.startsWith(u"The exchange was programmed and verified: "_s))
            << answers.texts().join(u'|').toStdString();
        // Forgets the success message, so that the check for an empty list after the obtain speaks
        // for the reader alone.
        answers.clearSeen();
        EXPECT_EQ(shownTransferOperation(programmer.window), TransferOperation::Idle);
        sent = programmer.document.configuration();
        // Makes sure the typed text reached the document; otherwise two equally empty
        // configurations would compare as equal further down.
        EXPECT_EQ(sent.TieLines[1].Name.text(), u"Shore line"_s);
        EXPECT_EQ(sent.Pins[1].PinCode, 4321);
        EXPECT_EQ(sent.Extensions[1].Name.text(), u"Bridge"_s);
    }

    // A fresh program with a small two-digit configuration reads it back.
    Desktop reader(1, 0, simulator.device());
    // The reader starts with 1 slot and 0 digits, so the 4 and 1 expected below can only have come
    // over the line.
    control<QAction>(reader.window, "mnuTransferItem", ObtainItem)->trigger();
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
    const Configuration& received = reader.document.configuration();
    EXPECT_EQ(received.System.SlotCount, 4);
    EXPECT_EQ(received.System.ExtDigits, 1);
    EXPECT_EQ(received.System.MinExtNo, sent.System.MinExtNo);
    EXPECT_EQ(received.System.MaxExtNo, sent.System.MaxExtNo);
    // Records are numbered from 1 to the maximum inclusive, which is why the loops start at 1 and
    // leave element 0 out.
    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        EXPECT_EQ(received.Extensions[std::size_t(n)].ExtNo, sent.Extensions[std::size_t(n)].ExtNo) << n;
        EXPECT_EQ(received.Extensions[std::size_t(n)].Name, sent.Extensions[std::size_t(n)].Name) << n;
    }
    for (int n = 1; n <= Configuration::MaxTieLines; ++n)
        EXPECT_EQ(received.TieLines[std::size_t(n)].Name, sent.TieLines[std::size_t(n)].Name) << n;
    for (int n = 1; n <= Configuration::PinCount; ++n)
        EXPECT_EQ(received.Pins[std::size_t(n)].Name, sent.Pins[std::size_t(n)].Name) << n;
    EXPECT_TRUE(isOn(received.Pins[1].Enabled));
    EXPECT_EQ(received.Pins[1].PinCode, 4321);
    // Obtained records are in no file yet, so the document must count as changed.
    EXPECT_TRUE(reader.document.isChanged());

    // Every window shows what came, without being asked.
    auto* ties = reader.editor<TieLinesWindow>(EditorId::TieLines);
    auto* pins = reader.editor<PinsWindow>(EditorId::Pins);
    EXPECT_EQ(control<QLineEdit>(*ties, QStringLiteral("txtName"))->text(), u"Shore line"_s);
    EXPECT_EQ(ties->recordScrollBar()->maximum(), 8);
    EXPECT_EQ(control<QLineEdit>(*pins, "txtPIN", 0)->text(), u"4321"_s);
    auto* readExtensions = reader.editor<ExtensionsWindow>(EditorId::Extensions);
    EXPECT_EQ(control<QLineEdit>(*readExtensions, QStringLiteral("txtName"))->text(), u"Bridge"_s);
    reader.window.showEditor(EditorId::TieLines);
    widgettest::saveScreenshot(reader.window, QStringLiteral("frmKEEL-after-obtain"));
}

TEST_F(MenuTransferTest, ProgramAndSpecialAreRefusedWhileTheCheckFindsErrors)
{
    Desktop desktop;
    Configuration& config = desktop.document.configuration();
    // Gives equipment 5 the number of equipment 2. The error list then names the later of the two,
    // number 5.
    config.Extensions[5].ExtNo = config.Extensions[2].ExtNo;
    // The record was changed directly in the document, so the window is told with U to take it
    // over.
    desktop.editor<ExtensionsWindow>(EditorId::Extensions)->sendCommand(QStringLiteral("U"));

    // One answer is expected from this and every special entry alike: the check runs first, finds
    // the duplicate and no transfer begins.
    control<QAction>(desktop.window, "mnuTransferItem", ProgramItem)->trigger();
    for (QAction* special : control<QMenu>(desktop.window, u"mnuTransferSpecial"_s)->actions())
        special->trigger();

    // No transfer window: the only place a message could come from.
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
    EXPECT_EQ(shownTransferOperation(desktop.window), TransferOperation::Idle);
    ErrorsSubWindow* errors = desktop.window.errorsWindow();
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    // The list must be the active window, not merely open behind an editor.
    EXPECT_EQ(desktop.window.mdiArea()->activeSubWindow(), errors);
    EXPECT_TRUE(errors->errors()->text().contains(QStringLiteral("Duplicate Extension No '%1' (Equipment No 5)")
                                                      .arg(config.Extensions[2].ExtNo)));
    widgettest::saveScreenshot(desktop.window, QStringLiteral("frmKEEL-errors"));
}

TEST_F(MenuTransferTest, CheckShowsTheListAndALineBringsUpItsRecord)
{
    Desktop desktop;
    auto* exts = desktop.editor<ExtensionsWindow>(EditorId::Extensions);
    Configuration& config = desktop.document.configuration();
    config.TieLines[2].FaxExt = 0;

    control<QAction>(desktop.window, "mnuTransferItem", CheckItem)->trigger();
    ErrorsSubWindow* errors = desktop.window.errorsWindow();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->errors()->text().split(u'\n'),
              (QStringList{u"Start of Error Checking"_s, u"Fax (0) does not exist (Tie Line Equip. No 2)"_s,
                           u"End of Error Checking"_s}));
    // Checking alone is not an edit: with nothing to correct, the document stays as saved.
    EXPECT_FALSE(desktop.document.isChanged());

    auto* box = errors->findChild<QPlainTextEdit*>(QStringLiteral("txtErrors"));
    ASSERT_NE(box, nullptr);
    // Blocks count from 0, so block 1 is the fax line between the start and end lines.
    // cursorRect() gives its place in viewport coordinates.
    const QRect line = box->cursorRect(QTextCursor(box->document()->findBlockByNumber(1)));
    // A text box receives its mouse events on the viewport. Ten pixels in from the line's left
    // edge lands on the text itself.
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 10, line.center().y()));
    auto* ties = desktop.editor<TieLinesWindow>(EditorId::TieLines);
    EXPECT_EQ(ties->currentIndex(), 2);
    EXPECT_EQ(desktop.window.mdiArea()->activeSubWindow(), ties);
    EXPECT_EQ(control<QLineEdit>(*ties, QStringLiteral("txtFax"))->text(), u"0"_s);
    // Only the window the finding belongs to moves; the Extensions window stays at its first
    // record.
    EXPECT_EQ(exts->currentIndex(), 1);

    // Fixed, the check says so.
    config.TieLines[2].FaxExt = config.Extensions[1].ExtNo;
    ties->sendCommand(QStringLiteral("U"));
    control<QAction>(desktop.window, "mnuTransferItem", CheckItem)->trigger();
    // Without findings the text is this one line, with no start and end lines. The same window is
    // filled again, so the pointer from the first check still holds.
    EXPECT_EQ(errors->errors()->text(), u"No errors found"_s);
}

TEST_F(MenuTransferTest, TheCheckCorrectionsShowInTheWindowsAndStay)
{
    Desktop desktop;
    Configuration& config = desktop.document.configuration();
    // Only this extension gets the class, so the check has one number to put into the tie line.
    config.Extensions[3].ClassOfService = 3;  // the night bell
    auto* ties = desktop.editor<TieLinesWindow>(EditorId::TieLines);
    desktop.window.showEditor(EditorId::TieLines);
    auto* ext1 = control<QLineEdit>(*ties, QStringLiteral("txtExt1"));
    QTest::mouseClick(control<QCheckBox>(*ties, "chkFeature", TieNightBellForExt1), Qt::LeftButton);
    // The box must not show the night bell's number already, or the comparison after the check
    // would prove nothing.
    ASSERT_NE(ext1->text(), QString::number(config.Extensions[3].ExtNo));

    control<QAction>(desktop.window, "mnuTransferItem", CheckItem)->trigger();
    // The check writes its correction into the record itself; the next line makes sure the open
    // window follows.
    EXPECT_EQ(config.TieLines[1].IncomingExt1, config.Extensions[3].ExtNo);
    EXPECT_EQ(ext1->text(), QString::number(config.Extensions[3].ExtNo));
    // Storing the window again keeps the correction.
    ties->sendCommand(QStringLiteral("S"));
    // Had the window kept the old number, the S just sent would have written it back over the
    // correction.
    EXPECT_EQ(config.TieLines[1].IncomingExt1, config.Extensions[3].ExtNo);
}

TEST_F(MenuTransferTest, OneSectionOnlyAndAFactoryReset)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    {
        Desktop programmer(4, 1, simulator.device());
        editThroughTheWindows(programmer);
        // Sends the tie lines although names were also typed for a PIN and an extension; the
        // reader below tells which of them arrived.
        control<QAction>(programmer.window, "mnuTransferSpecialItem", TieLinesOnlyItem)->trigger();
        EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
    }
    {
        Desktop reader(4, 1, simulator.device());
        control<QAction>(reader.window, "mnuTransferItem", ObtainItem)->trigger();
        const Configuration& received = reader.document.configuration();
        EXPECT_EQ(received.TieLines[1].Name.text(), u"Shore line"_s);
        // Only the tie lines went: the exchange kept its own extensions and PINs.
        EXPECT_EQ(received.Extensions[1].Name.text(), u""_s);
        EXPECT_EQ(received.Pins[1].Name.text(), u""_s);

        control<QAction>(reader.window, "mnuTransferItem", ResetToFactoryItem)->trigger();
        // What came is unsaved: the obtain asks first.
        reader.ui.saveAnswers.push_back(SaveAnswer::No);
        control<QAction>(reader.window, "mnuTransferItem", ObtainItem)->trigger();
        // One question in all: the first obtain found the document unchanged and asked nothing,
        // the second found the records it had brought.
        EXPECT_EQ(reader.ui.questions.size(), 1u);
        // The name is empty again in the exchange after the reset, and the obtain has replaced
        // "Shore line" in the document and in the window.
        EXPECT_EQ(reader.document.configuration().TieLines[1].Name.text(), u""_s);
        EXPECT_EQ(control<QLineEdit>(*reader.editor<TieLinesWindow>(EditorId::TieLines), QStringLiteral("txtName"))
                      ->text(),
                  u""_s);
    }
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
}

TEST_F(MenuTransferTest, TimeOutQuestionAnsweredRetryThenCancel)
{
    // The version request and its resend are lost.
    SimulatorProcess simulator({u"--fault"_s, u"silent=1"_s, u"--fault"_s, u"silent=2"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(4, 1, simulator.device());
    // One answer for each lost request: the first time-out is answered with Retry, the resend is
    // lost too, and Cancel then ends the run.
    answers.answer(QStringLiteral("Retry"));
    answers.answer(QStringLiteral("Cancel"));

    control<QAction>(desktop.window, "mnuTransferItem", ProgramItem)->trigger();

    ASSERT_EQ(answers.seen().size(), 2u);
    for (const auto& seen : answers.seen()) {
        EXPECT_EQ(seen.text, notRespondingMessage().text);
        // The order of the buttons is checked along with their names.
        EXPECT_EQ(seen.buttons, (QStringList{u"Retry"_s, u"Cancel"_s}));
    }
    EXPECT_EQ(shownTransferOperation(desktop.window), TransferOperation::Idle);
}

TEST_F(MenuTransferTest, VersionMismatchIsReported)
{
    SimulatorProcess simulator({u"--version"_s, u"00"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(4, 1, simulator.device());
    answers.answer(QStringLiteral("OK"));
    control<QAction>(desktop.window, "mnuTransferItem", ProgramItem)->trigger();
    ASSERT_EQ(answers.seen().size(), 1u);
    // Compared with the message function itself, so the wording is kept in one place.
    EXPECT_EQ(answers.seen()[0].text, newEpromMessage().text);
    EXPECT_EQ(answers.seen()[0].title, newEpromMessage().title);
}

TEST_F(MenuTransferTest, ClosingTheProgramDuringARunAsksThenStopsItAndCloses)
{
    // The delay slows the simulator down so that the run is still going when the timer below
    // fires.
    SimulatorProcess simulator({u"--fault"_s, u"delay=20"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(4, 1, simulator.device());
    answers.answer(QStringLiteral("Yes"));
    bool runningWhenAsked = false;
    // Set before the trigger, which does not return until the run has ended; the timer fires in
    // the event loop that runs meanwhile. With the window as context it cannot fire after the
    // window is gone.
    QTimer::singleShot(300, &desktop.window, [&] {
        // Noted before close(), because the Yes to its question stops the run and the operation
        // goes back to Idle.
        runningWhenAsked = shownTransferOperation(desktop.window) == TransferOperation::ProgramAll;
        desktop.window.close();
    });

    control<QAction>(desktop.window, "mnuTransferItem", ProgramItem)->trigger();

    EXPECT_TRUE(runningWhenAsked);
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, stopTransferToQuitQuestion().text);
    EXPECT_EQ(shownTransferOperation(desktop.window), TransferOperation::Idle);
    // The window need not be hidden yet when the trigger returns, so up to two seconds are allowed
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.window.isVisible(); }, 2000));
}

// Whether an obtain brought records is what the run decoded, not whether the
// configuration looks different afterwards: reading back exactly what was
// programmed still brings records that are in no file yet.
TEST_F(MenuTransferTest, ReadingBackWhatWasProgrammedCountsAsReceived)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    QTemporaryDir folder;
    Desktop desktop(4, 1, simulator.device());
    // The shown extension out of service, without features: the window
    // stores a feature that is on as -1 and the line brings it back as 1.
    desktop.document.configuration().Extensions[1].ClassOfService = ClassDisabled;
    desktop.document.configuration().Extensions[1].Features = {};
    desktop.editor<ExtensionsWindow>(EditorId::Extensions)->sendCommand(QStringLiteral("U"));
    control<QAction>(desktop.window, "mnuTransferItem", ProgramItem)->trigger();
    // Read back once and saved: the document now holds the exchange's
    // records as they come over the line.
    control<QAction>(desktop.window, "mnuTransferItem", ObtainItem)->trigger();
    desktop.ui.saveChoices.push_back(folder.filePath(QStringLiteral("ship.hcf")));
    // Saves the document; the path comes from the save choice pushed just before.
    desktop.window.onFileItem(3);
    // A precondition for the rest: if the document were still changed here, the check at the end
    // would hold even without the second obtain.
    ASSERT_FALSE(desktop.document.isChanged());
    // The configuration in its file form, so that one comparison covers everything that would be
    // saved.
    const QByteArray programmed = configurationBytes(desktop.document.configuration());

    // Created only now, so the commands of the programming and of the first obtain are not
    // counted.
    testing::EditorCommandCounter commands(desktop.window);
    control<QAction>(desktop.window, "mnuTransferItem", ObtainItem)->trigger();
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
    EXPECT_TRUE(desktop.ui.questions.empty());
    // This and the next check belong together: not one byte differs, and yet the document counts
    // as changed.
    EXPECT_EQ(configurationBytes(desktop.document.configuration()), programmed);
    EXPECT_TRUE(desktop.document.isChanged());
    EXPECT_TRUE(commands.each(1, 1));
}

// An obtain asked about unsaved changes stores what the windows show once,
// saves it, and reloads once; what came decides the changed flag.
struct ObtainCase {
    // Also becomes the last part of the test's name.
    const char* name;
    QStringList simulatorArguments;
    bool cancelInTheTieLines;  // else the time-out question is answered Cancel
    // The changed flag expected after the obtain. The document has just been saved by the Yes, so
    // only received records can set it again.
    bool received;
};

// GoogleTest finds this by the type's namespace and prints the name in failure messages instead of
// the bytes of the struct.
void PrintTo(const ObtainCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only the parameter interface is added, since MenuTransferTest is a Test already; TestWithParam
// would bring in a second Test base.
class ObtainEndTest : public MenuTransferTest, public ::testing::WithParamInterface<ObtainCase> {};

TEST_P(ObtainEndTest, StoresOnceReloadsOnceAndCountsWhatCame)
{
    const ObtainCase c = GetParam();
    SimulatorProcess simulator(c.simulatorArguments);
    ASSERT_TRUE(simulator.ready());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("ship.hcf"));
    Desktop desktop(4, 1, simulator.device());
    desktop.ui.saveChoices.push_back(file);
    // Saving once gives the document its file. Marked changed after that, it makes the obtain ask,
    // and the Yes has a file to save to.
    desktop.window.onFileItem(3);
    desktop.document.setChanged(true);

    bool cancelled = false;
    QTimer watch;
    if (c.cancelInTheTieLines) {
        // Looks every 5 ms during the run, often enough to meet the tie lines section while the
        // simulator's delay holds it open.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            // The cast gives null for a message box or when no modal window is open, so only a
            // transfer window is looked at.
            auto* transfer = qobject_cast<TransferWindow*>(QApplication::activeModalWidget());
            if (!cancelled && transfer && transfer->sectionLabel()->text() == QStringLiteral("Ties")) {
                // Set before the click, so that later ticks do not press the button a second time.
                cancelled = true;
                QTest::mouseClick(transfer->cancelButton(), Qt::LeftButton);
            }
        });
        watch.start();
    } else {
        answers.answer(QStringLiteral("Cancel"));
    }
    testing::EditorCommandCounter commands(desktop.window);
    desktop.ui.saveAnswers.push_back(SaveAnswer::Yes);
    control<QAction>(desktop.window, "mnuTransferItem", ObtainItem)->trigger();

    // In the one case this shows that the run was stopped in the tie lines, in the other that
    // nobody pressed the button.
    EXPECT_EQ(cancelled, c.cancelInTheTieLines);
    EXPECT_EQ(desktop.ui.questions.size(), 1u);
    EXPECT_TRUE(desktop.ui.allAnswersUsed());
    EXPECT_TRUE(commands.each(1, 1));
    // A run cancelled part of the way has still brought records and leaves the document changed;
    // one whose first request was lost leaves it as saved.
    EXPECT_EQ(desktop.document.isChanged(), c.received);
    EXPECT_EQ(shownTransferOperation(desktop.window), TransferOperation::Idle);
}

// The last argument names each case after its struct, as in Ends/ObtainEndTest with NothingCame at
// the end. GoogleTest wants such names unique, of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ends, ObtainEndTest,
    ::testing::Values(ObtainCase{"NothingCame", {u"--fault"_s, u"silent=1"_s}, false, false},
                      ObtainCase{"CancelledInTheTieLines", {u"--fault"_s, u"delay=20"_s}, true, true}),
    [](const ::testing::TestParamInfo<ObtainCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace keelwise

namespace keelwise {
namespace {

// The device box takes a serial server's address: the Transfer menu runs
// over it as over the cable, and a server that is not there is named in
// the message.
TEST_F(MenuTransferTest, TheDeviceBoxTakesASerialServersAddress)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    // Stands between the network and the simulator's pseudo-terminal, so the simulator must be
    // started first and stay up longer.
    fixtures::Ser2netProcess server(simulator.device(), fixtures::Ser2netProcess::Accepter::Rfc2217);
    // Where the server cannot be run the test is skipped with the reason, not failed.
    if (!server.ready())
        GTEST_SKIP() << server.skipReason().toStdString();
    Configuration sent;
    {
        Desktop programmer(4, 1, server.url());
        editThroughTheWindows(programmer);
        control<QAction>(programmer.window, "mnuTransferItem", ProgramItem)->trigger();
        EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
        sent = programmer.document.configuration();
    }
    {
        // Starts as another size of configuration, so the names expected below cannot be left over
        // from the programming desktop.
        Desktop reader(1, 0, server.url());
        control<QAction>(reader.window, "mnuTransferItem", ObtainItem)->trigger();
        EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(u'|').toStdString();
        EXPECT_EQ(reader.document.configuration().Extensions[1].Name.text(), u"Bridge"_s);
        EXPECT_EQ(reader.document.configuration().TieLines[1].Name, sent.TieLines[1].Name);
    }
    // The simulator keeps running; only the way to it is gone. The address stays the same and is
    // now refused.
    server.stop();
    {
        Desktop reader(1, 0, server.url());
        answers.answer(u"OK"_s);
        control<QAction>(reader.window, "mnuTransferItem", ObtainItem)->trigger();
        ASSERT_EQ(answers.seen().size(), 1u);
        // The message gives the address as typed and after it the host and port tried.
        EXPECT_TRUE(answers.seen()[0].text.contains(server.url() + u" (host 127.0.0.1 port "_s))
            << answers.texts().join(u'|').toStdString();
        EXPECT_TRUE(answers.seen()[0].text.contains(u"was refused. Nothing was sent."_s));
        // The failed obtain has left the reader's new configuration alone.
        EXPECT_EQ(reader.document.configuration().Extensions[1].Name.text(), u""_s);
    }
}

// A reply that comes late, as over a slow network line: with the
// options' time-out longer than its delay, no time-out question is asked.
TEST_F(MenuTransferTest, TheOptionsReplyTimeOutWaitsForASlowReply)
{
    struct Case {
        const char* name;
        int timeoutMs;
        bool asked;
    };
    // The reply is 2500 ms late: a time-out of 2000 ms ends before it and asks, one of 4000 ms
    // outlasts it and does not.
    for (const Case c : {Case{"the default", 2000, true}, Case{"longer", 4000, false}}) {
        // Adds the case's name to any failure inside the loop.
        SCOPED_TRACE(c.name);
        // The answer to the second command comes 2.5 s late.
        SimulatorProcess simulator({u"--fault"_s, u"late=2:2500"_s});
        ASSERT_TRUE(simulator.ready());
        Desktop desktop(4, 1, simulator.device());
        // The handler refers to c, which is fine because the options window opens and closes
        // within this round of the loop.
        answers.onWindow(u"Keelwise Options"_s, [&c](QWidget* dialog) {
            auto* box = control<QSpinBox>(*dialog, u"spnReplyTimeout"_s);
            // Also pins down the value the box starts with, which the first case sets again
            // unchanged.
            EXPECT_EQ(box->value(), 2000);
            box->setValue(c.timeoutMs);
            QTest::mouseClick(control<QPushButton>(*dialog, u"cmdOK"_s), Qt::LeftButton);
        });
        control<QAction>(desktop.window, "mnuOptionsItem", 0)->trigger();
        EXPECT_EQ(desktop.document.settings().ReplyTimeoutMs, c.timeoutMs);
        // Takes the options window off the list, leaving only what the obtain shows.
        answers.clearSeen();
        // Queued in both cases; with the longer time-out no question should come to use it.
        answers.answer(QStringLiteral("Cancel"));
        control<QAction>(desktop.window, "mnuTransferItem", ObtainItem)->trigger();
        bool asked = false;
        // Searches for the time-out question by its text instead of counting, so another message
        // could not be taken for it.
        for (const auto& seen : answers.seen())
            asked = asked || seen.text == notRespondingMessage().text;
        EXPECT_EQ(asked, c.asked) << answers.texts().join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace keelwise
