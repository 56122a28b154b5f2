// What a box keeps of an edit, however the characters came in.
#include "model/EntryFilter.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

constexpr EntryRule Digits3{EntryCharacters::Digits, 3};
constexpr EntryRule Name16{EntryCharacters::Text, 16};
constexpr EntryRule Notes8{EntryCharacters::Notes, 8};

TEST(EntryFilter, KeepsTheAcceptedCharactersOfAnInsertionUpToTheWidth)
{
    struct Case {
        const char* what;
        EntryRule rule;
        QString before, after, text;
        int cursor;
        bool refused, unstorable, cut;
    };
    const Case cases[] = {
        {"digits of a paste", Digits3, "", "a1b2c3d4", "123", 3, true, false, true},
        {"a letter typed into digits", Digits3, "12", "12x", "12", 2, true, false, false},
        {"access letters raised", PinAccessRule, "", "Deep test", "EEPTET", 6, true, false, false},
        {"a PIN has four digits", PinCodeRule, "", QString(8418, QLatin1Char('7')), "7777", 4, false, false, true},
        {"a line break pasted into a name", Name16, "Ship", "Ship\r\nAhoy", "ShipAhoy", 8, true, false, false},
        {"outside Windows-1252", Name16, "", QStringLiteral("Br\u00fccke\u20ac\u8239x"),
         QStringLiteral("Br\u00fccke\u20acx"), 8, true, true, false},
        {"one character outside the basic plane", Name16, "a", QString::fromUtf8("a\xf0\x9f\x9a\xa2"), "a", 1, true,
         true, false},
        {"a C1 control is a control", Name16, "", QStringLiteral("x\u0081"), "x", 1, true, false, false},
        {"the middle is cut, not what follows", EntryRule{EntryCharacters::Text, 6}, "abcd", "ab123456cd", "ab12cd",
         4, false, false, true},
        {"a selection replaced", Name16, "Galley", "Gxz", "Gxz", 3, false, false, false},
        {"a deletion", Name16, "Galley", "Gal", "Gal", 3, false, false, false},
        {"an overlong shown text keeps its characters", PinCodeRule, "12345", "123456", "12345", 5, false, false,
         true},
        {"notes count a line break twice", Notes8, "ab", "ab\ncd\nef", "ab\ncd\n", 6, false, false, true},
        {"notes refuse a tab", Notes8, "", "a\tb", "ab", 2, true, false, false},
    };
    for (const Case& c : cases) {
        const FilteredEdit edit = filterEdit(c.rule, c.before, c.after);
        EXPECT_EQ(edit.text, c.text) << c.what;
        EXPECT_EQ(edit.cursor, c.cursor) << c.what;
        EXPECT_EQ(edit.refused, c.refused) << c.what;
        EXPECT_EQ(edit.unstorable, c.unstorable) << c.what;
        EXPECT_EQ(edit.cut, c.cut) << c.what;
    }
}

TEST(EntryFilter, CharactersEachKindTakes)
{
    EXPECT_EQ(entryCharacter(EntryCharacters::Digits, u'7'), QChar(u'7'));
    EXPECT_FALSE(entryCharacter(EntryCharacters::Digits, QChar(0x0663)));  // an Arabic-Indic three
    EXPECT_EQ(entryCharacter(EntryCharacters::AccessLetters, u't'), QChar(u'T'));
    EXPECT_FALSE(entryCharacter(EntryCharacters::AccessLetters, u'x'));
    EXPECT_EQ(entryCharacter(EntryCharacters::Notes, u'\n'), QChar(u'\n'));
    EXPECT_FALSE(entryCharacter(EntryCharacters::Text, u'\n'));
    EXPECT_EQ(entryCharacter(EntryCharacters::Text, QChar(0x20AC)), QChar(0x20AC));
}

}  // namespace
}  // namespace keelwise
