/*
 * Tests CheckConfiguration, which examines a configuration, may correct it in place, and returns
 * an error count, a text and a location for each line of that text. Most tests start from a
 * faultless configuration, change a few fields and compare the whole text, so wording and order
 * are both fixed. Its second argument allows the renumbering of extensions that are not in
 * service. Separate tests cover the night bell routing, the limit on listed messages and the
 * renumbering. Each slot puts eight extensions and two tie lines in service, which decides what a
 * changed field can trigger.
 */
#include "check/ConsistencyCheck.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

// A two-digit configuration without faults: positions 1..32 numbered 10..41,
// so the positions not in service collide with nothing, and every tie line
// routed to extension 10.
Configuration cleanConfiguration(int slotCount)
{
    Configuration config;
    config.System.SlotCount = std::int16_t(slotCount);
    // 0 selects two-digit numbers, with 10..49 as the valid range. The limits follow from this
    // field, so it must be set before applyNumberingLimits.
    config.System.ExtDigits = 0;
    config.applyNumberingLimits();
    for (int i = 1; i <= Configuration::MaxExtensions; ++i) {
        config.Extensions[i].ExtNo = std::int16_t(9 + i);
        config.Extensions[i].ClassOfService = 1;
        config.Extensions[i].Features[FeatureExtensionEnabled] = FlagOn;
    }
    for (int i = 1; i <= Configuration::MaxTieLines; ++i) {
        // Number 10 belongs to position 1, which is in service at any slot count, so these routes
        // exist in each test that leaves position 1 alone.
        config.TieLines[i].IncomingExt1 = 10;
        config.TieLines[i].IncomingExt2 = 10;
        config.TieLines[i].FaxExt = 10;
        config.TieLines[i].Features[TieEnabled] = FlagOn;
    }
    return config;
}

// Builds the complete expected text. Without messages it is a single line with no frame; one
// message gives three lines, the message between the start and end lines.
QString errorText(const QStringList& messages)
{
    if (messages.isEmpty())
        return QStringLiteral("No errors found");
    return QStringLiteral("Start of Error Checking\r\n") + messages.join(QStringLiteral("\r\n")) +
        QStringLiteral("\r\nEnd of Error Checking");
}

// The record a line of the error list names, read from its words.
CheckLocation namedIn(const QString& line)
{
    // The equipment patterns are anchored at the end because a message can hold other numbers:
    // "Duplicate Extension No '11' (Equipment No 5)" must give 5, not 11. The renumbering line has
    // no such ending and is matched from its start.
    static const QRegularExpression extension(QStringLiteral("\\(Equipment No (-?\\d+)\\)$"));
    static const QRegularExpression tieLine(QStringLiteral("\\(Tie Line Equip\\. No (-?\\d+)\\)$"));
    static const QRegularExpression unused(QStringLiteral("^Unused Extension (\\d+) auto changed"));
    if (const auto m = extension.match(line); m.hasMatch())
        return CheckLocation::extension(m.captured(1).toInt());
    if (const auto m = tieLine.match(line); m.hasMatch())
        return CheckLocation::tieLine(m.captured(1).toInt());
    if (const auto m = unused.match(line); m.hasMatch())
        return CheckLocation::extension(m.captured(1).toInt());
    // The frame lines, the overflow line and "No errors found" name no record, so an empty
    // location is expected for them.
    return {};
}

// Every line of the text has its location, and it is the one the line names.
void expectLocationsAsNamed(const CheckResult& result)
{
    const QStringList lines = result.lines();
    // The sizes must agree before lines and locations are compared pairwise. A failure here leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(result.lineLocations.size(), std::size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const CheckLocation expected = namedIn(lines.at(i));
        EXPECT_EQ(result.locationOfLine(i), expected) << lines.at(i).toStdString();
    }
    // One index before the first line and one past the last must give no location rather than read
    // outside the list.
    EXPECT_TRUE(result.locationOfLine(-1).isNone());
    EXPECT_TRUE(result.locationOfLine(int(lines.size())).isNone());
}

// One row of the table: `change` is applied to a clean configuration of `slotCount` slots, and
// `messages` lists the expected errors in order, without the frame. The name becomes part of the
// test name, so it must be unique and made of letters, digits or underscores.
struct FindingCase {
    const char* name;
    int slotCount;
    std::function<void(Configuration&)> change;
    QStringList messages;
};

// GoogleTest finds this by argument type and prints the case name instead of the bytes of the
// struct.
void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.name; }

class CheckFindings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(CheckFindings, ReportsExactlyTheseMessages)
{
    const FindingCase& c = GetParam();
    Configuration config = cleanConfiguration(c.slotCount);
    c.change(config);

    // With renumbering off, the text holds nothing but errors, so it can be compared as a whole.
    const CheckResult result = CheckConfiguration(config, false);

    EXPECT_EQ(result.errorCount, c.messages.size());
    EXPECT_EQ(result.text.toStdString(), errorText(c.messages).toStdString());
    EXPECT_FALSE(config.DocumentChanged);
    expectLocationsAsNamed(result);
}

const FindingCase findingCases[] = {
    {"Clean", 4, [](Configuration&) {}, {}},
    {"DuplicateAtLaterPosition", 2,
     [](Configuration& c) { c.Extensions[5].ExtNo = 11; },
     {u"Duplicate Extension No '11' (Equipment No 5)"_s}},
    {"ThreeEqualNumbersGiveTwoMessages", 1,
     [](Configuration& c) {
         // Positions 3 and 6 repeat the number of position 1. The first holder is not reported, so
         // three equal numbers give two messages.
         c.Extensions[3].ExtNo = 10;
         c.Extensions[6].ExtNo = 10;
     },
     {u"Duplicate Extension No '10' (Equipment No 3)"_s, u"Duplicate Extension No '10' (Equipment No 6)"_s}},
    {"InvalidAndDuplicateAtOnePosition", 1,
     [](Configuration& c) {
         // 50 is just above the range. Position 4 gets both messages, the invalid one first, which
         // shows that an invalid number still takes part in the search for duplicates.
         c.Extensions[2].ExtNo = 50;
         c.Extensions[4].ExtNo = 50;
     },
     {u"Invalid Extension No '50' (Equipment No 2)"_s, u"Invalid Extension No '50' (Equipment No 4)"_s,
      u"Duplicate Extension No '50' (Equipment No 4)"_s}},
    {"InvalidNumbersStillExist", 1,
     [](Configuration& c) {
         // 9 and -5 are reported once as invalid, but the members and tie lines that use them are
         // not: a number exists when an extension in service holds it, valid or not.
         c.Extensions[2].ExtNo = 9;
         c.Extensions[3].ExtNo = -5;
         c.Extensions[1].GroupMembers[1] = 9;
         c.Extensions[1].PickUpMembers[2] = 9;
         c.TieLines[1].IncomingExt2 = 9;
         c.TieLines[2].FaxExt = -5;
         c.TieLines[2].GroupMembers[1] = 9;
     },
     {u"Invalid Extension No '9' (Equipment No 2)"_s, u"Invalid Extension No '-5' (Equipment No 3)"_s}},
    {"ThreeDigitRangeOnATwoDigitNumber", 1,
     [](Configuration& c) {
         // The limits must be derived again after the change to three digits. Positions 1..8 then
         // get 100..107, and position 8 is set back to 49, the one fault. Positions 9 and up keep
         // two-digit numbers without a message because one slot leaves them out of service.
         c.System.ExtDigits = 1;
         c.applyNumberingLimits();
         for (int i = 1; i <= 8; ++i)
             c.Extensions[i].ExtNo = std::int16_t(99 + i);
         c.Extensions[8].ExtNo = 49;
         // Number 10 is no longer in service, so the two installed tie lines need a new target or
         // they would add errors of their own.
         for (int i = 1; i <= 2; ++i)
             c.TieLines[i].IncomingExt1 = c.TieLines[i].IncomingExt2 = c.TieLines[i].FaxExt = 100;
     },
     {u"Invalid Extension No '49' (Equipment No 8)"_s}},
    {"DisabledExtensionStillExists", 1,
     [](Configuration& c) {
         // Position 3 holds number 12. Switching it off does not make the references to 12 below
         // invalid.
         c.Extensions[3].Features[FeatureExtensionEnabled] = FlagOff;
         c.Extensions[3].ClassOfService = 5;
         c.TieLines[1].IncomingExt1 = 12;
         c.Extensions[1].GroupMembers[1] = 12;
     },
     {}},
    {"SecondNightBellReported", 1,
     [](Configuration& c) {
         // Class 3 marks the night bell extension. Position 2 is the first and gets no message;
         // positions 4 and 7 are each reported.
         c.Extensions[2].ClassOfService = 3;
         c.Extensions[4].ClassOfService = 3;
         c.Extensions[7].ClassOfService = 3;
     },
     {u"Night Bell already set (Equipment No 4)"_s, u"Night Bell already set (Equipment No 7)"_s}},
    {"MembersCheckedInPlaceOrder", 1,
     [](Configuration& c) {
         // Places are walked from 1 to 8, group before pick-up at each: 99 and 55 at place 1, then
         // 77 at place 8. Zero and negative entries are skipped, and 12 exists at position 3. The
         // 55 in element 0 is not a member, so 55 is reported once. Having no group type and
         // pick-up switched off does not stop the check.
         ExtensionRecord& e = c.Extensions[1];
         e.GroupType = GroupNone;
         e.PickUpEnabled = FlagOff;
         e.GroupMembers = {0, 99, 0, -1, 12, 0, 0, 0, 77};
         e.PickUpMembers = {55, 55, -3, 0, 0, 0, 0, 0, 0};
         c.Extensions[8].PickUpMembers[7] = 18;  // position 9 is not in service
     },
     {u"Group Extension No 99 does not exist (Equipment No 1)"_s,
      u"PickUp Extension No 55 does not exist (Equipment No 1)"_s,
      u"Group Extension No 77 does not exist (Equipment No 1)"_s,
      u"PickUp Extension No 18 does not exist (Equipment No 8)"_s}},
    {"TieLineChecksInOrderEvenWhenDisabled", 2,
     [](Configuration& c) {
         TieLineRecord& t = c.TieLines[3];
         t.Features[TieEnabled] = FlagOff;
         t.IncomingExt1 = 0;
         t.IncomingExt2 = 60;
         t.FaxExt = 0;
         t.GroupMembers = {0, 25, 0, 99, 0, 0, 0, 0, 98};  // 25 is position 16
     },
     {u"Ext 1 (0) does not exist (Tie Line Equip. No 3)"_s, u"Ext 2 (60) does not exist (Tie Line Equip. No 3)"_s,
      u"Fax (0) does not exist (Tie Line Equip. No 3)"_s,
      u"Group Extension No 99 does not exist (Tie Line Equip. No 3)"_s,
      u"Group Extension No 98 does not exist (Tie Line Equip. No 3)"_s}},
    {"OnlyInstalledTieLinesChecked", 1,
     [](Configuration& c) {
         for (int i = 3; i <= Configuration::MaxTieLines; ++i) {
             c.TieLines[i].IncomingExt1 = 100;
             c.TieLines[i].IncomingExt2 = 101;
             c.TieLines[i].FaxExt = 0;
             c.TieLines[i].GroupMembers[1] = 102;
             c.TieLines[i].Features[TieNightBellForExt1] = FlagOn;
         }
         c.TieLines[2].FaxExt = 100;
     },
     {u"Fax (100) does not exist (Tie Line Equip. No 2)"_s}},
    {"NightBellNotSetThenUnchangedNumberChecked", 1,
     [](Configuration& c) {
         c.TieLines[2].Features[TieNightBellForExt1] = FlagOn;
         c.TieLines[2].IncomingExt1 = 0;
         c.TieLines[1].Features[TieNightBellForExt2] = 1;  // as the exchange sends it
     },
     {u"Night Bell Not Set (Tie Line Equip. No 1)"_s, u"Night Bell Not Set (Tie Line Equip. No 2)"_s,
      u"Ext 1 (0) does not exist (Tie Line Equip. No 2)"_s}},
    {"PassesInOrder", 1,
     [](Configuration& c) {
         // The faults are set in the reverse of the order expected, so the messages must follow
         // the passes: extension numbers, then members, then tie lines.
         c.TieLines[1].FaxExt = 70;
         c.Extensions[1].GroupMembers[1] = 71;
         c.Extensions[8].ExtNo = 72;
     },
     {u"Invalid Extension No '72' (Equipment No 8)"_s, u"Group Extension No 71 does not exist (Equipment No 1)"_s,
      u"Fax (70) does not exist (Tie Line Equip. No 1)"_s}},
};

INSTANTIATE_TEST_SUITE_P(Check, CheckFindings, ::testing::ValuesIn(findingCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CheckNightBell, TieLinesRoutedToTheFirstNightBellExtension)
{
    Configuration config = cleanConfiguration(1);
    config.Extensions[2].ClassOfService = 3;  // number 11
    config.Extensions[5].ClassOfService = 3;  // number 14, reported
    config.TieLines[1].Features[TieNightBellForExt1] = FlagOn;
    config.TieLines[1].IncomingExt1 = 0;
    config.TieLines[2].Features[TieNightBellForExt2] = FlagOn;
    config.TieLines[2].IncomingExt2 = 99;
    config.TieLines[3].Features[TieNightBellForExt1] = FlagOn;  // not installed

    const CheckResult result = CheckConfiguration(config, false);

    EXPECT_EQ(result.errorCount, 1);
    EXPECT_EQ(config.TieLines[1].IncomingExt1, 11);
    EXPECT_EQ(config.TieLines[1].IncomingExt2, 10);
    EXPECT_EQ(config.TieLines[2].IncomingExt1, 10);
    EXPECT_EQ(config.TieLines[2].IncomingExt2, 11);
    EXPECT_EQ(config.TieLines[3].IncomingExt1, 10);
    EXPECT_FALSE(config.DocumentChanged);
}

TEST(CheckOverflow, ListsTheFirst150AndCountsTheRest)
{
    Configuration config = cleanConfiguration(4);
    // Four slots put all 32 positions in service with numbers 10..41, so each 99 is an error.
    for (int i = 1; i <= Configuration::MaxExtensions; ++i) {
        config.Extensions[i].GroupMembers.fill(99);
        config.Extensions[i].PickUpMembers.fill(99);
    }
    // 32 positions x 8 places x 2 lists; element 0 is not a member.
    const int expected = 32 * 8 * 2;

    const CheckResult result = CheckConfiguration(config, true);

    EXPECT_EQ(result.errorCount, expected);
    const QStringList lines = result.lines();
    // Start line, 150 messages, overflow line and end line. The count still covers all 512 errors,
    // so the overflow line says 362 more.
    ASSERT_EQ(lines.size(), 1 + 150 + 1 + 1);
    EXPECT_EQ(lines.first(), u"Start of Error Checking"_s);
    EXPECT_EQ(lines.at(1).toStdString(), "Group Extension No 99 does not exist (Equipment No 1)");
    // Message 150 is the 75th pair: position 10, place 3, pick-up.
    EXPECT_EQ(lines.at(150).toStdString(), "PickUp Extension No 99 does not exist (Equipment No 10)");
    EXPECT_EQ(lines.at(151), QStringLiteral("... and %1 more errors").arg(expected - 150));
    EXPECT_EQ(lines.last(), u"End of Error Checking"_s);
    expectLocationsAsNamed(result);
    EXPECT_EQ(result.locationOfLine(150), CheckLocation::extension(10));
}

TEST(CheckOverflow, ExactlyCapacityHasNoOverflowLine)
{
    Configuration config = cleanConfiguration(4);
    // 18 positions x 8 group places + 6 more = 150.
    for (int i = 1; i <= 18; ++i)
        config.Extensions[i].GroupMembers.fill(99);
    for (int j = 1; j <= 6; ++j)
        config.Extensions[19].PickUpMembers[j] = 98;

    const CheckResult result = CheckConfiguration(config, false);

    EXPECT_EQ(result.errorCount, 150);
    // The 150 messages plus the start and end lines; an overflow line would make it 153.
    EXPECT_EQ(result.lines().size(), 152);
    EXPECT_FALSE(result.text.contains(u"more errors"_s));
}

// The worked example: three slotCount, 49 and 47 in service, 48 and 46 free.
Configuration renumberingExample()
{
    // Three slots put positions 1..24 in service and leave 25..32 free. Positions 31 and 32 repeat
    // 13 and 12, held by positions 4 and 3, so these two need new numbers; 35..40 clash with
    // nothing.
    Configuration config = cleanConfiguration(3);
    for (int i = 1; i <= 22; ++i)
        config.Extensions[i].ExtNo = std::int16_t(9 + i);  // 10..31
    config.Extensions[23].ExtNo = 47;
    config.Extensions[24].ExtNo = 49;
    for (int p = 25; p <= 30; ++p)
        config.Extensions[p].ExtNo = std::int16_t(p + 10);  // 35..40: free, kept
    config.Extensions[31].ExtNo = 13;
    config.Extensions[32].ExtNo = 12;
    return config;
}

TEST(CheckRenumbering, WorkedExampleAndSecondRunChangesNothing)
{
    Configuration config = renumberingExample();

    // Free positions are handled from 32 down, each taking the highest unused number. For 32, 49
    // is taken and 48 is free; for 31, 49, 48 and 47 are taken, which leaves 46.
    const CheckResult first = CheckConfiguration(config, true);

    EXPECT_EQ(first.errorCount, 0);
    EXPECT_EQ(first.text.toStdString(), "No errors found\r\n"
                                        "Unused Extension 32 auto changed (12 -> 48)\r\n"
                                        "Unused Extension 31 auto changed (13 -> 46)");
    EXPECT_EQ(config.Extensions[32].ExtNo, 48);
    EXPECT_EQ(config.Extensions[31].ExtNo, 46);
    expectLocationsAsNamed(first);
    EXPECT_EQ(first.locationOfLine(1), CheckLocation::extension(32));
    for (int p = 25; p <= 30; ++p)
        EXPECT_EQ(config.Extensions[p].ExtNo, p + 10);
    EXPECT_FALSE(config.DocumentChanged);

    // After the first run no free position clashes any more, so a repeat must add no lines and
    // move no number.
    const Configuration afterFirst = config;
    const CheckResult second = CheckConfiguration(config, true);
    EXPECT_EQ(second.errorCount, 0);
    EXPECT_EQ(second.text, u"No errors found"_s);
    EXPECT_EQ(config.Extensions, afterFirst.Extensions);
}

TEST(CheckRenumbering, OneSlotSkipsEveryNumberInService)
{
    Configuration config = cleanConfiguration(1);
    for (int i = 1; i <= 8; ++i)
        config.Extensions[i].ExtNo = std::int16_t(41 + i);  // 42..49
    // Number 10 has left service, and a route to a missing extension would be an error, which
    // prevents the renumbering under test.
    for (int i = 1; i <= 2; ++i)
        config.TieLines[i].IncomingExt1 = config.TieLines[i].IncomingExt2 = config.TieLines[i].FaxExt = 42;
    // All 24 free positions repeat the number of position 1, so each of them has to move.
    for (int p = 9; p <= 32; ++p)
        config.Extensions[p].ExtNo = 42;

    const CheckResult result = CheckConfiguration(config, true);

    // 49..42 are taken, so position 32 gets 41 and each lower one the next
    // number down: p + 9.
    QStringList expected{u"No errors found"_s};
    for (int p = 32; p >= 9; --p)
        expected << QStringLiteral("Unused Extension %1 auto changed (42 -> %2)").arg(p).arg(p + 9);
    EXPECT_EQ(result.errorCount, 0);
    EXPECT_EQ(result.lines(), expected);
    for (int p = 9; p <= 32; ++p)
        EXPECT_EQ(config.Extensions[p].ExtNo, p + 9);
}

// One way to keep the numbers as they are, although positions 31 and 32 of the example would
// otherwise be changed.
struct NoRenumberingCase {
    const char* name;
    bool autoChange;
    std::function<void(Configuration&)> change;
    int errorCount;
};

void PrintTo(const NoRenumberingCase& c, std::ostream* os) { *os << c.name; }

class CheckNoRenumbering : public ::testing::TestWithParam<NoRenumberingCase> {};

TEST_P(CheckNoRenumbering, LeavesNumbersAlone)
{
    const NoRenumberingCase& c = GetParam();
    Configuration config = renumberingExample();
    c.change(config);
    // Copied after the case's own change, so the comparison sees only what the check does.
    const auto before = config.Extensions;

    const CheckResult result = CheckConfiguration(config, c.autoChange);

    EXPECT_EQ(result.errorCount, c.errorCount);
    EXPECT_FALSE(result.text.contains(u"Unused Extension"_s));
    EXPECT_EQ(config.Extensions, before);
}

// Renumbering needs the switch on, no errors and positions out of service. In the second case,
// position 2 repeats 10 and that single error holds it back.
const NoRenumberingCase noRenumberingCases[] = {
    {"AutoChangeOff", false, [](Configuration&) {}, 0},
    {"ErrorsPresent", true, [](Configuration& c) { c.Extensions[2].ExtNo = 10; }, 1},
    {"FourSlots", true,
     [](Configuration& c) {
         // The fourth slot brings positions 25..32 into service, where 13 and 12 would be
         // duplicates; 45 and 44 keep the case free of errors.
         c.System.SlotCount = 4;
         c.Extensions[31].ExtNo = 45;
         c.Extensions[32].ExtNo = 44;
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Check, CheckNoRenumbering, ::testing::ValuesIn(noRenumberingCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A small system whose first numbers were changed: the tie lines above its
// size still name the template's numbers, but they are not installed.
TEST(CheckTieLines, RenumberedOneSlotSystemHasNoErrors)
{
    Configuration config = fixtures::newConfiguration(1, 1);
    config.Extensions[1].ExtNo = 200;
    config.Extensions[2].ExtNo = 201;
    for (int i = 1; i <= 2; ++i) {
        config.TieLines[i].IncomingExt1 = 200;
        config.TieLines[i].IncomingExt2 = 201;
        config.TieLines[i].FaxExt = 200;
    }
    // Guards the setup: the uninstalled tie line must still name 100, or the test would not show
    // that such lines are ignored.
    ASSERT_EQ(config.TieLines[3].IncomingExt1, 100);

    const CheckResult result = CheckConfiguration(config, false);

    EXPECT_EQ(result.errorCount, 0);
    EXPECT_EQ(result.text, u"No errors found"_s);
}

class CheckNewConfiguration : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(CheckNewConfiguration, HasNoErrors)
{
    const auto [slotCount, digits] = GetParam();
    Configuration config = fixtures::newConfiguration(slotCount, digits);

    const CheckResult result = CheckConfiguration(config, false);
    EXPECT_EQ(result.errorCount, 0) << result.text.toStdString();
    EXPECT_EQ(result.text, u"No errors found"_s);

    // Renumbering lines may follow when it is switched on, so only the first line is compared.
    const CheckResult programming = CheckConfiguration(config, true);
    EXPECT_EQ(programming.errorCount, 0);
    EXPECT_EQ(programming.lines().first(), u"No errors found"_s);
}

// The end of Range is excluded: slots 1..4 with both number lengths give eight tests.
INSTANTIATE_TEST_SUITE_P(Check, CheckNewConfiguration,
                         ::testing::Combine(::testing::Range(1, 5), ::testing::Values(0, 1)));

}  // namespace
}  // namespace keelwise
