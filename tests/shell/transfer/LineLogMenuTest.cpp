// The desktop's line log: kept when the options window says so, and saved
// through Transfer > Save Line Log... after a failed run.
#include "document/Document.h"
#include "link/LinkMessages.h"
#include "shell/MainWindow.h"
#include "support/Controls.h"
#include "support/NewOnlyDocumentUi.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/SimulatorProcess.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;
using widgettest::control;
using widgettest::ModalAnswers;

// Position of the programming entry among the actions named mnuTransferItem; control() takes it as
// the index after the name.
constexpr int ProgramItem = 3;

// Messages in boxes (ModalAnswers sees them); each save dialog answered with
// the next path given.
class SaveChoicesUi : public testing::NewOnlyDocumentUi {
public:
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        // An empty list stands for a dialog the user cancelled. It is tested first because
        // takeFirst() must not be called on an empty list.
        if (saveChoices.isEmpty())
            return std::nullopt;
        return saveChoices.takeFirst();
    }
    QStringList saveChoices;
};

struct Desktop {
    explicit Desktop(const QString& device)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(document.newConfiguration(4, 1));
        document.settings().CommPortDevice = device;
        // With both off, a programming is a single run, so the log holds one opening and one
        // closing of the port.
        document.settings().BackupBeforeProgramming = false;
        document.settings().VerifyAfterProgramming = false;
        document.setChanged(false);
    }
    QAction* saveLineLog() { return control<QAction>(window, u"mnuTransferSaveLineLog"_s); }
    void program() { control<QAction>(window, "mnuTransferItem", ProgramItem)->trigger(); }

    // Built in this order because the document refers to ui and the window to the document;
    // destruction goes the other way round.
    SaveChoicesUi ui;
    Document document{ui};
    MainWindow window{document};
};

class LineLogMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    ModalAnswers answers;
    QTemporaryDir dir;
};

TEST_F(LineLogMenuTest, KeptByTheOptionAndSavedAfterAFailedRun)
{
    // This simulator answers the version request with 00, which ends the run right after its first
    // exchange of lines.
    SimulatorProcess simulator({u"--version"_s, u"00"_s});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(simulator.device());
    ASSERT_TRUE(desktop.saveLineLog());
    EXPECT_FALSE(desktop.saveLineLog()->isEnabled());

    // Switched on in the options window, as the technician does.
    answers.onWindow(u"Keelwise Options"_s, [](QWidget* options) {
        // Runs while the options window is open, that is, inside the trigger() below; the checks
        // after that call see its effect.
        auto* box = control<QCheckBox>(*options, u"chkLineLog"_s);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->accessibleName(), u"Keep a line log"_s);
        EXPECT_FALSE(box->isChecked());
        box->click();
        widgettest::saveScreenshot(*options, u"options-line-log"_s);
        control<QPushButton>(*options, u"cmdOK"_s)->click();
    });
    control<QAction>(desktop.window, "mnuOptionsItem", 0)->trigger();
    ASSERT_TRUE(desktop.document.settings().KeepLineLog);

    // Queued before the run starts, because program() returns only when the run and its message
    // are over.
    answers.answer(u"OK"_s);  // the exchange's version is refused
    desktop.program();
    // The options window counts as well: it is entry 0, and the refused version is entry 1.
    ASSERT_EQ(answers.seen().size(), 2u);
    EXPECT_EQ(answers.seen()[1].text, newEpromMessage().text);
    ASSERT_TRUE(desktop.saveLineLog()->isEnabled());

    // A folder is refused with the reason; then a file takes the log.
    answers.answer(u"OK"_s);
    // The path of an existing folder cannot be opened as a file for writing, so this save has to
    // fail.
    desktop.ui.saveChoices.push_back(dir.path());
    desktop.saveLineLog()->trigger();
    ASSERT_EQ(answers.seen().size(), 3u);
    EXPECT_TRUE(answers.seen()[2].text.startsWith(u"The line log could not be saved to "_s + dir.path()))
        << answers.seen()[2].text.toStdString();
    desktop.ui.saveChoices.push_back(path("failed.log"));
    desktop.saveLineLog()->trigger();
    // Still 3: a save that succeeds shows no message.
    EXPECT_EQ(answers.seen().size(), 3u);

    QFile saved(path("failed.log"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the empty string that split() gives after the last newline.
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QRegularExpression stamp(u"^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d [<>!] "_s);
    QStringList texts;
    for (const QString& line : lines) {
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
        // The time takes 12 characters and a space follows, so position 13 is the mark:
        // "08:15:30.250 > %00$:" becomes "> %00$:".
        texts << line.mid(13);
    }
    // In these strings \\r is a backslash and the letter r: the log writes a carriage return out
    // readably. The reason for the end comes last, after the port is closed.
    EXPECT_EQ(texts, (QStringList{u"! port opened: "_s + simulator.device(), u"> %00$:\\r"_s, u"< !00HC-00\\r"_s,
                                  u"! port closed: "_s + simulator.device(),
                                  u"! run ended: the exchange's version was refused"_s}));
}

TEST_F(LineLogMenuTest, NothingToSaveAfterACompletedRunOrWithTheOptionOff)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    Desktop desktop(simulator.device());
    desktop.document.settings().KeepLineLog = true;
    desktop.program();
    // A completed run leaves the action disabled even with the log kept; the messages seen are
    // printed if that fails.
    EXPECT_FALSE(desktop.saveLineLog()->isEnabled()) << answers.texts().join(u'|').toStdString();

    SimulatorProcess refusing({u"--version"_s, u"00"_s});
    ASSERT_TRUE(refusing.ready());
    // A second program with its own document, whose KeepLineLog is left as a new document has it.
    // The run fails as in the test above, so only the option makes the difference.
    Desktop off(refusing.device());
    answers.answer(u"OK"_s);
    off.program();
    EXPECT_FALSE(off.saveLineLog()->isEnabled());
}

}  // namespace
}  // namespace keelwise
