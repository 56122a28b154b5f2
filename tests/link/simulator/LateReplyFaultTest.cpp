// The simulator's late=K:MS fault: the answer to the K-th command is held
// back, and what the exchange says after it waits behind it.
#include "link/simulator/ExchangeSimulator.h"
#include "link/simulator/SimulatorFaults.h"
#include "link/simulator/SimulatorMemory.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

TEST(LateReplyFault, TheKthAnswerIsHeldBack)
{
    SimulatorFaults faults;
    ASSERT_EQ(addFault(faults, QStringLiteral("late=2:2500")), QString());
    ASSERT_EQ(addFault(faults, QStringLiteral("delay=5")), QString());
    ExchangeSimulator exchange{SimulatorMemory()};
    exchange.setFaults(faults);
    QStringList traffic;
    exchange.setLog([&](ExchangeSimulator::LogKind kind, const QString& text) {
        if (kind == ExchangeSimulator::LogKind::Traffic && text.startsWith(QLatin1Char('>')))
            traffic << text;
    });
    const QList<SimulatorPiece> first = exchange.receive("%00$:\r");
    const QList<SimulatorPiece> second = exchange.receive("%00$:\r");
    const QList<SimulatorPiece> third = exchange.receive("%00$:\r");
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    ASSERT_EQ(third.size(), 1);
    EXPECT_EQ(first[0].delayMs, 5);
    EXPECT_EQ(second[0].delayMs, 2505);
    EXPECT_EQ(third[0].delayMs, 5);
    EXPECT_EQ(second[0].bytes, first[0].bytes);
    // The log is written as the answer is made; it says which one leaves late.
    EXPECT_EQ(traffic, (QStringList{QStringLiteral("> !00HC-01"),
                                    QStringLiteral("> !00HC-01 (answer 2 held back 2500 ms: late)"),
                                    QStringLiteral("> !00HC-01")}));
}

TEST(LateReplyFault, BadValuesAreRefused)
{
    for (const char* text : {"late", "late=", "late=3", "late=3:", "late=:100", "late=0:100", "late=x:100",
                             "late=3:-1", "late=3:abc", "late=3:700000"}) {
        SimulatorFaults faults;
        EXPECT_FALSE(addFault(faults, QString::fromLatin1(text)).isEmpty()) << text;
        EXPECT_EQ(faults, SimulatorFaults{}) << text;
    }
}

}  // namespace
}  // namespace keelwise
