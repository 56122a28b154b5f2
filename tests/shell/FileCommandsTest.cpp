// The File commands keep the editor windows and the configuration in step:
// each command makes every editor store what it shows once, before anything
// is asked or written, and reload once when the configuration was replaced.
#include "shell/MainWindow.h"

#include "shell/DesktopTest.h"
#include "shell/EditorCommandCounter.h"
#include "shell/ToolbarButton.h"
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;
using namespace keelwise;
using namespace keelwise::testing;
using widgettest::control;
using Button = NewConfigurationAnswer::Button;

namespace {

// Adds the two starting points of the File commands, untitled and named. Both go through the
// window's own commands with scripted answers, so that the editors exist as they would in use.
class FileCommandsTest : public DesktopTest {
public:
    QString filePath(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // An untitled configuration with its editor windows.
    void startUntitled()
    {
        newConfiguration();
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_NE(window.editor(EditorId::System), nullptr);
    }
    // A configuration saved as "ship.hcf".
    void startNamed()
    {
        startUntitled();
        // The path is queued before item 3, Save As, runs, because the command takes it from the
        // script while it is running. The document then has a file, and a later Save needs no
        // dialog.
        ui.saveChoices.push_back(filePath("ship.hcf"));
        window.onFileItem(3);
        ASSERT_FALSE(document.isUntitled());
    }
    // Another configuration file, for the open commands.
    QString otherFile() { return writeConfiguration(QStringLiteral("other.hcf"), QStringLiteral("Other")); }
};

// One File command with the number of "S" and "U" commands that each editor should receive from
// it.
struct CommandCase {
    const char* name;
    bool named;  // the document has a file (else it is untitled)
    // Queues the dialogs' answers and runs the command.
    std::function<void(FileCommandsTest&, ScriptedDocumentUi&, MainWindow&)> run;
    int stores;
    int reloads;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test. TestWithParam
// would bring in a second Test base.
class FileCommandCountTest : public FileCommandsTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(FileCommandCountTest, EachEditorStoresAndReloadsOnce)
{
    const CommandCase c = GetParam();
    if (c.named)
        startNamed();
    else
        startUntitled();
    // startNamed has just saved, so without this the named cases would have no changes and the
    // commands would not ask the save question whose answers they queue.
    document.setChanged(true);
    // The window has to be visible first, or the Exit case could not tell that it was closed.
    window.show();
    // Created after the set-up, so that commands sent while the editors were being made are not
    // counted.
    EditorCommandCounter commands(window);
    c.run(*this, ui, window);
    EXPECT_TRUE(commands.each(c.stores, c.reloads));
}

// The two numbers that end a case are stores and reloads: 1, 0 where the configuration stays, and
// 1, 1 where the editors must show new contents. A case queues its answers before it runs the
// command. TearDown expects them all to be used, so the queue also states which dialogs have to
// appear. CheckConfiguration asks nothing, but still stores once and reloads once.
INSTANTIATE_TEST_SUITE_P(
    Commands, FileCommandCountTest,
    ::testing::Values(
        CommandCase{"Save", true, [](auto&, auto&, MainWindow& w) { w.onFileItem(2); }, 1, 0},
        CommandCase{"SaveButton", true,
                    [](auto&, auto&, MainWindow& w) { control<ToolbarButton>(w, u"imgFileSaveButton"_s)->click(); },
                    1, 0},
        CommandCase{"SaveUntitledAsksForAName", false,
                    [](FileCommandsTest& test, ScriptedDocumentUi& ui, MainWindow& w) {
                        // An untitled document has no path to write to, so Save asks for one as
                        // Save As does.
                        ui.saveChoices.push_back(test.filePath("new.hcf"));
                        w.onFileItem(2);
                    },
                    1, 0},
        CommandCase{"SaveAs", true,
                    [](FileCommandsTest& test, ScriptedDocumentUi& ui, MainWindow& w) {
                        ui.saveChoices.push_back(test.filePath("copy.hcf"));
                        w.onFileItem(3);
                    },
                    1, 0},
        CommandCase{"SaveAsCancelled", true,
                    [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                        // An empty optional is a cancelled file dialog. The store is still
                        // expected, since it comes before the dialog.
                        ui.saveChoices.push_back(std::nullopt);
                        w.onFileItem(3);
                    },
                    1, 0},
        CommandCase{"OpenAnsweredNo", true,
                    [](FileCommandsTest& test, ScriptedDocumentUi& ui, MainWindow& w) {
                        // otherFile writes its file from a separate Configuration, so preparing it
                        // sends nothing to the editors being counted.
                        ui.saveAnswers.push_back(SaveAnswer::No);
                        ui.openChoices.push_back(test.otherFile());
                        w.onFileItem(1);
                    },
                    1, 1},
        CommandCase{"OpenAnsweredYesSavesFirst", true,
                    [](FileCommandsTest& test, ScriptedDocumentUi& ui, MainWindow& w) {
                        // Yes needs no save path, because the document is named. The save inside
                        // the command must not make the editors store again: the count stays at 1.
                        ui.saveAnswers.push_back(SaveAnswer::Yes);
                        ui.openChoices.push_back(test.otherFile());
                        w.onFileItem(1);
                    },
                    1, 1},
        CommandCase{"OpenButtonWithTheDialogCancelled", true,
                    [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                        // The save question comes before the open dialog, so it is answered even
                        // though nothing is opened in the end.
                        ui.saveAnswers.push_back(SaveAnswer::No);
                        ui.openChoices.push_back(std::nullopt);
                        control<ToolbarButton>(w, u"imgFileOpenButton"_s)->click();
                    },
                    1, 0},
        CommandCase{"OpenKnownPath", true,
                    [](FileCommandsTest& test, ScriptedDocumentUi& ui, MainWindow& w) {
                        // openFile already has its path. The save question is the one dialog left
                        // to answer.
                        ui.saveAnswers.push_back(SaveAnswer::No);
                        w.openFile(test.otherFile());
                    },
                    1, 1},
        CommandCase{"NewAnsweredYesSavesFirst", true,
                    [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                        ui.saveAnswers.push_back(SaveAnswer::Yes);
                        ui.newAnswers.push_back(okAnswer(2, 1));
                        w.onFileItem(0);
                    },
                    1, 1},
        CommandCase{"NewButtonAnsweredNo", false,
                    [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                        // With No the untitled document isn't written, so no save path is queued
                        // either.
                        ui.saveAnswers.push_back(SaveAnswer::No);
                        ui.newAnswers.push_back(okAnswer(2, 1));
                        control<ToolbarButton>(w, u"imgFileNewButton"_s)->click();
                    },
                    1, 1},
        CommandCase{"NewAnsweredCancel", true,
                    [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                        // No answer for the New dialog is queued: Cancel at the save question ends
                        // the command before that dialog.
                        ui.saveAnswers.push_back(SaveAnswer::Cancel);
                        w.onFileItem(0);
                    },
                    1, 0},
        CommandCase{"NewDialogsOpenButton", true,
                    [](FileCommandsTest& test, ScriptedDocumentUi& ui, MainWindow& w) {
                        ui.saveAnswers.push_back(SaveAnswer::No);
                        // Open in the New dialog leads on to the open dialog. Three answers are
                        // used, one from each queue.
                        ui.newAnswers.push_back(buttonAnswer(Button::Open));
                        ui.openChoices.push_back(test.otherFile());
                        w.onFileItem(0);
                    },
                    1, 1},
        CommandCase{"Close", true, [](auto&, auto&, MainWindow& w) { w.onFileItem(4); }, 1, 0},
        CommandCase{"Print", true,
                    [](auto&, auto&, MainWindow& w) {
                        // The print dialog is a real one, not part of the scripted document
                        // dialogs, so it is answered by its window title. The handler must be in
                        // place before item 6 runs, as that call blocks until the dialog is
                        // closed.
                        widgettest::ModalAnswers answers;
                        bool shown = false;
                        answers.onWindow(QStringLiteral("Print"), [&](QWidget* dialog) {
                            shown = true;
                            if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
                                cancel->click();
                        });
                        w.onFileItem(6);
                        // Without this the case would also pass if no dialog came up at all.
                        EXPECT_TRUE(shown);
                    },
                    1, 0},
        CommandCase{"ExitAnsweredYesSavesFirst", true,
                    [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                        ui.saveAnswers.push_back(SaveAnswer::Yes);
                        w.onFileItem(8);
                        EXPECT_FALSE(w.isVisible());
                    },
                    1, 0},
        CommandCase{"CheckConfiguration", true, [](auto&, auto&, MainWindow& w) { w.onTransferItem(0); }, 1, 1}),
    [](const ::testing::TestParamInfo<CommandCase>& caseInfo) { return std::string(caseInfo.param.name); });

// What is typed into a box that has not been left yet counts: it goes into
// the configuration before the save question, so Yes writes it.
struct TypedCase {
    const char* name;
    std::function<void(FileCommandsTest&, ScriptedDocumentUi&, MainWindow&)> run;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the same half-typed entry through each command that can lead to the save question.
class HalfTypedEntryTest : public FileCommandsTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(HalfTypedEntryTest, IsSavedByTheSaveQuestionsYes)
{
    startNamed();
    (void)showActive();
    // View item 0 brings the extensions window forward, so that its boxes can take the focus.
    window.onViewItem(0);
    QLineEdit* name = extensionsControl<QLineEdit>("txtName");
    name->setFocus(Qt::MouseFocusReason);
    // With the whole name selected the typing replaces it, so the box holds exactly "Galley".
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Galley"));
    // The keys alone must mark the document as changed, for startNamed had just saved it. No save
    // question would come otherwise.
    ASSERT_TRUE(document.isChanged());

    ui.saveAnswers.push_back(SaveAnswer::Yes);
    // The focus is still in the box here. The command itself has to fetch the text, as nothing has
    // made the box finish its entry.
    GetParam().run(*this, ui, window);
    ASSERT_EQ(ui.questions.size(), 1u);
    // Read back from the disk, because the document in memory could hold the name without its
    // having been written before the question's Yes took effect.
    Configuration written;
    ASSERT_TRUE(ReadConfigurationFile(written, filePath("ship.hcf")).ok());
    EXPECT_EQ(written.Extensions[1].Name.text(), QStringLiteral("Galley"));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HalfTypedEntryTest,
    ::testing::Values(TypedCase{"New",
                                [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                                    // Each case stops right after the save, here by cancelling the
                                    // New dialog, so the saved file is the result to look at.
                                    ui.newAnswers.push_back(buttonAnswer(Button::Cancel));
                                    w.onFileItem(0);
                                }},
                      TypedCase{"Open",
                                [](auto&, ScriptedDocumentUi& ui, MainWindow& w) {
                                    ui.openChoices.push_back(std::nullopt);
                                    w.onFileItem(1);
                                }},
                      TypedCase{"OpenKnownPath",
                                [](FileCommandsTest&, auto&, MainWindow& w) {
                                    // The path can't be opened, but the save question comes before
                                    // the attempt, so the entry is saved all the same.
                                    w.openFile(QStringLiteral("/nonexistent/other.hcf"));
                                }},
                      TypedCase{"Exit", [](auto&, auto&, MainWindow& w) { w.onFileItem(8); }}),
    [](const ::testing::TestParamInfo<TypedCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace

// File, Print... brings up the print dialog for the open configuration.
TEST_F(FileCommandsTest, PrintOpensThePrintDialog)
{
    startUntitled();
    widgettest::ModalAnswers answers;
    bool shown = false;
    answers.onWindow(QStringLiteral("Print"), [&](QWidget* dialog) {
        shown = true;
        if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
            cancel->click();
    });
    // Triggers the menu action and not onFileItem, so the connection between the two is tested as
    // well.
    control<QAction>(window, "mnuFileItem", 6)->trigger();
    EXPECT_TRUE(shown);
}
