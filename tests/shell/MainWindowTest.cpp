/*
 * Tests the main window as a whole, from the command line at start-up to the exit. Commands go in
 * through the window's item handlers, its menu and toolbar, or events sent to it, and the scripted
 * dialogs answer in place of a user. The results are read from the document, the editor windows,
 * the title and status texts, and the files written. Answers have to be queued before the command
 * that asks for them, because most commands run to their end within the call. The fixture fails a
 * test that leaves an answer unused.
 */
#include "shell/MainWindow.h"

#include "document/ScriptedDocumentUi.h"
#include "editors/EditorWindow.h"
#include "editors/ExtensionsWindow.h"
#include "file/ConfigFile.h"
#include "model/BuiltinTables.h"
#include "shell/DesktopTest.h"
#include "shell/HelpWindow.h"
#include "shell/StartUp.h"
#include "shell/ToolbarButton.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace keelwise;
using namespace keelwise::testing;
using widgettest::control;
using Button = NewConfigurationAnswer::Button;

namespace {

// Gives these tests their own suite name on the shared fixture.
class MainWindowTest : public DesktopTest {};

}  // namespace

TEST_F(MainWindowTest, StartUpCancelledLeavesAnEmptyWindowWithTheSwitchesRead)
{
    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));
    // Both words are switches and neither is a file, so the start goes on to the New dialog. The
    // switches must be kept although that dialog is cancelled.
    startUp(window, {QStringLiteral("faxgain"), QStringLiteral("andformat")});

    EXPECT_TRUE(document.settings().FaxGainSwitch);
    EXPECT_TRUE(document.settings().AndFormatSwitch);
    EXPECT_EQ(ui.newDialogs, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KeelWISE"));
    EXPECT_EQ(window.statusText(), QStringLiteral("Weclome to KeelWISE, the programming interface of Helmcentral"));
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
    // Save, Save As, Close and Print need a configuration. New and Open, checked next, are the
    // ways to get one and stay enabled.
    for (int i : {2, 3, 4, 6})
        EXPECT_FALSE(control<QAction>(window, "mnuFileItem", i)->isEnabled()) << i;
    EXPECT_TRUE(control<QAction>(window, "mnuFileItem", 0)->isEnabled());
    EXPECT_TRUE(control<QAction>(window, "mnuFileItem", 1)->isEnabled());
    EXPECT_FALSE(control<QMenu>(window, u"mnuEdit"_s)->menuAction()->isEnabled());
    EXPECT_FALSE(control<QMenu>(window, u"mnuView"_s)->menuAction()->isEnabled());
    EXPECT_FALSE(control<QMenu>(window, u"mnuTransfer"_s)->menuAction()->isEnabled());
    EXPECT_TRUE(control<QMenu>(window, u"mnuOptions"_s)->menuAction()->isEnabled());
    EXPECT_TRUE(control<QAction>(window, "mnuOptionsItem", 0)->isEnabled());
    EXPECT_FALSE(control<QAction>(window, u"mnuEditUndo"_s)->isEnabled());
}

TEST_F(MainWindowTest, StartUpWithAFileArgumentOpensItInsteadOfTheNewDialog)
{
    // The capitals in ".HCF" and in "FAXGAIN" below check that neither the file type nor the
    // switch depends on case.
    const QString path = writeConfiguration(QStringLiteral("ship.HCF"), QStringLiteral("Argo"));
    startUp(window, {QStringLiteral("FAXGAIN"), path});

    // No answer was queued for the New dialog, and none must be asked for when a file opens.
    EXPECT_EQ(ui.newDialogs, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Keelwise [") + path + QStringLiteral("]"));
    // Loading a file fills the editors too, and that must not count as a change by the user.
    EXPECT_FALSE(document.isChanged());
    EXPECT_EQ(document.configuration().System.ShipName.text(), QStringLiteral("Argo"));
    ASSERT_NE(window.editor(EditorId::System), nullptr);
    EXPECT_TRUE(control<QAction>(window, "mnuFileItem", 2)->isEnabled());
}

TEST_F(MainWindowTest, TheFileArgumentIsTheFirstThatIsNoSwitchWords)
{
    const QString missing = folder.filePath(QStringLiteral("missing.hcf"));
    EXPECT_EQ(fileArgument({QStringLiteral("andformat"), missing, QStringLiteral("other.hcf")}), missing);
    // One argument may hold several switch words, and a blank one holds none. Both are passed
    // over, so the third argument is the file.
    EXPECT_EQ(fileArgument({QStringLiteral("FaxGain AndFormat"), QStringLiteral(" "), missing}), missing);
    EXPECT_EQ(fileArgument({QStringLiteral("faxgain")}), QString());
    // A relative name comes back as an absolute path, based on the current folder.
    EXPECT_EQ(fileArgument({QStringLiteral("ship.hcf")}), QDir::current().absoluteFilePath(QStringLiteral("ship.hcf")));
}

// A file on the command line that cannot be opened: its message first,
// naming it with the reason, then the New Configuration dialog as without
// a file.
struct UnopenedArgument {
    // A kind that make() knows how to create, or else the path of a device, which make() returns
    // as it is.
    const char* what;
    const char* reason;
};

class StartUpWithAnUnopenedFileTest : public MainWindowTest, public ::testing::WithParamInterface<UnopenedArgument> {
protected:
    QString make(const std::string& what)
    {
        if (what == "missing")
            return folder.filePath(QStringLiteral("missing.hcf"));
        // The folder carries a configuration file's name, so what turns it down is its kind and
        // not its ending.
        if (what == "folder") {
            EXPECT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ship.hcf")));
            return folder.filePath(QStringLiteral("ship.hcf"));
        }
        if (what == "FIFO") {
            const QString fifo = folder.filePath(QStringLiteral("pipe.hcf"));
            // Opening a FIFO to read normally waits for a writer, and none comes here. The start
            // must therefore find out the kind without such an open, or the test would hang.
            EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            return fifo;
        }
        if (what == "damaged") {
            QFile file(folder.filePath(QStringLiteral("notes.hcf")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is written out and closed when the QFile goes out of scope, before startUp
            // reads it.
            file.write("not a configuration at all");
            return file.fileName();
        }
        return QString::fromStdString(what);  // a device
    }
};

TEST_P(StartUpWithAnUnopenedFileTest, SaysWhyThenOffersTheNewDialog)
{
    const QString file = make(GetParam().what);
    // -1 means that the New dialog never appeared, which differs from its appearing with no
    // message before it.
    int messagesBeforeNew = -1;
    // Notes how many messages had been shown at the moment the New dialog came up. That gives the
    // order, which the final counts alone can't show.
    ui.onNewDialog = [&] { messagesBeforeNew = int(ui.messages.size()); };
    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));

    startUp(window, {QStringLiteral("faxgain"), file});

    EXPECT_EQ(messagesBeforeNew, 1) << "the message comes before the New dialog";
    EXPECT_EQ(ui.newDialogs, 1);
    // ASSERT, because the next lines read the first message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QDir::toNativeSeparators(file))) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(ui.messages[0].text.contains(QString::fromLatin1(GetParam().reason)))
        << ui.messages[0].text.toStdString();
    // The switch stood before the bad file and must still take effect.
    EXPECT_TRUE(document.settings().FaxGainSwitch);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KeelWISE"));
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StartUpWithAnUnopenedFileTest,
    ::testing::Values(UnopenedArgument{"missing", "No such file or directory"},
                      UnopenedArgument{"folder", "It is a folder, not a regular file"},
                      UnopenedArgument{"FIFO", "It is a FIFO, not a regular file"},
                      UnopenedArgument{"/dev/null", "It is a character device, not a regular file"},
                      UnopenedArgument{"/dev/zero", "It is a character device, not a regular file"},
                      UnopenedArgument{"damaged", "It is not a keelWISE file"}),
    [](const ::testing::TestParamInfo<UnopenedArgument>& caseInfo) {
        // GoogleTest allows letters, digits and underscores in a parameter name, so the rest is
        // dropped: "/dev/null" becomes "devnull".
        std::string name;
        for (const char c : std::string(caseInfo.param.what))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

TEST_F(MainWindowTest, NewConfigurationCreatesTheEditorsMinimisedAndEnablesTheMenus)
{
    newConfiguration(1, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Keelwise [Untitled]"));
    const Configuration& config = document.configuration();
    EXPECT_EQ(config.System.SlotCount, 1);
    // extDigits 0 selects two-digit numbers, which start at 10. The second New below asks for
    // three digits and starts at 100.
    EXPECT_EQ(config.System.MinExtNo, 10);
    EXPECT_EQ(config.Extensions[1].ExtNo, 10) << "read from the two-digit template";
    ASSERT_NE(extensions(), nullptr);
    EXPECT_TRUE(extensions()->isMinimized());
    // One slot holds eight extensions, so the record bar ends at 8. With four slots it ends at 4 ×
    // 8 = 32 further down.
    EXPECT_EQ(extensions()->recordScrollBar()->maximum(), 8);
    for (int i : {2, 3, 4, 6})
        EXPECT_TRUE(control<QAction>(window, "mnuFileItem", i)->isEnabled()) << i;
    EXPECT_TRUE(control<QMenu>(window, u"mnuEdit"_s)->menuAction()->isEnabled());
    EXPECT_TRUE(control<QMenu>(window, u"mnuView"_s)->menuAction()->isEnabled());
    EXPECT_TRUE(control<QAction>(window, "mnuOptionsItem", 1)->isEnabled());

    // Bringing a window forward from the View menu also restores it from its minimised state.
    window.onViewItem(0);
    EXPECT_FALSE(extensions()->isMinimized());
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), extensions());

    // A second New creates no second set of windows.
    const qsizetype windows = window.mdiArea()->subWindowList().size();
    // A new configuration counts as changed, so the second New asks first. This answer has to be
    // queued here, as newConfiguration queues the New dialog's answer and runs the command at
    // once.
    ui.saveAnswers.push_back(SaveAnswer::No);
    newConfiguration(4, 1);
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(extensions()->recordScrollBar()->maximum(), 32);
    EXPECT_EQ(document.configuration().Extensions[1].ExtNo, 100) << "read from the three-digit template";
    // The lists are filled again for the second configuration. Adding to them without clearing
    // would show more than seven entries.
    EXPECT_EQ(extensionsControl<QComboBox>("comCOS")->count(), 7) << "each list holds its entries once";
}

TEST_F(MainWindowTest, StatusBarShowsTheMessageTable)
{
    struct Case {
        int number;
        const char* text;
    };
    // Numbers outside the table, here 0 and 29, are named as unknown. 5 and 28 lie inside it with
    // an empty text and must clear the status bar without being reported as errors.
    for (const Case c : {Case{29, "UNKNOWN ERROR CODE : 29"}, Case{0, "UNKNOWN ERROR CODE : 0"}, Case{5, ""},
                         Case{28, ""}, Case{4, "Please fill in all fields"},
                         Case{3, "Please enter a valid extension number"}}) {
        window.showStatus(c.number);
        EXPECT_EQ(window.statusText(), QString::fromLatin1(c.text)) << c.number;
    }
}

TEST_F(MainWindowTest, ToolbarButtonReleasedOffItRunsNoCommand)
{
    window.show();
    ToolbarButton* button = control<ToolbarButton>(window, u"imgFileNewButton"_s);
    // Events are sent directly to the button and handled before the call returns, so its picture
    // can be checked straight after each one.
    auto send = [button](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), button->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };
    const QPoint inside(5, 5);
    // 20 pixels beyond the right edge, at the same height.
    const QPoint outside(button->width() + 20, 5);
    // The down picture follows the pointer while the button is held: down inside, up outside, down
    // again on the way back. Letting go outside must then leave it up and run nothing.
    send(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(button->showsDownPicture());
    send(QEvent::MouseMove, outside, Qt::LeftButton);
    EXPECT_FALSE(button->showsDownPicture());
    send(QEvent::MouseMove, inside, Qt::LeftButton);
    EXPECT_TRUE(button->showsDownPicture());
    send(QEvent::MouseMove, outside, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, outside, Qt::NoButton);
    EXPECT_FALSE(button->showsDownPicture());
    EXPECT_EQ(ui.newDialogs, 0);

    // Queued before the release, since it is the release inside the button that runs New and opens
    // the dialog.
    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));
    send(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_FALSE(button->showsDownPicture());
    EXPECT_EQ(ui.newDialogs, 1);
}

TEST_F(MainWindowTest, SaveStoresWhatTheEditorShowsFirst)
{
    newConfiguration();
    window.onViewItem(0);
    // Changes just the box on the screen. The name reaches the file only if Save makes the editor
    // store it first.
    extensionsControl<QLineEdit>("txtName")->setText(QStringLiteral("Radio Room"));
    const QString path = folder.filePath(QStringLiteral("saved.hcf"));
    // The configuration is untitled, so Save asks where to put it.
    ui.saveChoices.push_back(path);
    window.onFileItem(2);
    EXPECT_FALSE(document.isChanged());
    Configuration read;
    // Reading the file again proves that the name was written, not just held in the document.
    ASSERT_TRUE(ReadConfigurationFile(read, path).ok());
    EXPECT_EQ(read.Extensions[1].Name.text(), QStringLiteral("Radio Room"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Keelwise [") + path + QStringLiteral("]"));

    // The file is listed first of the files used last, above "E&xit".
    const QList<QAction*> items = control<QMenu>(window, u"mnuFile"_s)->actions();
    auto* recent = window.findChild<QAction*>(QStringLiteral("mnuRecentFile1"));
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->text().endsWith(path));
    // Together with the next line this places the entry between Print, item 6, and Exit, item 8.
    EXPECT_LT(items.indexOf(recent), items.indexOf(control<QAction>(window, "mnuFileItem", 8)));
    EXPECT_GT(items.indexOf(recent), items.indexOf(control<QAction>(window, "mnuFileItem", 6)));
}

TEST_F(MainWindowTest, RejectedFileKeepsTheNameAndTheConfiguration)
{
    newConfiguration();
    const QString garbage = folder.filePath(QStringLiteral("notes.hcf"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a configuration at all");
    // Closed here so that the text is on the disk before openFile reads it.
    file.close();

    // The save question comes before the file is looked at, so it is asked even for a file that is
    // then refused.
    ui.saveAnswers.push_back(SaveAnswer::No);
    EXPECT_FALSE(window.openFile(garbage));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("It is not a keelWISE file")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Keelwise [Untitled]"));
    // Answering No must not clear the changed mark when nothing replaced the configuration, or a
    // later exit would lose it without asking.
    EXPECT_TRUE(document.isChanged());
}

TEST_F(MainWindowTest, ExitAsksTheSaveQuestionAndCancelKeepsTheProgram)
{
    newConfiguration();
    window.show();
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    window.onFileItem(8);
    EXPECT_TRUE(window.isVisible());

    // A save that fails keeps the program open too, and says why.
    ui.saveAnswers.push_back(SaveAnswer::Yes);
    // The folders in this path don't exist, so the save that Yes asks for can't succeed.
    ui.saveChoices.push_back(folder.filePath(QStringLiteral("no/such/folder/ship.hcf")));
    // Closing the window directly has to go through the same question as the Exit item above.
    window.close();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("KeelWISE"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("ship.hcf")));

    // The configuration is still unsaved after both attempts, so the question comes a third time,
    // and No lets the program end.
    ui.saveAnswers.push_back(SaveAnswer::No);
    window.onFileItem(8);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, EditMenuActsOnTheFocusedTextBox)
{
    newConfiguration();
    (void)showActive();
    window.onViewItem(0);
    QLineEdit* name = extensionsControl<QLineEdit>("txtName");
    name->setText(QStringLiteral("Bridge"));
    // The Edit commands work on the control that has the focus, so the box must have it before
    // they run.
    name->setFocus();
    name->selectAll();
    // Item 2 copies the selection. The box is then emptied, so that the text can come back only
    // through item 3, which pastes it.
    window.onEditItem(2);
    name->clear();
    window.onEditItem(3);
    EXPECT_EQ(name->text(), QStringLiteral("Bridge"));
    name->selectAll();
    // Item 1 removes the selected text, so everything must be selected again after the paste.
    window.onEditItem(1);
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(MainWindowTest, DroppedConfigurationFileIsOpenedThroughTheSaveQuestion)
{
    newConfiguration();
    window.show();
    // The ending in capitals must be accepted for a dropped file too.
    const QString path = writeConfiguration(QStringLiteral("dropped.HCF"), QStringLiteral("Dropped"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // A drop comes in two steps. The window first accepts the file as it enters, and then receives
    // the drop itself.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // The answer may be queued after the drop because the file isn't opened inside that event. The
    // opening, with its save question, runs in processEvents below.
    ui.saveAnswers.push_back(SaveAnswer::No);
    QApplication::processEvents();
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(document.configuration().System.ShipName.text(), QStringLiteral("Dropped"));
    EXPECT_EQ(document.currentFileName(), path);

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("picture.png")))});
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    // Refused beforehand, so an accepted event at the end could only be the window's doing.
    refused.ignore();
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(MainWindowTest, HelpContentsShowsTheHelpAndExitClosesIt)
{
    window.show();
    window.onHelpItem(0);
    ASSERT_NE(window.helpWindow(), nullptr);
    EXPECT_TRUE(window.helpWindow()->isVisible());
    EXPECT_TRUE(window.helpWindow()->hasHelpText());
    EXPECT_TRUE(window.helpWindow()->browser()->toPlainText().contains(QStringLiteral("keelwise-cli")));
    // There is no configuration yet, so Exit asks nothing. It must close the help as well, since a
    // separate window left open would outlive the main one.
    window.onFileItem(8);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.helpWindow()->isVisible());
}

TEST_F(MainWindowTest, SaveQuestionAndCancelledDialogsLeaveTheDocumentAsItWas)
{
    // "&Open..." of the New dialog at start-up, with the open dialog cancelled.
    ui.newAnswers.push_back(buttonAnswer(Button::Open));
    // The cancelled open dialog doesn't lead back to the New dialog: the program stays empty.
    ui.openChoices.push_back(std::nullopt);
    startUp(window, {});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KeelWISE"));
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());

    newConfiguration();
    window.onViewItem(0);
    extensionsControl<QLineEdit>("txtName")->setText(QStringLiteral("Unsaved"));
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    window.onFileItem(0);
    // The two are those of startUp and newConfiguration. The New command just cancelled must not
    // add a third.
    EXPECT_EQ(ui.newDialogs, 2) << "Cancel shows no New dialog";
    EXPECT_TRUE(document.isChanged());
    EXPECT_EQ(extensionsControl<QLineEdit>("txtName")->text(), QStringLiteral("Unsaved"));

    // Yes with the Save As dialog cancelled: nothing written, no New dialog.
    ui.saveAnswers.push_back(SaveAnswer::Yes);
    // Yes on an untitled document needs a file name. Cancelling there counts as cancelling the
    // whole command, not as going on without a save.
    ui.saveChoices.push_back(std::nullopt);
    window.onFileItem(0);
    EXPECT_EQ(ui.newDialogs, 2);
    EXPECT_TRUE(document.isUntitled());
    EXPECT_TRUE(document.isChanged());
    EXPECT_EQ(ui.questions.back().text, QStringLiteral("Save Changes to 'Untitled'"));
}

// The View menu (or its shortcut) brings a window forward with the focus in
// its first control, so that keys work at once: typing goes into the first
// box, the PIN window's page keys turn its pages.
TEST_F(MainWindowTest, AWindowBroughtForwardHasTheFocusInItsFirstControl)
{
    newConfiguration();
    // Focus can't be given in a window that isn't active, so going on without it would say nothing
    // about the editors.
    ASSERT_TRUE(showActive());
    // The System window first: made last, it is the active child, with the
    // focus, while still minimised.
    const std::pair<EditorId, const char*> firsts[] = {{EditorId::System, "optNoSlots1"},
                                                       {EditorId::Extensions, "txtName"},
                                                       {EditorId::TieLines, "txtName"},
                                                       {EditorId::PaLines, "chkEnabled"},
                                                       {EditorId::Pins, "chkActive0"},
                                                       {EditorId::Extensions, "txtName"}};
    for (const auto& [id, first] : firsts) {
        SCOPED_TRACE(first);
        // The View menu's item numbers are the values of EditorId.
        window.onViewItem(int(id));
        EditorWindow* editor = window.editor(id);
        // The focus may arrive after the call, so this waits up to two seconds. The window is
        // checked first because "txtName" exists in more than one editor and the name alone
        // wouldn't tell them apart.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->widget()->isAncestorOf(QApplication::focusWidget()); }, 2000))
            << "focus on " << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                      : QStringLiteral("nothing"));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(first));
    }

    // Back in a window, the focus goes to the control that had it.
    window.onViewItem(int(EditorId::Pins));
    EditorWindow* pins = window.editor(EditorId::Pins);
    // The third box and not the first, so that going to the first control again would fail the
    // test.
    QWidget* active3 = pins->findChild<QWidget*>(QStringLiteral("chkActive2"));
    ASSERT_NE(active3, nullptr);
    active3->setFocus(Qt::TabFocusReason);
    // Leaves the window and returns to it. The editor must remember its own focus in between.
    window.onViewItem(int(EditorId::System));
    window.onViewItem(int(EditorId::Pins));
    EXPECT_TRUE(QTest::qWaitFor([&] { return active3->hasFocus(); }, 2000));
    // The key goes to the focused check box, yet it must turn the window's page: the top row then
    // reads 11.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(pins->findChild<QLabel*>(QStringLiteral("labNo0"))->text(), QStringLiteral("11"));
}
