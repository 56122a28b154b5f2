// What a box keeps of an edit, however the characters came in.
#include "model/EntryFilter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

// A rule joins the kind of characters a box takes with its width in stored characters.
constexpr EntryRule Digits3{EntryCharacters::Digits, 3};
constexpr EntryRule Name16{EntryCharacters::Text, 16};
constexpr EntryRule Notes8{EntryCharacters::Notes, 8};

// The filter compares the text before and after an edit, so typing, pasting and replacing a
// selection follow the same path. What was inserted is filtered first and then shortened to the
// room left; the cursor ends behind what was kept.
TEST(EntryFilter, KeepsTheAcceptedCharactersOfAnInsertionUpToTheWidth)
{
    struct Case {
        const char* what;
        EntryRule rule;
        QString before, after, text;
        int cursor;
        // Characters of the wrong kind set refused, and those Windows-1252 cannot hold set
        // unstorable as well. Running out of room sets cut, so one paste can be both refused and
        // cut.
        bool refused, unstorable, cut;
    };
    // In "the middle is cut", "123456" arrives between "ab" and "cd". Four of six places are
    // taken, so "12" stays and the cursor stops at 4. In the notes case "ab\ncd\n" fills the
    // field: four letters plus two breaks of two characters make 8. The overlong PIN "12345" is
    // not shortened to four digits; just the added 6 is dropped.
    const Case cases[] = {
        {"digits of a paste", Digits3, u""_s, u"a1b2c3d4"_s, u"123"_s, 3, true, false, true},
        {"a letter typed into digits", Digits3, u"12"_s, u"12x"_s, u"12"_s, 2, true, false, false},
        {"access letters raised", PinAccessRule, u""_s, u"Deep test"_s, u"EEPTET"_s, 6, true, false, false},
        {"a PIN has four digits", PinCodeRule, u""_s, QString(8418, QLatin1Char('7')), u"7777"_s, 4, false, false,
         true},
        {"a line break pasted into a name", Name16, u"Ship"_s, u"Ship\r\nAhoy"_s, u"ShipAhoy"_s, 8, true, false, false},
        {"outside Windows-1252", Name16, u""_s, QStringLiteral("Br\u00fccke\u20ac\u8239x"),
         QStringLiteral("Br\u00fccke\u20acx"), 8, true, true, false},
        {"one character outside the basic plane", Name16, u"a"_s, QString::fromUtf8("a\xf0\x9f\x9a\xa2"), u"a"_s, 1,
         true, true, false},
        {"a C1 control is a control", Name16, u""_s, QStringLiteral("x\u0081"), u"x"_s, 1, true, false, false},
        {"the middle is cut, not what follows", EntryRule{EntryCharacters::Text, 6}, u"abcd"_s, u"ab123456cd"_s,
         u"ab12cd"_s, 4, false, false, true},
        {"a selection replaced", Name16, u"Galley"_s, u"Gxz"_s, u"Gxz"_s, 3, false, false, false},
        {"a deletion", Name16, u"Galley"_s, u"Gal"_s, u"Gal"_s, 3, false, false, false},
        {"an overlong shown text keeps its characters", PinCodeRule, u"12345"_s, u"123456"_s, u"12345"_s, 5, false,
         false, true},
        {"notes count a line break twice", Notes8, u"ab"_s, u"ab\ncd\nef"_s, u"ab\ncd\n"_s, 6, false, false, true},
        {"notes refuse a tab", Notes8, u""_s, u"a\tb"_s, u"ab"_s, 2, true, false, false},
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
    // A refused character gives an empty optional. Digits means 0 to 9, so a Unicode digit from
    // another script is refused even though Qt counts it as a digit.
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
