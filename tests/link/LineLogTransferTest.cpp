// The line log of transfers over a pseudo-terminal: a port that goes away
// in mid-run, and Cancel, are logged with the run's end.
#include "link/LineLog.h"
#include "link/TransferDriver.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

class QuietDisplay : public TransferDisplay {
public:
    // Answers at once, so that a missing reply doesn't hold up the test with a question.
    TimeoutAnswer askTimeout(const UserMessage&) override { return TimeoutAnswer::Cancel; }
    void showMessage(const UserMessage&) override {}
};

// The log's events (the '!' lines), without their time stamps.
QStringList events(const LineLog& log)
{
    QStringList found;
    for (const QString& line : QString::fromUtf8(log.contents()).split(u'\n', Qt::SkipEmptyParts)) {
        // The time stamp and its blank fill positions 0 to 12, so the mark is at 13 and the text
        // of the event starts at 15.
        if (line.mid(13, 2) == u"! "_s)
            found << line.mid(15);
    }
    return found;
}

// Runs `operation` to its end; `onLine` sees each line written (and its count).
TransferOutcome runLogged(TransferDriver& driver, LineLog& log, const QString& device,
                          const std::function<void(int)>& onLine)
{
    int written = 0;
    driver.setTrafficObserver([&](TransferDriver::Direction direction, const QByteArray& chars) {
        if (direction == TransferDriver::Direction::Received) {
            log.received(chars);
            return;
        }
        // Logged before onLine runs, so whatever the callback sets off comes after this line in
        // the log.
        log.sent(chars);
        onLine(++written);
    });
    driver.setEventObserver([&log](const TransferDriver::Event& event) { log.event(event); });
    QEventLoop loop;
    QObject::connect(&driver, &TransferDriver::runFinished, &loop, &QEventLoop::quit);
    // Ends the loop after 20 seconds if runFinished doesn't come, so that a hanging run can't
    // block the test.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    EXPECT_TRUE(driver.start(TransferOperation::ProgramAll, PortChoice::ofDevice(device)));
    loop.exec();
    // A run without an outcome gives Completed, which neither test expects, so it fails there.
    return driver.outcome().value_or(TransferOutcome::Completed);
}

TEST(LineLogTransferTest, APortThatGoesAwayIsLoggedWithTheSystemsReason)
{
    Configuration config = fixtures::newConfiguration(3, 1);
    QuietDisplay display;
    // Held by pointer so that the callback can end it in mid-run; the device name is copied below
    // because the comparisons need it after that.
    auto simulator = std::make_unique<SimulatorProcess>(QStringList{});
    ASSERT_TRUE(simulator->ready());
    const QString device = simulator->device();
    LineLog log;
    log.keepInMemory();
    TransferDriver driver(config, display);
    const TransferOutcome outcome = runLogged(driver, log, device, [&simulator](int count) {
        if (count == 10)
            simulator.reset();  // the other side of the pty closes
    });
    EXPECT_EQ(outcome, TransferOutcome::LinkFailed);
    const QStringList seen = events(log);
    ASSERT_EQ(seen.size(), 4) << log.contents().toStdString();
    EXPECT_EQ(seen[0], u"port opened: "_s + device);
    // The prefix alone has 13 characters, so a longer text means that a reason follows. Its
    // wording comes from the system and isn't compared.
    EXPECT_TRUE(seen[1].startsWith(u"port failed: "_s) && seen[1].size() > 13) << seen[1].toStdString();
    EXPECT_EQ(seen[2], u"port closed: "_s + device);
    EXPECT_EQ(seen[3], u"run ended: the port failed"_s);
    EXPECT_TRUE(log.lastRunFailed());
}

TEST(LineLogTransferTest, CancelIsLoggedOnceBeforeTheReturnCommand)
{
    Configuration config = fixtures::newConfiguration(3, 1);
    QuietDisplay display;
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    LineLog log;
    log.keepInMemory();
    TransferDriver driver(config, display);
    const TransferOutcome outcome = runLogged(driver, log, simulator.device(), [&driver](int count) {
        // Cancel is asked for after the fifth line and again if a sixth is sent, and must still be
        // logged once. The zero timer puts the call off until the event loop runs again, so cancel
        // isn't called from inside the driver's own observer call.
        if (count == 5 || count == 6)
            QTimer::singleShot(0, &driver, [&driver] { driver.cancel(); });
    });
    EXPECT_EQ(outcome, TransferOutcome::Cancelled);
    const QStringList seen = events(log);
    EXPECT_EQ(seen.count(u"cancel pressed"_s), 1) << log.contents().toStdString();
    const QString text = QString::fromUtf8(log.contents());
    // indexOf gives -1 for a missing text, so this also fails when the return command isn't in the
    // log.
    EXPECT_LT(text.indexOf(u"! cancel pressed"_s), text.indexOf(u"> %1F$10:\\r"_s));
    EXPECT_EQ(seen.last(), u"run ended: cancelled"_s);
}

}  // namespace
}  // namespace keelwise
