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
    const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);
    ReadBackComparison comparison(sent, all);
    comparison.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    // What came back is not what was stored ...
    EXPECT_EQ(comparison.scratch().TieLines[1].DialType, DialLoopDisconnect);
    EXPECT_EQ(comparison.scratch().TieLines[1].AccessDigits[3], 8);
    EXPECT_EQ(comparison.scratch().Extensions[3].GroupMembers[2], 0);
    // ... yet it is what the exchange should hold.
    const ConfigurationDiff diff = comparison.differences();
    EXPECT_TRUE(diff.same());
    // The system, the line records of the two slots a file holds, every
    // PIN.
    EXPECT_EQ(diff.recordsCompared, 1 + 16 + 4 + 2 + 255);
}

TEST(ReadBackComparisonTest, ADifferentFieldIsReportedWithBothValues)
{
    const Configuration sent = sentConfiguration();
    const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);
    ReadBackComparison comparison(sent, all);
    comparison.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    comparison.scratch().Extensions[12].PinId = 77;

    const ConfigurationDiff diff = comparison.differences();
    ASSERT_EQ(diff.records.size(), 1u);
    EXPECT_EQ(diff.records[0].label(), QStringLiteral("extension 12"));
    ASSERT_EQ(diff.records[0].fields.size(), 1u);
    EXPECT_EQ(diff.records[0].fields[0].field, QStringLiteral("PinId"));
    EXPECT_EQ(diff.records[0].fields[0].name, QStringLiteral("PIN ID"));
    EXPECT_EQ(diff.records[0].fields[0].a, sent.Extensions[12].PinId);
    EXPECT_EQ(diff.records[0].fields[0].b, 77);
}

// The records beyond the file's slot count are the template's, which the
// check before programming may renumber: whatever the exchange holds there
// is no difference from the file.
TEST(ReadBackComparisonTest, RecordsTheFileDoesNotHoldAreNoDifferences)
{
    const Configuration sent = sentConfiguration();  // two slots
    const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);
    ReadBackComparison comparison(sent, all);
    comparison.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    comparison.scratch().Extensions[17].PinId = 77;
    comparison.scratch().Extensions[21].ExtNo = 138;
    comparison.scratch().TieLines[5].Name.setText(QStringLiteral("Elsewhere"));
    comparison.scratch().PaLines[4].LineData = 9;
    EXPECT_TRUE(comparison.differences().same());
}

// An obtain leaves a tie line's fax gain as it was; the read-back compares
// the gain the exchange returned all the same.
TEST(ReadBackComparisonTest, AChangedFaxGainIsFound)
{
    Configuration sent = sentConfiguration();
    sent.TieLines[3].FaxGain = 5;
    const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);
    EXPECT_EQ(ReadBackComparison::expectedReadBack(sent, all).TieLines[3].FaxGain, 5);

    ReadBackComparison comparison(sent, all);
    comparison.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    ObtainTally& read = comparison.tally();
    for (int n = 1; n <= Configuration::MaxTieLines; ++n) {
        read.tieLinesRead[std::size_t(n)] = true;
        read.faxGainsRead[std::size_t(n)] = sent.TieLines[std::size_t(n)].FaxGain;
    }
    EXPECT_TRUE(comparison.differences().same());

    read.faxGainsRead[3] = 12;
    const ConfigurationDiff diff = comparison.differences();
    ASSERT_EQ(diff.records.size(), 1u);
    EXPECT_EQ(diff.records[0].label(), QStringLiteral("tie line 3"));
    ASSERT_EQ(diff.records[0].fields.size(), 1u);
    EXPECT_EQ(diff.records[0].fields[0].name, QStringLiteral("Fax Gain"));
    EXPECT_EQ(diff.records[0].fields[0].a, 5);
    EXPECT_EQ(diff.records[0].fields[0].b, 12);
}

TEST(ReadBackComparisonTest, OnlyTheSectionsWrittenAreCompared)
{
    const Configuration sent = sentConfiguration();
    const std::vector<WireSection> all = operationSections(TransferOperation::ProgramAll);

    ReadBackComparison pins(sent, operationSections(TransferOperation::PinsOnly));
    pins.scratch() = ReadBackComparison::expectedReadBack(sent, all);
    pins.scratch().Extensions[1].Name.setText(QStringLiteral("Elsewhere"));
    pins.scratch().Pins[9].PinCode = 4321;
    ConfigurationDiff diff = pins.differences();
    EXPECT_EQ(diff.recordsCompared, 255);
    ASSERT_EQ(diff.records.size(), 1u);
    EXPECT_EQ(diff.records[0].label(), QStringLiteral("PIN ID 9"));

    // The system block alone: the slot count an obtain derives from the
    // other sections is no measure of that run, the logging flags are.
    ReadBackComparison system(sent, operationSections(TransferOperation::SystemOnly));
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
