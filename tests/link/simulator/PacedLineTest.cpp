/*
 * Checks when PacedLine passes bytes to its callback and runs queued actions: at once, after
 * pauses, or spread out at a baud rate. Each test gathers what the callback receives, and those
 * that need time to pass run the event loop through waitFor. The elapsed-time checks are lower
 * bounds, which a busy machine can only overshoot.
 */
#include "link/simulator/PacedLine.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

using fixtures::waitFor;

struct Received {
    QList<QByteArray> chunks;
    QByteArray all() const { return chunks.join(); }
};

TEST(PacedLine, UnpacedBytesWithoutPauseLeaveAtOnce)
{
    Received got;
    PacedLine line([&](const QByteArray& b) { got.chunks << b; });
    line.send(0, "!00HC-01\r");
    EXPECT_EQ(got.all(), "!00HC-01\r");
    EXPECT_TRUE(line.isIdle());
}

TEST(PacedLine, PiecesKeepTheirOrderAndPauses)
{
    Received got;
    PacedLine line([&](const QByteArray& b) { got.chunks << b; });
    QElapsedTimer clock;
    clock.start();
    line.send(60, "first");
    line.send(40, "second");
    line.send(0, "third");
    // Even the piece with no pause of its own waits, because two others are ahead of it.
    EXPECT_TRUE(got.chunks.isEmpty());
    ASSERT_TRUE(waitFor([&] { return line.isIdle(); }));
    EXPECT_GE(clock.elapsed(), 99);  // 60 + 40, never sooner
    EXPECT_EQ(got.chunks, (QList<QByteArray>{"first", "second", "third"}));
}

TEST(PacedLine, PacedCharactersTakeTheirLineTime)
{
    Received got;
    PacedLine line([&](const QByteArray& b) { got.chunks << b; });
    line.setBaud(4800);  // 480 characters a second
    const QByteArray text(96, 'x');  // 200 ms on the line
    QElapsedTimer clock;
    clock.start();
    line.send(0, text);
    ASSERT_TRUE(waitFor([&] { return line.isIdle(); }));
    EXPECT_GE(clock.nsecsElapsed(), 199'000'000);
    EXPECT_EQ(got.all(), text);
    // More than 10 chunks for 96 characters means fewer than nine a chunk on average.
    EXPECT_GT(got.chunks.size(), 10);  // trickled, not in one burst
}

TEST(PacedLine, ClearDropsWhatIsStillWaiting)
{
    Received got;
    PacedLine line([&](const QByteArray& b) { got.chunks << b; });
    line.send(30, "late");
    line.clear();
    EXPECT_TRUE(line.isIdle());
    QElapsedTimer clock;
    clock.start();
    // Running well past the 30 ms pause gives a leftover timer the chance to deliver, which would
    // show in chunks.
    waitFor([&] { return clock.elapsed() > 80; });
    EXPECT_TRUE(got.chunks.isEmpty());
    line.send(0, "again");  // still usable
    EXPECT_EQ(got.all(), "again");
}

TEST(PacedLine, ActionsRunOnceWhatCameBeforeHasBeenCarried)
{
    QList<QByteArray> events;
    PacedLine line([&](const QByteArray& b) { events << b; });
    line.afterCarried([&] { events << "idle"; });  // nothing waiting: at once
    EXPECT_EQ(events, QList<QByteArray>{"idle"});
    events.clear();

    line.setBaud(9600);
    line.send(0, "%1F$10:\r");
    line.afterCarried([&] { events << "carried"; });
    line.send(0, "next");
    EXPECT_FALSE(events.contains("carried"));
    ASSERT_TRUE(waitFor([&] { return line.isIdle(); }));
    // Bytes and the action's marker go into one list, so the joined text shows their order however
    // the bytes were split into chunks.
    const QByteArray all = events.join();
    EXPECT_EQ(all, "%1F$10:\rcarriednext");
    EXPECT_EQ(events.count("carried"), 1);

    // Cleared, the action is dropped with the bytes before it.
    events.clear();
    line.send(0, "lost");
    line.afterCarried([&] { events << "dropped"; });
    line.clear();
    QElapsedTimer clock;
    clock.start();
    // Four characters take about 4 ms at 9600 baud, so 30 ms would let the action run had it
    // survived.
    waitFor([&] { return clock.elapsed() > 30; });
    EXPECT_FALSE(events.contains("dropped"));
}

}  // namespace
}  // namespace keelwise
