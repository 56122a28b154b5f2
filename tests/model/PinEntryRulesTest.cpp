// What the PIN window's boxes accept, show and store.
#include "model/PinEntryRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

TEST(PinPaging, PagesOfTenEndingAt255)
{
    // A page may start at any PIN, not just at 1, 11, 21 and so on: 245 stays 245. The top is held
    // between 1 and 246, so 250 gives 246 and 0 gives 1.
    const struct {
        int value, top;
    } cases[] = {{1, 1}, {11, 11}, {245, 245}, {246, 246}, {250, 246}, {255, 246}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(pinPageTop(c.value), c.top) << c.value;
    EXPECT_EQ(pinPageTop(255) + PinsPerPage - 1, 255);
}

TEST(PinPaging, PageKeysMoveTenAndStopAtTheEnds)
{
    // Moves count from the current top and are then held to the ends. From 241, 251 becomes 246;
    // going back from there gives 236, not 241, so the two keys do not undo each other at the end.
    const struct {
        int top;
        PinPageMove move;
        int next;
    } cases[] = {{1, PinPageMove::NextPage, 11},      {241, PinPageMove::NextPage, 246},
                 {246, PinPageMove::NextPage, 246},   {246, PinPageMove::PreviousPage, 236},
                 {5, PinPageMove::PreviousPage, 1},   {1, PinPageMove::PreviousPage, 1},
                 {120, PinPageMove::FirstPage, 1},    {120, PinPageMove::LastPage, 246}};
    for (const auto& c : cases)
        EXPECT_EQ(pinPageTopAfter(c.top, c.move), c.next) << c.top << " " << int(c.move);
}

TEST(PinCodeBox, ShowsFourDigitsAndStoresWhatTheFieldHolds)
{
    // Padding to four digits sets a minimum, not a maximum: a stored value outside the PIN range
    // is shown as it is, so damaged data stays visible.
    EXPECT_EQ(pinCodeText(0), u"0000"_s);
    EXPECT_EQ(pinCodeText(42), u"0042"_s);
    EXPECT_EQ(pinCodeText(1234), u"1234"_s);
    EXPECT_EQ(pinCodeText(32767), u"32767"_s);
    EXPECT_EQ(pinCodeText(-3), u"-3"_s);

    // Reading stops at the first character that is no digit, so "12a4" gives 12. Too large a
    // number is held to 32767, unlike numberBoxValue, which turns it into 0.
    const struct {
        const char* text;
        int stored;
    } entries[] = {{"", 0},          {"0000", 0},     {"0042", 42},       {"1234", 1234},
                   {"32767", 32767}, {"32768", 32767}, {"999999999999", 32767}, {"12a4", 12}};
    for (const auto& e : entries)
        EXPECT_EQ(pinCodeFromEntry(QString::fromLatin1(e.text)), e.stored) << e.text;
}

TEST(PinCodeBox, OnlyDigitKeys)
{
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(isPinKey(QLatin1Char(c)));
    // Backspace is not a PIN key either, so a caller that filters keys with this function has to
    // let editing keys through itself.
    for (QChar c : {QChar(u'a'), QChar(u' '), QChar(u'\b'), QChar(u'-'), QChar(u'\u0663')})
        EXPECT_FALSE(isPinKey(c)) << int(c.unicode());
}

TEST(PinRangeWarning, OnceForEachNewValueOutOfRange)
{
    // A warning needs two things: a value outside 1000 to 9999 and a difference from the stored
    // one. The comparison uses the value as it would be stored: "99999" becomes 32767, so it warns
    // over 1234 but not once 32767 is stored.
    const struct {
        const char* text;
        int stored;
        bool warns;
    } cases[] = {
        {"1234", 5678, false}, {"1000", 0, false}, {"9999", 0, false},
        {"123", 1234, true},   {"123", 123, false},  // the same value again
        {"", 1234, true},      {"", 0, false},        // empty stores 0
        {"0999", 999, false},  {"10000", 1234, true},
        {"99999", 1234, true}, {"99999", 32767, false},  // beyond the field: stored as 32767
    };
    for (const auto& c : cases)
        EXPECT_EQ(pinNeedsRangeWarning(QString::fromLatin1(c.text), std::int16_t(c.stored)), c.warns)
            << c.text << " stored " << c.stored;
    EXPECT_EQ(pinRangeMessage().text, u"PIN must between 1000 and 9999"_s);
}

TEST(PinAccessBox, LettersKeysAndExplanation)
{
    // Bits 1, 2 and 4 stand for E, P and T, and the letters appear in that order. For 8 | 4 = 12
    // the result is just "T".
    EXPECT_EQ(pinAccessLetters(0), u""_s);
    EXPECT_EQ(pinAccessLetters(1), u"E"_s);
    EXPECT_EQ(pinAccessLetters(2), u"P"_s);
    EXPECT_EQ(pinAccessLetters(4), u"T"_s);
    EXPECT_EQ(pinAccessLetters(7), u"EPT"_s);
    EXPECT_EQ(pinAccessLetters(std::int16_t(8 | 4)), u"T"_s);  // other bits are not shown

    // Lower-case letters are raised here, and an empty optional means that the key is refused.
    EXPECT_EQ(pinAccessKey(QChar(u't')), QChar(u'T'));
    EXPECT_EQ(pinAccessKey(QChar(u'E')), QChar(u'E'));
    EXPECT_EQ(pinAccessKey(QChar(u'p')), QChar(u'P'));
    for (QChar c : {QChar(u'x'), QChar(u'1'), QChar(u'\b'), QChar(u' ')})
        EXPECT_FALSE(pinAccessKey(c).has_value()) << int(c.unicode());

    // The order of the letters does not matter, and the bits are combined with OR: "TPE" gives 4 |
    // 2 | 1 = 7, while a doubled "TT" stays 4 and does not become 8.
    EXPECT_EQ(pinAccessFromLetters(QStringLiteral("TPE")), 7);
    EXPECT_EQ(pinAccessFromLetters(QStringLiteral("TT")), 4);
    EXPECT_EQ(pinAccessFromLetters(QString()), 0);
    // The explanation has its own fixed order, Engineer, PA, Tie, whatever order the letters have.
    // The list of type names below puts Tie before PA, so an index into one does not fit the
    // other.
    EXPECT_EQ(pinAccessExplanation(QStringLiteral("TPE")),
              (QStringList{u"Engineer"_s, u"PA Access"_s, u"Tie Access"_s}));
    EXPECT_EQ(pinAccessExplanation(QStringLiteral("T")), QStringList{u"Tie Access"_s});
    EXPECT_EQ(pinAccessTypeNames(), (QStringList{u"Engineer"_s, u"Tie Access"_s, u"PA Access"_s}));
}

}  // namespace
}  // namespace keelwise
