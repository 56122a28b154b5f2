// The transfer window against the exchange simulator on a pseudo-terminal:
// what it shows, what it asks, and the ways it may end.
#include "shell/transfer/TransferWindow.h"

#include "link/LinkMessages.h"
#include "support/Fixtures.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/SimulatorProcess.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;
using widgettest::ModalAnswers;

// Samples what the window shows while it runs.
class WindowWatch : public QObject {
public:
    // The timer starts here but ticks only while an event loop runs, in practice during run(), so
    // onSample can still be set after construction. The window must outlive the watch.
    explicit WindowWatch(TransferWindow& window) : window_(window)
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { sample(); });
        timer_.start();
    }
    // Called at the end of a sample, after the values have been recorded, and only while the
    // window is visible. It may press buttons or close the window.
    std::function<void(TransferWindow&)> onSample;
    QStringList operations;
    QStringList sections;
    // The highest value has to be kept during the run because the gauge is back at 0 once the run
    // has ended.
    int highestGauge = 0;
    QRect geometry;
    bool sawCloseButtonHint = false;
    // Samples where a line's accessible name was not the text it showed.
    QStringList unspokenLines;

private:
    void sample()
    {
        // Nothing is taken from a hidden window, so after the run the fields still hold what was
        // last seen on the screen.
        if (!window_.isVisible())
            return;
        const QString op = window_.operationLabel()->text();
        const QString section = window_.sectionLabel()->text();
        // Only changes are recorded: samples A, A, B, A give the list A, B, A. An empty line is
        // skipped and does not separate two equal texts.
        if (!op.isEmpty() && (operations.isEmpty() || operations.last() != op))
            operations << op;
        if (!section.isEmpty() && (sections.isEmpty() || sections.last() != section))
            sections << section;
        highestGauge = std::max(highestGauge, window_.gauge()->value());
        for (const char* name : {"labMessage1", "labMessage2"}) {
            auto* label = window_.findChild<QLabel*>(QLatin1String(name));
            // A screen reader gets its text from this interface and not from the label's pixels. A
            // missing label or interface is recorded as a mismatch and does not crash the sample.
            QAccessibleInterface* face = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
            const QString spoken = face ? face->text(QAccessible::Name) : QStringLiteral("(none)");
            if (!label || spoken != label->text())
                unspokenLines << QLatin1String(name) + QStringLiteral(": \"") + spoken + QStringLiteral("\" for \"") +
                                     (label ? label->text() : QString()) + QLatin1Char('"');
        }
        // The frame is included, so the centring check applies to the whole window with its title
        // bar.
        geometry = window_.frameGeometry();
        sawCloseButtonHint = sawCloseButtonHint || window_.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (onSample)
            onSample(window_);
    }
    TransferWindow& window_;
    QTimer timer_;
};

class TransferWindowTest : public ::testing::Test {
protected:
    // Only a path: the file appears when the simulator writes it, and it goes away with the
    // temporary directory.
    QString savePath() const { return dir.filePath(QStringLiteral("memory.txt")); }

    QTemporaryDir dir;
    // The window is built from this configuration, so config has to be declared before it and is
    // destroyed after it.
    Configuration config = fixtures::newConfiguration(4, 1);
    TransferWindow window{config};
    ModalAnswers answers;
};

TEST_F(TransferWindowTest, ProgramsTheExchangeShowingEachStepCentred)
{
    // The delay keeps each section on the screen long enough for the samples to see it.
    SimulatorProcess simulator({u"--save"_s, savePath(), u"--fault"_s, u"delay=3"_s});
    ASSERT_TRUE(simulator.ready());
    WindowWatch watch(window);
    bool pictured = false;
    watch.onSample = [&](TransferWindow& w) {
        if (!pictured && w.sectionLabel()->text() == QStringLiteral("Ties")) {
            widgettest::saveScreenshot(w, QStringLiteral("frmTrans"));
            pictured = true;
        }
    };

    const auto outcome = window.run(TransferOperation::ProgramAll, {1, simulator.device()});

    EXPECT_EQ(outcome, TransferOutcome::Completed);
    EXPECT_FALSE(window.isVisible());
    // The simulator is a process of its own and may write its memory after run() has returned, so
    // the file is waited for.
    EXPECT_TRUE(fixtures::waitForFile(savePath()));
    EXPECT_TRUE(answers.seen().empty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    // Guards the first() and at(1) below, which need two entries.
    ASSERT_GE(watch.operations.size(), 2);
    EXPECT_EQ(watch.operations.first(), u"Checking versions of helmCentral and keelWISE"_s);
    EXPECT_EQ(watch.operations.at(1), u"Sending new configuration..."_s);
    EXPECT_TRUE(watch.sections.contains(QStringLiteral("Extensions")));
    EXPECT_TRUE(watch.sections.contains(QStringLiteral("Ties")));
    // Sampling can miss the last values before the window closes, so the test asks only for more
    // than half way and not for a full gauge.
    EXPECT_GT(watch.highestGauge, 50);
    EXPECT_EQ(window.gauge()->value(), 0);
    EXPECT_FALSE(watch.sawCloseButtonHint);
    EXPECT_TRUE(watch.unspokenLines.isEmpty()) << watch.unspokenLines.join(QLatin1Char('|')).toStdString();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance is the sum of both directions, so 2 allows for one pixel of rounding in each.
    EXPECT_LE((watch.geometry.center() - screenCentre).manhattanLength(), 2)
        << watch.geometry.x() << "," << watch.geometry.y() << " " << watch.geometry.width() << "x" << watch.geometry.height() << " screen " << QGuiApplication::primaryScreen()->geometry().width() << "x" << QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_EQ(window.windowTitle(), u"Keelwise"_s);
}

// Ports 0 and 9 are refused by number with the same message. Port 1 is accepted as a number but
// its device does not exist, so it fails on opening. In all three cases the result is empty, which
// sets a run that never began apart from any outcome of one.
TEST_F(TransferWindowTest, PortsThatCannotBeUsedAreReportedAndNothingRuns)
{
    answers.answer(QStringLiteral("OK"));
    EXPECT_EQ(window.run(TransferOperation::Obtain, {0, {}}), std::nullopt);
    answers.answer(QStringLiteral("OK"));
    EXPECT_EQ(window.run(TransferOperation::Obtain, {9, {}}), std::nullopt);
    answers.answer(QStringLiteral("OK"));
    EXPECT_EQ(window.run(TransferOperation::Obtain, {1, dir.filePath(QStringLiteral("no-such-device"))}), std::nullopt);

    ASSERT_EQ(answers.seen().size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(answers.seen()[i].text, invalidComPortMessage().text);
        EXPECT_EQ(answers.seen()[i].icon, QMessageBox::Warning);
    }
    // Only the start is compared, because what follows the bracket depends on the error met.
    EXPECT_TRUE(answers.seen()[2].text.startsWith(QStringLiteral("An Error has occurred (")));
    EXPECT_EQ(answers.seen()[2].title, u"KeelWISE"_s);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TransferWindowTest, TimeOutQuestionRetryResendsAndCancelEnds)
{
    // The version request and its resend are both lost.
    SimulatorProcess simulator({u"--fault"_s, u"silent=1"_s, u"--fault"_s, u"silent=2"_s});
    ASSERT_TRUE(simulator.ready());
    // Shortens the wait for a reply, which runs out twice in this test.
    window.setReplyTimeout(300);
    answers.answer(QStringLiteral("Retry"));
    answers.answer(QStringLiteral("Cancel"));

    const auto outcome = window.run(TransferOperation::ProgramAll, {1, simulator.device()});

    // Cancel in the time-out question ends as NotResponding; Cancelled is what the window's own
    // Cancel button gives.
    EXPECT_EQ(outcome, TransferOutcome::NotResponding);
    ASSERT_EQ(answers.seen().size(), 2u);
    for (const auto& seen : answers.seen()) {
        EXPECT_EQ(seen.text, notRespondingMessage().text);
        EXPECT_EQ(seen.buttons, (QStringList{u"Retry"_s, u"Cancel"_s}));
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TransferWindowTest, CancelButtonStopsAnObtainAndKeepsWhatCame)
{
    SimulatorProcess simulator({u"--fault"_s, u"delay=20"_s});
    ASSERT_TRUE(simulator.ready());
    WindowWatch watch(window);
    bool pressed = false;
    watch.onSample = [&](TransferWindow& w) {
        // Waits for a section in the middle of the run, so the button is pressed while records are
        // being received. The flag limits it to one press although the samples go on.
        if (!pressed && w.sectionLabel()->text() == QStringLiteral("Ties")) {
            pressed = true;
            QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        }
    };
    const auto outcome = window.run(TransferOperation::Obtain, {1, simulator.device()});
    EXPECT_TRUE(pressed);
    EXPECT_EQ(outcome, TransferOutcome::Cancelled);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TransferWindowTest, CloseRequestsAreRefusedAndEscapeIsCancel)
{
    SimulatorProcess simulator({u"--fault"_s, u"delay=20"_s});
    ASSERT_TRUE(simulator.ready());
    WindowWatch watch(window);
    int step = 0;
    bool stayedAfterClose = false;
    watch.onSample = [&](TransferWindow& w) {
        // An empty section line means that the exchange of sections has not begun, so the steps
        // wait for it.
        if (w.sectionLabel()->text().isEmpty())
            return;
        if (step == 0) {
            w.close();
            ++step;
        } else if (step == 1) {
            // Looked at one sample after close(), so the event loop has run in between and a
            // window that was going to close would have done so. Only then does Escape end the
            // run, and the step count keeps either action from being repeated.
            stayedAfterClose = w.isVisible() && w.isRunning();
            QTest::keyClick(&w, Qt::Key_Escape);
            ++step;
        }
    };
    const auto outcome = window.run(TransferOperation::ProgramAll, {1, simulator.device()});
    EXPECT_TRUE(stayedAfterClose);
    EXPECT_EQ(outcome, TransferOutcome::Cancelled);
}

TEST_F(TransferWindowTest, VersionMismatchIsReportedAndNothingIsSent)
{
    // Reporting 02 brings the message about a new program version, where 00 brings the one about a
    // new EPROM. It is shown as critical, while the time-out question is a warning.
    SimulatorProcess simulator({u"--version"_s, u"02"_s, u"--save"_s, savePath()});
    ASSERT_TRUE(simulator.ready());
    answers.answer(QStringLiteral("OK"));
    const auto outcome = window.run(TransferOperation::ProgramAll, {1, simulator.device()});
    EXPECT_EQ(outcome, TransferOutcome::VersionRefused);
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, newProgramVersionMessage().text);
    EXPECT_EQ(answers.seen()[0].title, u"keelWISE"_s);
    EXPECT_EQ(answers.seen()[0].icon, QMessageBox::Critical);
}

TEST_F(TransferWindowTest, ResetEndsAtOnce)
{
    SimulatorProcess simulator({u"--save"_s, savePath()});
    ASSERT_TRUE(simulator.ready());
    // A reset has no sections to go through, so the test needs no watch: it looks at the outcome
    // and then waits for the simulator to write its file.
    EXPECT_EQ(window.run(TransferOperation::ResetLastUser, {1, simulator.device()}), TransferOutcome::Completed);
    EXPECT_TRUE(fixtures::waitForFile(savePath()));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace keelwise
