// Hex and decimal fields, the command lines and the data of read replies.
#include "link/LineFormat.h"
#include "link/RecordImages.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

// A blank configuration of the given size with one numbering, so that each
// test sets exactly what it looks at.
Configuration blankConfiguration(int slotCount)
{
    Configuration config;
    config.System.SlotCount = std::int16_t(slotCount);
    return config;
}

TEST(LineFormatTest, HexFieldsFollowTheirWidthRules)
{
    // Hex2 pads a short value but keeps the first two digits of a long one: 5 gives 05, while
    // 0x1F4 gives 1F and not F4. Hex4 shows -1 as its 16-bit pattern, FFFF.
    const struct {
        int value;
        const char* hex2;
        const char* hex4;
    } cases[] = {
        {0, "00", "0000"},      {5, "05", "0005"},   {0xAB, "AB", "00AB"},
        {0x1F4, "1F", "01F4"},  {-1, "FF", "FFFF"},  {0x2FD0, "2F", "2FD0"},
        {0x40 + 3, "43", "0043"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex2(c.value), QByteArray(c.hex2)) << c.value;
        EXPECT_EQ(Hex4(c.value), QByteArray(c.hex4)) << c.value;
    }
}

TEST(LineFormatTest, ReceivedHexCountsNonHexCharactersAsZero)
{
    EXPECT_EQ(hexValue("fe"), 0xFE);
    // A bad character is zero in its own place only, so "G5" still gives 5. A decimal field
    // differs: in "1X" one bad character makes the whole value 0, not 10.
    EXPECT_EQ(hexValue("0G"), 0x00);
    EXPECT_EQ(hexValue("G5"), 0x05);
    EXPECT_EQ(hexValue(""), 0);
    EXPECT_EQ(decimalValue("01"), 1);
    EXPECT_EQ(decimalValue("1X"), 0);
    EXPECT_EQ(decimalValue(""), 0);
    // Overlong text never overflows: its last seven digits make the value.
    EXPECT_EQ(hexValue(QByteArray(40, 'F')), 0x0FFFFFFF);
    // Seven hex digits are 28 bits and fit a positive int; of 123456789A the last seven are
    // 456789A.
    EXPECT_EQ(hexValue("123456789A"), 0x456789A);
    // Forty nines must stay a large number and not turn into 0 or some two-digit value.
    EXPECT_GT(decimalValue(QByteArray(40, '9')), 99);
}

TEST(LineFormatTest, CommandLines)
{
    Configuration config = blankConfiguration(4);
    config.System.PinIdFlags = 3;
    config.System.LoggingFlags = 15;
    // After the percent sign come 05 for a write, 05 for the section, the address 0004 and the
    // byte count 0C, which is 12 bytes or 24 digits. The flags 3 and 15 appear as the first byte,
    // 03, and the sixth, 0F.
    EXPECT_EQ(recordWriteCommand(config, WireSection::System, 1), QByteArray("%050500040C$03000000000F000000000000:\r"));
    EXPECT_EQ(recordReadCommand(WireSection::Extensions, 2), QByteArray("%0401004040$:\r"));
    EXPECT_EQ(recordReadCommand(WireSection::Pins, 1), QByteArray("%0404003030$:\r"));
    // PIN records are 0x30 bytes apart and record 1 starts at 0x30, not at 0, so record 255 is at
    // 255 * 0x30 = 0x2FD0.
    EXPECT_EQ(recordReadCommand(WireSection::Pins, 255), QByteArray("%04042FD030$:\r"));
    EXPECT_EQ(recordReadCommand(WireSection::System, 1), QByteArray("%040500040C$:\r"));
    const QByteArray write = recordWriteCommand(config, WireSection::TieLines, 8);
    EXPECT_TRUE(write.startsWith("%050201C040$"));
    // 12 characters up to the dollar sign, 64 bytes as 128 digits, then the colon and the carriage
    // return.
    EXPECT_EQ(write.size(), 12 + 128 + 2);
    EXPECT_TRUE(write.endsWith(":\r"));
}

TEST(LineFormatTest, RecordNumbersFromReplyAddresses)
{
    // The way back from address to record: extension address 0x07C0 / 0x40 + 1 gives 32, while
    // 0x0800 would be number 33 and gives none. For PINs, address 0 lies before record 1 and
    // 0x3000 would be number 256.
    const struct {
        WireSection section;
        int address;
        std::optional<int> record;
    } cases[] = {
        {WireSection::Extensions, 0x0000, 1}, {WireSection::Extensions, 0x07C0, 32},
        {WireSection::Extensions, 0x0800, std::nullopt}, {WireSection::TieLines, 0x01C0, 8},
        {WireSection::PaLines, 0x0100, std::nullopt},   {WireSection::Pins, 0x0030, 1},
        {WireSection::Pins, 0x2FD0, 255},               {WireSection::Pins, 0x0000, std::nullopt},
        {WireSection::Pins, 0x3000, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordFromAddress(c.section, c.address), c.record) << int(c.section) << " " << c.address;
}

TEST(LineFormatTest, ReplyDataNeedsTheWholeImage)
{
    const QByteArray reply = "!04050004" "0C" "0" "03000000000f000000000000";
    const auto data = replyData(reply, 12);
    ASSERT_TRUE(data);
    EXPECT_EQ(hexDigits(*data), QByteArray("03000000000F000000000000"));
    EXPECT_FALSE(replyData(reply.chopped(1), 12));
    // The data starts after twelve characters, so it is "zz" here, which counts as zero. The extra
    // "1" after it does no harm.
    EXPECT_EQ(hexDigits(*replyData("!0405000400 zz1", 1)), QByteArray("00"));
}

}  // namespace
}  // namespace keelwise
