// Low-latency mode: asked of the driver on open, put back on close, and a
// refusal (a pseudo-terminal, a driver without the mode) is harmless.
#include "link/LowLatencyMode.h"

#include "link/SerialLink.h"
#include "support/SimulatorProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace keelwise {
namespace {

using Outcome = LowLatencyMode::Outcome;

// A driver's serial-info requests, answered from a flags word.
struct FakeDriver {
    // One request as the driver saw it: for a set the flags asked for, for a get the flags held at
    // that time.
    struct Call {
        unsigned long request;
        int flags;
        bool onTerminal;  // the descriptor was an open terminal then
    };

    int flags = 0;
    // Zero lets the request succeed; another value is handed back as its error code. The same goes
    // for setError.
    int getError = 0;
    int setError = 0;
    // Lets a set succeed while the flag stays off, which a caller can notice only by reading the
    // flags back.
    bool dropsLowLatency = false;
    std::vector<Call> calls;

    LowLatencyMode::SerialInfoCall call()
    {
        // The function keeps a pointer to this object, so the driver has to outlive whoever holds
        // it; the tests therefore declare it before the mode or the link.
        return [this](int descriptor, unsigned long request, serial_struct* info) {
            calls.push_back({request, request == TIOCSSERIAL ? info->flags : flags, isatty(descriptor) == 1});
            if (request == TIOCGSERIAL) {
                if (getError)
                    return getError;
                *info = serial_struct{};
                info->flags = flags;
                return 0;
            }
            if (setError)
                return setError;
            flags = dropsLowLatency ? info->flags & ~ASYNC_LOW_LATENCY : info->flags;
            return 0;
        };
    }
    // Counts attempts, not successes: a call is recorded before its answer is chosen, so a refused
    // set counts too.
    int sets() const
    {
        return int(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.request == TIOCSSERIAL; }));
    }
};

// The fields up to dropsLowLatency set up the fake driver; those from outcome on are what enabling
// must then lead to.
struct LowLatencyCase {
    const char* name;
    int flags;
    int getError;
    int setError;
    bool dropsLowLatency;
    Outcome outcome;
    int refusal;
    int flagsWhileOpen;
    int setsOnOpen;
};

class LowLatencyRequest : public ::testing::TestWithParam<LowLatencyCase> {};

TEST_P(LowLatencyRequest, IsAskedAndPutBack)
{
    const LowLatencyCase& c = GetParam();
    FakeDriver driver;
    driver.flags = c.flags;
    driver.getError = c.getError;
    driver.setError = c.setError;
    driver.dropsLowLatency = c.dropsLowLatency;
    LowLatencyMode mode(driver.call());

    // The fake does no real request on the descriptor, so 0 will do; it only feeds onTerminal,
    // which this test does not look at.
    EXPECT_EQ(mode.enable(0), c.outcome);
    EXPECT_EQ(mode.outcome(), c.outcome);
    EXPECT_EQ(mode.refusal(), c.refusal);
    EXPECT_EQ(driver.flags, c.flagsWhileOpen);
    EXPECT_EQ(driver.sets(), c.setsOnOpen);

    // Someone changes another flag while the port is open; closing puts
    // back only what opening changed.
    if (c.getError == 0)
        driver.flags |= ASYNC_SPD_HI;
    mode.restore(0);
    // With takes_it the low-latency flag goes away again and the flag added meanwhile stays. With
    // already_on the flag was there before, so it must survive the close. Where the flags could
    // not be read, the test added nothing and expects the starting value.
    const int expectedAfter = c.getError == 0 ? ((c.outcome == Outcome::Enabled ? c.flags : c.flagsWhileOpen) | ASYNC_SPD_HI)
                                              : c.flags;
    EXPECT_EQ(driver.flags, expectedAfter);
    // Only the Enabled outcome leaves something to undo, so only then does closing send one more
    // set.
    EXPECT_EQ(driver.sets(), c.setsOnOpen + (c.outcome == Outcome::Enabled ? 1 : 0));
    EXPECT_EQ(mode.outcome(), Outcome::NotAsked);
}

// A flag that has nothing to do with low latency, on from the start in all cases, to show that
// enabling and restoring leave it alone.
constexpr int Other = ASYNC_SKIP_TEST;

// already_on expects no set at all. drops_the_flag counts as refused with code 0, because both
// kinds of request succeed and only the flag is missing afterwards. The case names become test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drivers, LowLatencyRequest,
    ::testing::Values(
        LowLatencyCase{"takes_it", Other, 0, 0, false, Outcome::Enabled, 0, Other | ASYNC_LOW_LATENCY, 1},
        LowLatencyCase{"already_on", Other | ASYNC_LOW_LATENCY, 0, 0, false, Outcome::AlreadyOn, 0,
                       Other | ASYNC_LOW_LATENCY, 0},
        LowLatencyCase{"no_serial_info", Other, ENOTTY, 0, false, Outcome::Refused, ENOTTY, Other, 0},
        LowLatencyCase{"set_refused", Other, 0, EPERM, false, Outcome::Refused, EPERM, Other, 1},
        LowLatencyCase{"drops_the_flag", Other, 0, 0, true, Outcome::Refused, 0, Other, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// No event loop runs in the test, so this one turns it by hand until a carriage return arrives or
// five seconds have passed. A reply that comes in pieces is collected first and judged at the end.
bool versionReplyArrives(SerialLink& link)
{
    QByteArray reply;
    const QMetaObject::Connection connection =
        QObject::connect(&link, &SerialLink::received, [&](const QByteArray& chars) { reply += chars; });
    link.write("%00$:\r");
    QElapsedTimer clock;
    clock.start();
    while (!reply.contains('\r') && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The connected function refers to the local reply, while the link lives on after this call,
    // so the connection must not stay.
    QObject::disconnect(connection);
    return reply.startsWith("!00");
}

TEST(SerialLinkLowLatency, RequestedOnTheOpenPortBeforeAnyByteAndPutBackBeforeItCloses)
{
    fixtures::SimulatorProcess sim({});
    ASSERT_TRUE(sim.ready());
    FakeDriver driver;
    SerialLink link;
    // Has to come before open(), because that is when the request is made.
    link.setSerialInfoCall(driver.call());
    ASSERT_TRUE(link.open(sim.device())) << link.errorText().toStdString();
    // open() has not returned before the request, so nothing was written yet.
    ASSERT_GE(driver.calls.size(), 2u);
    // Call 0 reads the current flags and call 1 sets them with the new one added, so that the
    // driver's other flags are kept.
    EXPECT_EQ(driver.calls[1].request, static_cast<unsigned long>(TIOCSSERIAL));
    EXPECT_TRUE(driver.calls[1].flags & ASYNC_LOW_LATENCY);
    EXPECT_TRUE(driver.calls[1].onTerminal);
    EXPECT_EQ(link.lowLatency(), Outcome::Enabled);
    EXPECT_TRUE(versionReplyArrives(link));

    const std::size_t before = driver.calls.size();
    link.close();
    ASSERT_GT(driver.calls.size(), before);
    EXPECT_EQ(driver.calls.back().request, static_cast<unsigned long>(TIOCSSERIAL));
    EXPECT_FALSE(driver.flags & ASYNC_LOW_LATENCY);
    // Shows that the flags were put back while the descriptor was still open; after closing it the
    // request could not reach the port.
    EXPECT_TRUE(driver.calls.back().onTerminal);
}

TEST(SerialLinkLowLatency, PseudoTerminalRefusesAndTheLinkWorks)
{
    fixtures::SimulatorProcess sim({});
    ASSERT_TRUE(sim.ready());
    SerialLink link;
    ASSERT_TRUE(link.open(sim.device())) << link.errorText().toStdString();
    EXPECT_EQ(link.lowLatency(), Outcome::Refused);
    EXPECT_NE(link.lowLatencyRefusal(), 0);
    // A refusal has a code of its own and does not count as a link error, since the port works
    // without the mode.
    EXPECT_EQ(link.errorCode(), 0);
    EXPECT_TRUE(link.errorText().isEmpty());
    EXPECT_TRUE(versionReplyArrives(link));
    link.close();
    // Opened again after the refusal: the same, no state left behind.
    ASSERT_TRUE(link.open(sim.device()));
    EXPECT_TRUE(versionReplyArrives(link));
}

}  // namespace
}  // namespace keelwise
