// The demo exchange as a trainee uses it: chosen in the options window,
// then every Transfer command reaches the simulator the program started,
// with no cable; the status bar says so, and the exchange goes with the
// main window.
#include "compare/ConfigurationDiff.h"
#include "compare/ReadBackComparison.h"
#include "document/Document.h"
#include "document/ScriptedDocumentUi.h"
#include "editors/ExtensionsWindow.h"
#include "editors/PinsWindow.h"
#include "editors/TieLinesWindow.h"
#include "link/DemoDevice.h"
#include "link/PortChoice.h"
#include "link/TransferOperation.h"
#include "link/simulator/DemoExchange.h"
#include "safety/RunLog.h"
#include "shell/MainWindow.h"
#include "shell/OptionsDialog.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using widgettest::control;
using widgettest::ModalAnswers;

constexpr int ObtainItem = 2, ProgramItem = 3, ResetToFactoryItem = 6;
constexpr int KeelwiseOptionsItem = 0;
const QString OptionsTitle = u"Keelwise Options"_s;

struct Desktop {
    Desktop()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(document.newConfiguration(4, 1));
        document.setChanged(false);
    }

    void trigger(const char* prefix, int item) { control<QAction>(window, prefix, item)->trigger(); }
    QLabel* demoLabel() const { return control<QLabel>(*window.statusBar(), u"labDemoExchange"_s); }
    DemoExchange* exchange() const { return window.findChild<DemoExchange*>(); }

    testing::ScriptedDocumentUi ui;
    Document document{ui};
    MainWindow window{document};
};

class DemoExchangeTest : public ::testing::Test {
protected:
    // The options window, opened from its menu, gets `act` with its device
    // box, then the button `button` is clicked.
    void throughTheOptions(Desktop& desktop, const std::function<void(QDialog&, QComboBox&)>& act,
                           const QString& button = u"cmdOK"_s)
    {
        answers.onWindow(OptionsTitle, [act, button](QWidget* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            act(*dialog, *control<QComboBox>(*dialog, u"comDevice"_s));
            QTest::mouseClick(control<QPushButton>(*dialog, button), Qt::LeftButton);
        });
        desktop.trigger("mnuOptionsItem", KeelwiseOptionsItem);
        ASSERT_FALSE(answers.seen().empty());
        EXPECT_EQ(answers.seen().back().title, OptionsTitle);
    }
    void chooseTheDemo(Desktop& desktop)
    {
        throughTheOptions(desktop, [](QDialog& dialog, QComboBox& box) {
            const int entry = box.findText(demoExchangeCaption());
            ASSERT_GE(entry, 0);
            // The entry comes after the system's devices.
            EXPECT_EQ(entry, box.count() - 1);
            box.setCurrentIndex(entry);
            widgettest::saveScreenshot(dialog, u"options-demo-exchange"_s);
        });
    }
    // Messages other than the options window's.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& seen : answers.seen()) {
            if (seen.title != OptionsTitle)
                texts << seen.text;
        }
        return texts;
    }

    ModalAnswers answers;
};

TEST_F(DemoExchangeTest, ProgramObtainAndResetReachTheDemoExchangeChosenInTheOptions)
{
    Desktop desktop;
    EXPECT_FALSE(desktop.demoLabel()->isVisible());
    chooseTheDemo(desktop);
    EXPECT_TRUE(PortChoice::fromSettings(desktop.document.settings()).isDemo());

    // The status bar says so, and a message does not hide it.
    QLabel* label = desktop.demoLabel();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), u"Demo exchange (no hardware)"_s);
    EXPECT_EQ(label->accessibleName(), u"Demo exchange (no hardware)"_s);
    desktop.window.showStatus(1);
    EXPECT_TRUE(label->isVisible());
    widgettest::saveScreenshot(desktop.window, u"main-window-demo-exchange"_s);
    // Started when chosen, on a pseudo-terminal: the logbook marks its runs.
    ASSERT_NE(desktop.exchange(), nullptr);
    EXPECT_TRUE(desktop.exchange()->isRunning());
    const PortChoice port = PortChoice::fromSettings(desktop.document.settings());
    EXPECT_TRUE(isSimulatorPort(port.device()));
    EXPECT_EQ(port.name(), demoExchangeCaption());

    // The window shows the choice again when opened again.
    throughTheOptions(
        desktop, [](QDialog&, QComboBox& box) { EXPECT_EQ(box.currentText(), demoExchangeCaption()); },
        u"cmdCancel"_s);
    EXPECT_TRUE(desktop.demoLabel()->isVisible());

    // Program, then obtain into a fresh configuration.
    auto* ties = qobject_cast<TieLinesWindow*>(desktop.window.editor(EditorId::TieLines));
    ASSERT_NE(ties, nullptr);
    desktop.window.showEditor(EditorId::TieLines);
    auto* name = control<QLineEdit>(*ties, u"txtName"_s);
    name->setFocus(Qt::MouseFocusReason);
    name->selectAll();
    QTest::keyClicks(name, u"Shore line"_s);
    QTest::keyClick(name, Qt::Key_Tab);
    desktop.trigger("mnuTransferItem", ProgramItem);
    const Configuration sent = desktop.document.configuration();
    ASSERT_EQ(sent.TieLines[1].Name.text(), u"Shore line"_s);

    // A new configuration sets the port back, but the demo stays chosen.
    ASSERT_TRUE(desktop.document.newConfiguration(4, 1));
    desktop.document.setChanged(false);
    ASSERT_EQ(desktop.document.configuration().TieLines[1].Name.text(), u""_s);
    EXPECT_TRUE(PortChoice::fromSettings(desktop.document.settings()).isDemo());
    desktop.trigger("mnuTransferItem", ObtainItem);
    const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);
    CompareScope scope;
    scope.lineRecords = fileLineRecords(sent);
    const ConfigurationDiff diff = compareConfigurations(ReadBackComparison::expectedReadBack(sent, all),
                                                         desktop.document.configuration(), scope);
    EXPECT_TRUE(diff.same()) << diff.records.front().label().toStdString();
    EXPECT_GT(diff.recordsCompared, 0);
    // And Verify Exchange finds it holding the configuration obtained.
    control<QAction>(desktop.window, u"mnuTransferVerify"_s)->trigger();

    // A Com port chosen and the demo again: the exchange kept its memory.
    throughTheOptions(desktop, [](QDialog& dialog, QComboBox&) {
        QTest::mouseClick(control<QRadioButton>(dialog, u"optComm2"_s), Qt::LeftButton);
    });
    EXPECT_FALSE(desktop.demoLabel()->isVisible());
    EXPECT_FALSE(PortChoice::fromSettings(desktop.document.settings()).isDemo());
    // This time with the keyboard: the arrow keys down the list, Return.
    answers.onWindow(OptionsTitle, [](QWidget* dialog) {
        auto* box = control<QComboBox>(*dialog, u"comDevice"_s);
        box->setFocus(Qt::TabFocusReason);
        for (int k = 0; k < box->count(); ++k)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), demoExchangeCaption());
        QTest::keyClick(box, Qt::Key_Return);
    });
    desktop.trigger("mnuOptionsItem", KeelwiseOptionsItem);
    EXPECT_TRUE(desktop.demoLabel()->isVisible());
    desktop.ui.saveAnswers.push_back(SaveAnswer::No);
    ASSERT_TRUE(desktop.document.newConfiguration(4, 1));
    desktop.document.setChanged(false);
    desktop.trigger("mnuTransferItem", ObtainItem);
    EXPECT_EQ(desktop.document.configuration().TieLines[1].Name.text(), u"Shore line"_s);

    // A factory reset reaches it too.
    desktop.trigger("mnuTransferItem", ResetToFactoryItem);
    desktop.ui.saveAnswers.push_back(SaveAnswer::No);
    desktop.trigger("mnuTransferItem", ObtainItem);
    EXPECT_EQ(desktop.document.configuration().TieLines[1].Name.text(), u""_s);

    // The messages: programming verified, then the exchange verified.
    ASSERT_EQ(messages().size(), 2) << messages().join(u'|').toStdString();
    EXPECT_TRUE(messages().at(0).startsWith(u"The exchange was programmed and verified:"_s)) << messages().at(0).toStdString();
    EXPECT_TRUE(messages().at(1).startsWith(u"The exchange was verified:"_s)) << messages().at(1).toStdString();
}

// Check Port... with the demo exchange chosen checks its pseudo-terminal.
TEST_F(DemoExchangeTest, CheckPortChecksTheDemoExchangesDevice)
{
    Desktop desktop;
    chooseTheDemo(desktop);
    answers.clearSeen();
    OptionsDialog dialog(desktop.document.settings(), &desktop.window);
    dialog.show();
    EXPECT_EQ(control<QComboBox>(dialog, u"comDevice"_s)->currentText(), demoExchangeCaption());
    answers.answer(u"OK"_s);
    control<QPushButton>(dialog, u"cmdCheckPort"_s)->click();
    ASSERT_EQ(messages().size(), 1) << messages().join(u'|').toStdString();
    ASSERT_NE(desktop.exchange(), nullptr);
    EXPECT_TRUE(messages().first().startsWith(desktop.exchange()->device())) << messages().first().toStdString();
    EXPECT_TRUE(messages().first().contains(u": ready"_s)) << messages().first().toStdString();
}

TEST_F(DemoExchangeTest, TheExchangeGoesWithTheMainWindow)
{
    auto desktop = std::make_unique<Desktop>();
    chooseTheDemo(*desktop);
    ASSERT_NE(desktop->exchange(), nullptr);
    const qint64 pid = desktop->exchange()->processId();
    const QString device = desktop->exchange()->device();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(isSimulatorPort(device));
    desktop.reset();
    errno = 0;
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    // No other demo exchange serves: the word names no demo any more.
    EXPECT_FALSE(PortChoice::demo().isDemo());
}

}  // namespace
}  // namespace keelwise
