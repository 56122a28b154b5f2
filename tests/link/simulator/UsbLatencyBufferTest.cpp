// The usb-latency fault: a USB adapter that holds received bytes until a
// packet's worth is waiting or its latency timer runs out.
#include "link/simulator/UsbLatencyBuffer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

struct Delivery {
    QByteArray bytes;
    qint64 atMs;
};

// The sink stamps each delivery with the time since the fixture was built. Timers fire only while
// events are processed, so a test sees late deliveries only through runEventsUntil.
class UsbLatencyBufferTest : public ::testing::Test {
protected:
    static constexpr int LatencyMs = 40;

    UsbLatencyBufferTest() { clock.start(); }

    // Runs the event loop until `count` deliveries have come, at most `ms`.
    void runEventsUntil(std::size_t count, int ms = 3000)
    {
        // Running out of time is not reported here, so callers check the number of deliveries
        // themselves.
        QElapsedTimer wait;
        wait.start();
        while (delivered.size() < count && wait.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }

    QElapsedTimer clock;
    std::vector<Delivery> delivered;
    UsbLatencyBuffer::Sink sink = [this](const QByteArray& bytes) { delivered.push_back({bytes, clock.elapsed()}); };
};

TEST_F(UsbLatencyBufferTest, ShortReplyWaitsForTheLatencyTimer)
{
    UsbLatencyBuffer adapter(LatencyMs, sink);
    adapter.receive("!0501");
    adapter.receive("000001\r");
    // The 5 + 7 bytes are below a packet's worth, so they stay held and later leave as one
    // delivery.
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(adapter.heldBytes(), 12);
    runEventsUntil(1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].bytes, "!0501000001\r");
    // The clock started before the adapter received anything, so a slow start can only raise this
    // time.
    EXPECT_GE(delivered[0].atMs, LatencyMs - 1);
}

TEST_F(UsbLatencyBufferTest, FullPacketsLeaveAtOnceAndTheRestWaits)
{
    UsbLatencyBuffer adapter(LatencyMs, sink);
    const QByteArray reply = "!0401004040$" + QByteArray(128, 'A') + "\r";  // 141 bytes
    adapter.receive(reply);
    // 141 bytes make two packets of 62, delivered inside receive without the event loop; the
    // remaining 17 wait for the timer.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].bytes, reply.left(62));
    EXPECT_EQ(delivered[1].bytes, reply.mid(62, 62));
    runEventsUntil(3);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[2].bytes, reply.mid(124));
}

TEST_F(UsbLatencyBufferTest, NoLatencyPassesBytesOnAndClearDropsWhatIsHeld)
{
    UsbLatencyBuffer direct(0, sink);
    direct.receive("!00HC-01\r");
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].bytes, "!00HC-01\r");

    UsbLatencyBuffer adapter(LatencyMs, sink);
    adapter.receive("!00HC");
    adapter.clear();
    // The second delivery should not come, so this normally runs the full 160 ms, four times the
    // latency. The one delivery counted below is from the direct buffer, which shares the sink.
    runEventsUntil(2, LatencyMs * 4);
    EXPECT_EQ(delivered.size(), 1u);
}

}  // namespace
}  // namespace keelwise
