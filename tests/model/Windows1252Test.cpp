/*
 * Checks the conversion between Unicode text and the single-byte Windows-1252 code page, and the
 * test for whether a character has a byte there.
 */
#include "model/Windows1252.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(Windows1252, EveryByteSurvivesARoundTripThroughText)
{
    // The bytes include those the code page leaves unassigned, such as 0x81; they must map to some
    // character and back, or reading and writing a file would change it.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, MapsTheCodePageCharactersAndReplacesTheRest)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Kapit\u00e4n"), QByteArray("Kapit\xe4n")},
        {QStringLiteral("\u20ac 5"), QByteArray("\x80 5")},
        {QStringLiteral("\u2013\u0178"), QByteArray("\x96\x9f")},
        {QStringLiteral("\u65e5\u672c"), QByteArray("??")},
        {QString::fromUtf8("\xf0\x9f\x9a\xa2!"), QByteArray("?!")},  // one character outside the BMP
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWindows1252(c.text), c.bytes) << c.text.toStdString();
        // A question mark here stands for a lost character, so the way back cannot restore the
        // text.
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(fromWindows1252(c.bytes), c.text);
        }
    }
}

TEST(Windows1252, TellsWhichCharactersATextFieldHolds)
{
    for (const QChar c : QStringLiteral("a ~\u00a0\u00fc\u00ff\u20ac\u0178\u0081"))
        EXPECT_TRUE(isWindows1252Character(c)) << int(c.unicode());
    // The loop sees UTF-16 units, so the last character is tested as two surrogates, each refused
    // by itself. In toWindows1252 such a pair gives one question mark, not two.
    const QString outside = QStringLiteral("\u8239\u0100\u2028\ufffd") + QString::fromUtf8("\xf0\x9f\x9a\xa2");
    for (const QChar c : outside)
        EXPECT_FALSE(isWindows1252Character(c)) << int(c.unicode());
}
