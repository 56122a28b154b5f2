#include "compare/ReadBackComparison.h"
#include "link/TransferOperation.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

// A configuration whose values do not come back from the exchange as they
// were stored: flags of -1, dial type 2, a member that names no extension,
// a tie line's night-bell flags.
Configuration sentConfiguration()
{
    Configuration config = fixtures::newConfiguration(2, 1);
    config.TieLines[1].DialType = DialAutoDetect;
    config.TieLines[1].AccessDigits[3] = FlagOn;
    config.TieLines[1].Features[TieNightBellForExt1] = FlagOn;
    config.Extensions[3].GroupType = GroupHunt;
    config.Extensions[3].GroupMembers[1] = 104;
    config.Extensions[3].GroupMembers[2] = 499;  // no such extension
    config.Extensions[3].Features[FeatureRapidRing] = FlagOn;
    config.Pins[9].PinCode = 1234;
    config.Pins[9].Enabled = FlagOn;
    return config;
}

TEST(ReadBackComparisonTest, AFaithfulExchangeMatchesDespiteTheWireConversions)
{
    const Configuration sent = sentConfiguration();
    const std::vector<WireSection> all = operationSections(TransferProgramAll);
    ReadBackComparison comparison(sent, all);
    comparison.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    // What came back is not what was stored ...
    EXPECT_EQ(comparison.scratch().TieLines[1].DialType, DialLoopDisconnect);
    EXPECT_EQ(comparison.scratch().TieLines[1].AccessDigits[3], 8);
    EXPECT_EQ(comparison.scratch().Extensions[3].GroupMembers[2], 0);
    // ... yet it is what the exchange should hold.
    const ConfigurationDiff diff = comparison.differences();
    EXPECT_TRUE(diff.same());
    // Every record of every section, whatever the slot count.
    EXPECT_EQ(diff.recordsCompared, 1 + 32 + 8 + 4 + 255);
}

TEST(ReadBackComparisonTest, ADifferentFieldIsReportedWithBothValues)
{
    const Configuration sent = sentConfiguration();
    const std::vector<WireSection> all = operationSections(TransferProgramAll);
    ReadBackComparison comparison(sent, all);
    comparison.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    comparison.scratch().Extensions[20].PinId = 77;  // beyond the slot count: still held by the exchange

    const ConfigurationDiff diff = comparison.differences();
    ASSERT_EQ(diff.records.size(), 1u);
    EXPECT_EQ(diff.records[0].label(), QStringLiteral("extension 20"));
    ASSERT_EQ(diff.records[0].fields.size(), 1u);
    EXPECT_EQ(diff.records[0].fields[0].field, QStringLiteral("PinId"));
    EXPECT_EQ(diff.records[0].fields[0].a, sent.Extensions[20].PinId);
    EXPECT_EQ(diff.records[0].fields[0].b, 77);
}

TEST(ReadBackComparisonTest, OnlyTheSectionsWrittenAreCompared)
{
    const Configuration sent = sentConfiguration();
    const std::vector<WireSection> all = operationSections(TransferProgramAll);

    ReadBackComparison pins(sent, operationSections(TransferPinsOnly));
    pins.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    pins.scratch().Extensions[1].Name.setText(QStringLiteral("Elsewhere"));
    pins.scratch().Pins[9].PinCode = 4321;
    ConfigurationDiff diff = pins.differences();
    EXPECT_EQ(diff.recordsCompared, 255);
    ASSERT_EQ(diff.records.size(), 1u);
    EXPECT_EQ(diff.records[0].label(), QStringLiteral("PIN ID 9"));

    // The system block alone: the slot count an obtain derives from the
    // other sections is no measure of that run, the logging flags are.
    ReadBackComparison system(sent, operationSections(TransferSystemOnly));
    system.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    system.scratch().System.SlotCount = 4;
    system.scratch().System.LoggingFlags = LoggingIncoming;
    diff = system.differences();
    ASSERT_EQ(diff.records.size(), 1u);
    ASSERT_EQ(diff.records[0].fields.size(), 1u);
    EXPECT_EQ(diff.records[0].fields[0].field, QStringLiteral("LoggingFlags"));
}

}  // namespace
}  // namespace keelwise
