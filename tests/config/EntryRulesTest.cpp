/*
 * Checks the rules between what a user types and what is stored: number entries, member lists,
 * flag bits, notes and command line words, and the lookups that turn stored values back into shown
 * text. Entry checks take text and answer with a verdict, an optional or a fallback of 0. Lookups
 * must cope with stored values outside their tables, as a configuration can hold such values.
 */
#include "config/BuiltinTables.h"
#include "config/CommandLineWords.h"
#include "config/DisplayLookups.h"
#include "config/EntryRules.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(EntryRules, ExtensionNumberEntriesFollowTheNumbering)
{
    struct Case {
        int extDigits;
        const char* text;
        ExtNoEntry expected;
    };
    // With extDigits 0 the valid numbers are 10 to 49, with 1 they are 100 to 499, and both ends
    // are tried from either side. A sign or a leading space makes an entry non-numeric.
    // 99999999999 does not fit 32 bits, yet it is all digits, so it must count as out of range and
    // not as non-numeric.
    const Case cases[] = {
        {0, "", ExtNoEntry::Empty},         {0, "4a", ExtNoEntry::NotNumeric}, {0, " 12", ExtNoEntry::NotNumeric},
        {0, "-12", ExtNoEntry::NotNumeric}, {0, "9", ExtNoEntry::OutOfRange},  {0, "10", ExtNoEntry::Valid},
        {0, "49", ExtNoEntry::Valid},       {0, "50", ExtNoEntry::OutOfRange}, {1, "99", ExtNoEntry::OutOfRange},
        {1, "100", ExtNoEntry::Valid},      {1, "499", ExtNoEntry::Valid},     {1, "500", ExtNoEntry::OutOfRange},
        {1, "99999999999", ExtNoEntry::OutOfRange},
    };
    for (const Case& c : cases) {
        Configuration config;
        // The permitted range comes from the configuration, so the numbering has to be set before
        // the entry is checked.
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

    // Both limits belong to the range. Text that is no number and a number outside it give the
    // same empty result.
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("16"), 1, 16), 16);
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("17"), 1, 16), std::nullopt);
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("0"), 1, 16), std::nullopt);
    EXPECT_EQ(equipmentNumberEntry(QStringLiteral("x"), 1, 16), std::nullopt);
}

TEST(EntryRules, NumberBoxesStoreZeroForWhatIsNoNumber)
{
    EXPECT_EQ(numberBoxValue(QStringLiteral("123")), 123);
    EXPECT_EQ(numberBoxValue(QString()), 0);
    EXPECT_EQ(numberBoxValue(QStringLiteral("12b")), 0);
    EXPECT_EQ(numberBoxValue(QStringLiteral("32767")), 32767);
    // One more than the largest std::int16_t: it becomes 0 and does not wrap to -32768.
    EXPECT_EQ(numberBoxValue(QStringLiteral("32768")), 0);
    EXPECT_EQ(memberBoxText(0), QString());
    EXPECT_EQ(memberBoxText(101), QStringLiteral("101"));
}

TEST(EntryRules, CompactionKeepsUsedMembersFirstInOrder)
{
    // The used entries at 1, 4 and 6 move to 0, 1 and 2. The list keeps its seven places, with the
    // blanks at the end.
    QStringList texts = {"", "101", "", "", "103", "", "107"};
    compactMemberTexts(texts);
    EXPECT_EQ(texts, (QStringList{"101", "103", "107", "", "", "", ""}));
}

TEST(DisplayLookups, OutOfTableValuesShowNothingOrCustom)
{
    Configuration config;
    ProgramSettings settings;
    // Fills in the class names and the last class, which the class lookups below depend on.
    InitTables(config, settings);
    config.Pins[12].Name.setText(QStringLiteral("Chief Engineer"));
    config.Pins[255].Name.setText(QStringLiteral("Last"));
    EXPECT_EQ(pinNameShown(config, 12), QStringLiteral("Chief Engineer"));
    EXPECT_EQ(pinNameShown(config, 255), QStringLiteral("Last"));
    EXPECT_EQ(pinNameShown(config, 0), QString());
    EXPECT_EQ(pinNameShown(config, 256), QString());
    EXPECT_EQ(pinNameShown(config, -5), QString());

    EXPECT_EQ(classListIndexFor(config, ClassCrew), ClassCrew);
    // The built-in classes end at 6, so 7 is the first index without a class and falls back to
    // custom, as a negative one does.
    EXPECT_EQ(classListIndexFor(config, 7), ClassCustom);
    EXPECT_EQ(classListIndexFor(config, -1), ClassCustom);
    EXPECT_EQ(classNames(config).size(), 7);
    EXPECT_EQ(classNames(config).at(ClassDisabled), QStringLiteral("Disabled"));

    EXPECT_EQ(groupListIndexFor(2), 2);
    // Group kinds are 0 to 2; an unknown one selects the first entry.
    EXPECT_EQ(groupListIndexFor(3), 0);
}

TEST(EntryRules, FlagBitsChangeOnlyTheirOwnBit)
{
    std::int16_t flags = LoggingInternal | LoggingOutgoing;
    setFlagBit(flags, LoggingIncoming, true);
    EXPECT_EQ(flags, LoggingInternal | LoggingOutgoing | LoggingIncoming);
    setFlagBit(flags, LoggingIncoming, false);
    EXPECT_EQ(flags, LoggingInternal | LoggingOutgoing);
}

TEST(CommandLineWords, OnlyWholeSwitchWordsCountInAnyCase)
{
    struct Case {
        QStringList arguments;
        bool andFormat, faxGain;
    };
    // A word counts only whole: FAXGAINX is too long, and FAX and GAIN as two arguments are not
    // joined. The reverse holds within one argument, which is split at its spaces, so a switch
    // after a file name is found.
    const Case cases[] = {
        {{"faxgain", "andformat"}, true, true},
        {{"FAXGAINX"}, false, false},
        {{"FAX", "GAIN"}, false, false},
        {{"one", "AndFormat", "three"}, true, false},
        {{"ship.hcf  faxgain"}, false, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        ProgramSettings settings;
        // Both switches start on, so the cases expecting false, the empty list among them, show
        // that reading the words also turns a switch off.
        settings.AndFormatSwitch = true;
        settings.FaxGainSwitch = true;
        readCommandLineWords(settings, c.arguments);
        EXPECT_EQ(settings.AndFormatSwitch, c.andFormat) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(settings.FaxGainSwitch, c.faxGain) << c.arguments.join(' ').toStdString();
    }
}

TEST(DisplayLookups, NotesAreStoredWithCrLfAndWithinTheField)
{
    Configuration config;
    storeNotes(config, QStringLiteral("Deck 2\nBridge   "));
    EXPECT_EQ(config.System.ShipNotes.text(), QStringLiteral("Deck 2\r\nBridge"));
    EXPECT_EQ(shownNotes(config), QStringLiteral("Deck 2\nBridge"));
    // 255 letters and one line feed are 256 characters, but the line feed is stored as CR LF,
    // which makes 257. A length check on the text as typed would be one short for each line break.
    EXPECT_EQ(storedNotesLength(QString(255, QLatin1Char('x')) + QLatin1Char('\n')), 257);

    config.System.ShipName.setText(QStringLiteral("Argo"));
    EXPECT_EQ(notesCaption(config), QStringLiteral("Notes [Argo]"));
    storeShipName(config, QStringLiteral("Argo II   "));
    EXPECT_EQ(config.System.ShipName.text(), QStringLiteral("Argo II"));
}
