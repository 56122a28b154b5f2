/*
 * Checks how the text of entry boxes becomes stored numbers and back. Extension numbers are judged
 * against the numbering in use, PIN IDs and equipment numbers against fixed or given bounds, and
 * plain number boxes against a 16-bit field. Two helpers work in place: one closes gaps in a
 * member list and one changes a single flag bit.
 */
#include "model/EntryRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;

TEST(EntryRules, ExtensionNumberEntriesFollowTheNumbering)
{
    struct Case {
        int extDigits;
        const char* text;
        ExtNoEntry expected;
    };
    // " 12" and "-12" count as not numeric, though QString::toInt would read both. "99999999999"
    // is too big for an int but consists of digits, so it is out of range and not NotNumeric.
    const Case cases[] = {
        {0, "", ExtNoEntry::Empty},         {0, "4a", ExtNoEntry::NotNumeric}, {0, " 12", ExtNoEntry::NotNumeric},
        {0, "-12", ExtNoEntry::NotNumeric}, {0, "9", ExtNoEntry::OutOfRange},  {0, "10", ExtNoEntry::Valid},
        {0, "49", ExtNoEntry::Valid},       {0, "50", ExtNoEntry::OutOfRange}, {1, "99", ExtNoEntry::OutOfRange},
        {1, "100", ExtNoEntry::Valid},      {1, "499", ExtNoEntry::Valid},     {1, "500", ExtNoEntry::OutOfRange},
        {1, "99999999999", ExtNoEntry::OutOfRange},
    };
    for (const Case& c : cases) {
        Configuration config;
        config.setNumbering(c.extDigits);
        EXPECT_EQ(checkExtNoEntry(config, QString::fromLatin1(c.text)), c.expected) << c.extDigits << " " << c.text;
    }
}

TEST(EntryRules, PinIdAndEquipmentNumberEntries)
{
    EXPECT_FALSE(isValidPinIdEntry(QString()));
    EXPECT_FALSE(isValidPinIdEntry(QStringLiteral("0")));
    EXPECT_TRUE(isValidPinIdEntry(QStringLiteral("1")));
    EXPECT_TRUE(isValidPinIdEntry(QStringLiteral("255")));
    EXPECT_FALSE(isValidPinIdEntry(QStringLiteral("256")));

    // Both bounds belong to the range, and an empty optional stands for text that is no number as
    // well as for a number outside it.
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("16"), 1, 16), 16);
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("17"), 1, 16), std::nullopt);
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("0"), 1, 16), std::nullopt);
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("x"), 1, 16), std::nullopt);
}

TEST(EntryRules, NumberBoxesStoreZeroForWhatIsNoNumber)
{
    // The whole text must be a number: "12b" gives 0, not 12. The limit is the largest 16-bit
    // value, and 32768 gives 0 instead of being held to 32767.
    EXPECT_EQ(numberBoxValue(QStringLiteral("123")), 123);
    EXPECT_EQ(numberBoxValue(QString()), 0);
    EXPECT_EQ(numberBoxValue(QStringLiteral("12b")), 0);
    EXPECT_EQ(numberBoxValue(QStringLiteral("32767")), 32767);
    EXPECT_EQ(numberBoxValue(QStringLiteral("32768")), 0);
    // Zero stands for an unused member, so it is shown as an empty box.
    EXPECT_EQ(memberBoxText(0), QString());
    EXPECT_EQ(memberBoxText(101), QStringLiteral("101"));
}

TEST(EntryRules, CompactionKeepsUsedMembersFirstInOrder)
{
    // The list keeps its length of seven: the three used texts move to the front and empty ones
    // fill the rest, so each box still has a text.
    QStringList texts = {u""_s, u"101"_s, u""_s, u""_s, u"103"_s, u""_s, u"107"_s};
    compactMemberTexts(texts);
    EXPECT_EQ(texts, (QStringList{u"101"_s, u"103"_s, u"107"_s, u""_s, u""_s, u""_s, u""_s}));
}

TEST(EntryRules, FlagBitsChangeOnlyTheirOwnBit)
{
    std::int16_t flags = LoggingInternal | LoggingOutgoing;
    setFlagBit(flags, LoggingIncoming, true);
    EXPECT_EQ(flags, LoggingInternal | LoggingOutgoing | LoggingIncoming);
    setFlagBit(flags, LoggingIncoming, false);
    EXPECT_EQ(flags, LoggingInternal | LoggingOutgoing);
}
