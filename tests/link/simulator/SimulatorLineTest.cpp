// The line between a host and the simulated exchange when the host closes
// its end with characters still on the way.
#include "link/simulator/SimulatorLine.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::waitFor;

class SimulatorLineTest : public ::testing::Test {
protected:
    SimulatorLineTest()
    {
        exchange.setLog([this](ExchangeSimulator::LogKind, const QString& text) { log << text; });
        line.setBaud(9600);
    }

    ExchangeSimulator exchange{SimulatorMemory()};
    QStringList log;
    QByteArray atHost;
    SimulatorLine line{exchange, 0, [this](const QByteArray& bytes) { atHost += bytes; }};
};

TEST_F(SimulatorLineTest, WhatAHostSentBeforeClosingIsStillCarriedOut)
{
    line.fromHost("%0504003002$1234:\r%1F$10:\r");
    bool carried = false;
    line.hostClosed([&] { carried = true; });
    EXPECT_FALSE(carried);  // 26 characters take 27 ms at 9600 baud
    ASSERT_TRUE(waitFor([&] { return carried && line.isIdle(); }));
    EXPECT_EQ(exchange.memory().read(4, 0x30, 2), QByteArray("\x12\x34"));
    EXPECT_TRUE(log.contains(QStringLiteral("< %1F$10:"))) << log.join(u'\n').toStdString();
    // The write's answer had no one to go to, and does not reach the next host.
    EXPECT_EQ(atHost, QByteArray());
    line.fromHost("%00$:\r");
    ASSERT_TRUE(waitFor([&] { return atHost.endsWith('\r'); }));
    EXPECT_EQ(atHost, "!00HC-01\r");
}

TEST_F(SimulatorLineTest, AHalfSentCommandEndsWithItsHost)
{
    line.fromHost("%0504003002$12");
    line.hostClosed();
    // The next host's first characters do not finish the old command.
    line.fromHost("34:\r%00$:\r");
    ASSERT_TRUE(waitFor([&] { return atHost.endsWith('\r'); }));
    EXPECT_EQ(atHost, "!00HC-01\r");
    EXPECT_EQ(exchange.memory().read(4, 0x30, 2), QByteArray(2, '\0'));
}

TEST_F(SimulatorLineTest, RepliesOnTheWayToAHostThatClosedAreDropped)
{
    // At 300 baud the nine characters of the reply take 300 ms, so the host
    // closes while most of it is still on the way, however busy the machine.
    line.setBaud(300);
    line.fromHost("%00$:\r");
    ASSERT_TRUE(waitFor([&] { return !atHost.isEmpty(); }));  // the reply is coming
    line.hostClosed();
    const qsizetype arrived = atHost.size();
    ASSERT_LT(arrived, qsizetype(9)) << atHost.toStdString();
    EXPECT_TRUE(line.isIdle());
    QElapsedTimer clock;
    clock.start();
    waitFor([&] { return clock.elapsed() > 400; });
    EXPECT_EQ(atHost.size(), arrived) << atHost.toStdString();
}

}  // namespace
}  // namespace keelwise
