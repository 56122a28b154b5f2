// Record images and the decoding of read replies.
#include "link/RecordImages.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {


// QByteArray::at returns a plain char, which is signed on many platforms. The cast keeps a byte
// such as 0xA5 at 165 rather than a negative number, so it compares equal to the uint8_t constants
// in the tests. The index must lie inside the image.
std::uint8_t byteAt(const QByteArray& image, int k)
{
    return std::uint8_t(image.at(k));
}

// A blank configuration of the given size with one numbering, so that each
// test sets exactly what it looks at.
Configuration blankConfiguration(int slotCount)
{
    Configuration config;
    config.System.SlotCount = std::int16_t(slotCount);
    return config;
}

// Pins the first six bytes of an extension image and their decoding: enabled flag, three data
// bytes, then the number as decimal digits in nibbles. It also covers how the slot count overrides
// the enabled flag.
TEST(RecordImagesTest, ExtensionNumberAndEnabledByte)
{
    Configuration config = blankConfiguration(1);
    ExtensionRecord& ext = config.Extensions[1];
    ext.ExtNo = 10;
    ext.Features[FeatureExtensionEnabled] = FlagOn;
    ext.ExchangeData1 = 0x11;
    ext.ExchangeData2 = 0x22;
    ext.ExchangeData3 = 0x33;
    // The image reads 01 11 33 22 1A 00: ExchangeData3 goes out before ExchangeData2, which is why
    // the three values differ. In the last two bytes extension 10 has tens digit 1 and units digit
    // 0, and a zero digit there travels as nibble A, giving 1A.
    EXPECT_EQ(hexDigits(extensionImage(config, 1).first(6)), QByteArray("0111332" "21A00"));

    // Byte 4 holds tens and units with zero sent as A, and byte 5 holds the hundreds with zero
    // sent as plain 0. So 105 becomes A5 01, 100 becomes AA 01, and 23 becomes 23 00.
    const struct {
        int extNo;
        std::uint8_t byte4;
        std::uint8_t byte5;
    } numbers[] = {{105, 0xA5, 0x01}, {100, 0xAA, 0x01}, {499, 0x99, 0x04}, {23, 0x23, 0x00}};
    for (const auto& n : numbers) {
        ext.ExtNo = std::int16_t(n.extNo);
        const QByteArray image = extensionImage(config, 1);
        EXPECT_EQ(byteAt(image, 4), n.byte4) << n.extNo;
        EXPECT_EQ(byteAt(image, 5), n.byte5) << n.extNo;
        // Decoding into a fresh configuration shows that the number comes from the image alone,
        // with each A nibble turned back into a zero digit.
        Configuration back;
        ObtainTally tally;
        decodeExtension(back, 1, image, tally);
        EXPECT_EQ(back.Extensions[1].ExtNo, n.extNo);
    }

    // Record 9 is beyond a one-slot system: sent as not enabled.
    config.Extensions[9].Features[FeatureExtensionEnabled] = FlagOn;
    EXPECT_EQ(byteAt(extensionImage(config, 9), 0), 0x00);
    config.System.SlotCount = 2;
    // The same record goes out as enabled once a second slot exists, so the limit depends on
    // SlotCount at the time the image is built, and the record's own flag was never changed.
    EXPECT_EQ(byteAt(extensionImage(config, 9), 0), 0x01);
}

// The class sits in the low nibble of byte 12 under a fixed 4 in the high nibble. Classes 3 and 4
// also set a marker bit in byte 9, 0x02 and 0x20, which the other classes tried here leave clear.
TEST(RecordImagesTest, ClassOfServiceByteAndMarkerBits)
{
    Configuration config = blankConfiguration(4);
    const struct {
        int cls;
        std::uint8_t byte12;
        std::uint8_t byte9;
        int readBack;
    } cases[] = {{0, 0x40, 0x00, 0}, {3, 0x43, 0x02, 3}, {4, 0x44, 0x20, 4}, {6, 0x46, 0x00, 6}};
    for (const auto& c : cases) {
        config.Extensions[1].ClassOfService = std::int16_t(c.cls);
        const QByteArray image = extensionImage(config, 1);
        EXPECT_EQ(byteAt(image, 12), c.byte12) << c.cls;
        // Byte 9 is shared with feature bits, but no feature is on here, so the whole byte can be
        // compared with the marker alone.
        EXPECT_EQ(byteAt(image, 9), c.byte9) << c.cls;
        Configuration back;
        ObtainTally tally;
        decodeExtension(back, 1, image, tally);
        EXPECT_EQ(back.Extensions[1].ClassOfService, c.readBack);
    }
}

// Turns on one feature at a time and expects exactly one bit in bytes 9 and 10. The class of
// service stays at 0, so its marker bits don't get in the way.
TEST(RecordImagesTest, FeatureBitsTravelInBytesNineAndTen)
{
    const struct {
        int feature;
        int byte;
        std::uint8_t bit;
    } cases[] = {
        {FeatureRapidRing, 9, 0x08},          {FeatureIntrusionAllowed, 9, 0x10},
        {FeatureTieLineAccess, 10, 0x01},     {FeaturePaAccess, 10, 0x02},
        {FeatureNightBellAccess, 10, 0x04},   {FeatureRecallAccess, 10, 0x08},
        {FeatureHashEnabled, 10, 0x10},       {FeatureReceiveOnly, 10, 0x20},
        {FeatureLdDiallingDisabled, 10, 0x40}, {FeatureMfDiallingDisabled, 10, 0x80},
    };
    for (const auto& c : cases) {
        Configuration config = blankConfiguration(4);
        config.Extensions[2].Features[std::size_t(c.feature)] = 1;  // as received: 1 is on too
        const QByteArray image = extensionImage(config, 2);
        EXPECT_EQ(byteAt(image, c.byte), c.bit) << c.feature;
        // The other of the two bytes must stay zero, which catches a feature sent in both or in
        // the wrong one.
        EXPECT_EQ(byteAt(image, c.byte == 9 ? 10 : 9), 0) << c.feature;

        Configuration back;
        // Every feature starts as on, so decoding has to clear the bits that are absent from the
        // image as well as set the one present. A decoder that only set bits would fail here.
        back.Extensions[2].Features.fill(1);
        ObtainTally tally;
        decodeExtension(back, 2, image, tally);
        // Index 0 is left out of the comparison; from 1 upwards each entry must come back as
        // exactly 0 or 1.
        for (int f = 1; f < ExtensionFeatureCount; ++f)
            EXPECT_EQ(back.Extensions[2].Features[std::size_t(f)], f == c.feature ? 1 : 0) << c.feature;
    }
}

// Members are held as extension numbers but travel as record indexes counted from 0. A list takes
// eight bytes: one with the type bits and the number of members, then the references.
TEST(RecordImagesTest, MemberListsCarryReferencesOfTheLowestMatchingRecord)
{
    Configuration config = blankConfiguration(4);
    config.Extensions[3].ExtNo = 23;
    config.Extensions[7].ExtNo = 23;  // the same number twice: the lower record counts
    config.Extensions[5].ExtNo = 40;
    ExtensionRecord& ext = config.Extensions[1];
    ext.GroupType = GroupHunt;
    ext.GroupMembers = {0, 23, 0, 31, 0, 0, 0, 0, 0};  // 31 is no extension's number
    ext.PickUpEnabled = FlagOn;
    ext.PickUpMembers = {0, 40, 23, 0, 0, 0, 0, 0, 0};

    const QByteArray image = extensionImage(config, 1);
    // Number 23 is found in record 3 and sent as 02. Zero entries and the unknown 31 are dropped,
    // so the first byte is 0x40 for a hunt group plus a count of 1.
    EXPECT_EQ(hexDigits(image.sliced(32, 8)), QByteArray("4102000000000000"));
    // The pick-up list keeps the order of its members: 40 in record 5 gives 04, then 23 in record
    // 3 gives 02. Its first byte is 0x80 plus a count of 2.
    EXPECT_EQ(hexDigits(image.sliced(40, 8)), QByteArray("8204020000000000"));

    ext.GroupType = GroupMultipleCallForward;
    EXPECT_EQ(byteAt(extensionImage(config, 1), 32), 0x81);
    ext.GroupType = GroupNone;
    ext.PickUpEnabled = FlagOff;
    // With no group type and pick-up off, both lists go out as zeros although the member arrays
    // still hold numbers. The type and the flag decide, not the contents.
    EXPECT_EQ(extensionImage(config, 1).sliced(32, 16), QByteArray(16, '\0'));
}

// Reading back takes two steps, because a reference can name an extension record that has not
// arrived yet. Decoding stores the raw indexes, and convertReferences turns them into numbers
// afterwards.
TEST(RecordImagesTest, ReadMemberListsKeepRawIndexesUntilConverted)
{
    Configuration source = blankConfiguration(4);
    source.Extensions[3].ExtNo = 23;
    source.Extensions[5].ExtNo = 40;
    source.Extensions[1].GroupType = GroupMultipleCallForward;
    source.Extensions[1].GroupMembers = {0, 40, 23, 0, 0, 0, 0, 0, 0};

    Configuration back;
    ObtainTally tally;
    // All extensions are decoded before the conversion, which looks the numbers up in the records
    // of this same configuration. Converting earlier would meet records whose ExtNo is not filled
    // in.
    for (int n = 1; n <= Configuration::MaxExtensions; ++n)
        decodeExtension(back, n, extensionImage(source, n), tally);
    const ExtensionRecord& ext = back.Extensions[1];
    EXPECT_EQ(ext.GroupType, GroupMultipleCallForward);
    // Indexes 4 and 2 stand for records 5 and 3. Unused places hold -1, since 0 is a valid
    // reference to record 1; element 0 of the array is not a member and stays 0.
    const std::array<std::int16_t, 9> raw{0, 4, 2, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(ext.GroupMembers, raw);
    EXPECT_EQ(ext.PickUpEnabled, 0);

    convertReferences(back, tally);
    const std::array<std::int16_t, 9> numbers{0, 40, 23, 0, 0, 0, 0, 0, 0};
    // After conversion the unused places hold 0 again, the value for no member in a configuration.
    EXPECT_EQ(back.Extensions[1].GroupMembers, numbers);
    EXPECT_EQ(back.Extensions[1].PickUpMembers, (std::array<std::int16_t, 9>{}));
}

TEST(RecordImagesTest, ConversionLeavesRecordsTheRunDidNotRead)
{
    // An obtain cancelled after the extensions: tie lines keep the numbers
    // they hold, even one that would also be a valid index.
    Configuration config = blankConfiguration(4);
    config.TieLines[1].IncomingExt1 = 23;
    config.TieLines[1].GroupMembers[1] = 105;
    ObtainTally tally;
    // Only extension 1 passes through the tally, so the tally has no tie line marked as read when
    // the conversion runs.
    decodeExtension(config, 1, extensionImage(config, 1), tally);
    convertReferences(config, tally);
    EXPECT_EQ(config.TieLines[1].IncomingExt1, 23);
    EXPECT_EQ(config.TieLines[1].GroupMembers[1], 105);
}

// Covers a whole tie line: its flags, access digits, references to extensions and group list, and
// then which of these survive the read back and in what form.
TEST(RecordImagesTest, TieLineImageAndReadBack)
{
    Configuration config = blankConfiguration(1);
    config.Extensions[1].ExtNo = 10;
    config.Extensions[2].ExtNo = 11;
    config.Extensions[4].ExtNo = 13;
    TieLineRecord& tie = config.TieLines[2];
    tie.Features[TieEnabled] = FlagOn;
    tie.Features[TieDirectDialIn] = FlagOn;
    tie.Features[TieFaxActive] = FlagOn;
    tie.Features[TieNightBellForExt1] = FlagOn;  // not carried
    tie.DialType = DialDtmf;
    tie.AccessDigits = {FlagOn, 0, FlagOn, 0, 0, 0, 0, FlagOn, 0};
    tie.IncomingExt1 = 11;
    tie.IncomingExt2 = 13;
    tie.FaxExt = 0;
    tie.FaxGain = 7;
    tie.TieData1 = 0x21;
    tie.LineData = 0x7F;
    tie.GroupType = GroupHunt;
    tie.GroupMembers = {0, 13, 10, 0, 0, 0, 0, 0, 0};
    tie.Name.setText(QStringLiteral("Shore"));

    const QByteArray image = tieLineImage(config, 2);
    ASSERT_EQ(image.size(), 64);
    EXPECT_EQ(byteAt(image, 0), 0x01);
    EXPECT_EQ(byteAt(image, 4), 0x21);
    EXPECT_EQ(byteAt(image, 7), 0x7F);
    EXPECT_EQ(byteAt(image, 9), 0x02 | 0x04 | 0x08);
    // Access digit n is bit n of the byte, so digits 0, 2 and 7 give 0x01 + 0x04 + 0x80 = 0x85.
    EXPECT_EQ(byteAt(image, 10), 0x85);
    EXPECT_EQ(byteAt(image, 12), 0x00);
    // Extension 11 is in record 2 and 13 in record 4, so the two incoming extensions travel as 01
    // and 03 in bytes 14 and 15.
    EXPECT_EQ(byteAt(image, 14), 0x01);
    EXPECT_EQ(byteAt(image, 15), 0x03);
    // Members 13 and 10 become references 03 and 00. The count of 2 in the first byte is what
    // tells the second 00, record 1, from the unused zeros after it.
    EXPECT_EQ(hexDigits(image.sliced(32, 8)), QByteArray("4203000000000000"));
    EXPECT_EQ(byteAt(image, 47), 7);

    // Tie line 3 is beyond a one-slot system; a disabled line sends no
    // access digits.
    config.TieLines[3] = tie;
    EXPECT_EQ(byteAt(tieLineImage(config, 3), 0), 0x00);
    tie.Features[TieEnabled] = FlagOff;
    // The image taken earlier is a separate byte array, so it still describes the enabled line
    // when it is decoded below.
    EXPECT_EQ(byteAt(tieLineImage(config, 2), 10), 0x00);

    Configuration back;
    // A value unlike the 7 in the image, to show that decoding leaves FaxGain alone: it is sent
    // but not read back, and the 3 must remain.
    back.TieLines[2].FaxGain = 3;
    ObtainTally tally;
    for (int n = 1; n <= Configuration::MaxExtensions; ++n)
        decodeExtension(back, n, extensionImage(config, n), tally);
    decodeTieLine(back, 2, image, tally);
    convertReferences(back, tally);
    const TieLineRecord& read = back.TieLines[2];
    EXPECT_EQ(read.Features[TieEnabled], FlagOn);
    EXPECT_EQ(read.Features[TieDirectDialIn], 1);
    EXPECT_EQ(read.Features[TieFaxActive], 1);
    EXPECT_EQ(read.Features[TieNightBellForExt1], 0);
    EXPECT_EQ(read.DialType, DialDtmf);
    // Digits that are on come back as their bit values 1, 4 and 0x80 instead of FlagOn, so they
    // should be tested for being on and not compared with one constant.
    EXPECT_EQ(read.AccessDigits, (std::array<std::int16_t, 9>{1, 0, 4, 0, 0, 0, 0, 0x80, 0}));
    EXPECT_EQ(read.IncomingExt1, 11);
    EXPECT_EQ(read.IncomingExt2, 13);
    EXPECT_EQ(read.FaxExt, 10);  // 0 travels as index 0: extension record 1
    EXPECT_EQ(read.GroupMembers, (std::array<std::int16_t, 9>{0, 13, 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.FaxGain, 3);
    EXPECT_EQ(read.Name.text(), QStringLiteral("Shore"));
    EXPECT_EQ(read.TieData1, 0x21);
    EXPECT_EQ(read.LineData, 0x7F);
    EXPECT_EQ(tally.LastEnabledTie, 2);
}

TEST(RecordImagesTest, DialTypesOtherThanDtmfReadBackAsLoopDisconnect)
{
    Configuration config = blankConfiguration(4);
    for (const std::int16_t dial : {DialLoopDisconnect, DialAutoDetect}) {
        config.TieLines[1].DialType = dial;
        const QByteArray image = tieLineImage(config, 1);
        // Both types leave bit 0x02 of byte 9 clear, so the image cannot tell them apart and
        // auto-detect is lost on the way back.
        EXPECT_EQ(byteAt(image, 9) & 0x02, 0);
        Configuration back;
        ObtainTally tally;
        decodeTieLine(back, 1, image, tally);
        EXPECT_EQ(back.TieLines[1].DialType, DialLoopDisconnect);
    }
}

TEST(RecordImagesTest, PaLineImageAndReadBack)
{
    Configuration config = blankConfiguration(2);
    PaLineRecord& pa = config.PaLines[2];
    pa.Enabled = FlagOn;
    pa.AccessDigits = {0, FlagOn, 0, 0, FlagOn, 0, 0, 0};
    pa.LineData = 0x12;
    pa.Name.setText(QStringLiteral("Deck"));
    const QByteArray image = paLineImage(config, 2);
    // Access digits 1 and 4 give 0x02 + 0x10 = 0x12 in byte 8. LineData happens to have the same
    // value and appears in byte 4.
    EXPECT_EQ(hexDigits(image.first(16)), QByteArray("01000000120000011200000000000000"));

    config.PaLines[3] = pa;  // beyond two slots: not enabled, access digits still sent
    const QByteArray beyond = paLineImage(config, 3);
    EXPECT_EQ(byteAt(beyond, 0), 0x00);
    EXPECT_EQ(byteAt(beyond, 8), 0x12);

    Configuration back;
    ObtainTally tally;
    decodePaLine(back, 2, image, tally);
    EXPECT_EQ(back.PaLines[2].Enabled, FlagOn);
    // As with tie lines, each digit that is on is read back as its bit value.
    EXPECT_EQ(back.PaLines[2].AccessDigits, (std::array<std::int16_t, 8>{0, 2, 0, 0, 0x10, 0, 0, 0}));
    EXPECT_EQ(back.PaLines[2].Name.text(), QStringLiteral("Deck"));
    EXPECT_EQ(tally.LastEnabledPa, 2);
}

TEST(RecordImagesTest, PinImageCarriesCodeAndIdAsDigitNibbles)
{
    Configuration config = blankConfiguration(4);
    PinRecord& pin = config.Pins[5];
    pin.PinCode = 1203;
    pin.Features = PinAccessEngineer | PinAccessTie;
    pin.Enabled = FlagOn;
    pin.Name.setText(QStringLiteral("Chief Engineer"));
    const QByteArray image = pinImage(config, 5);
    ASSERT_EQ(image.size(), 48);
    // Code 1203 goes out with its last two digits first, A3 then 12, zero again as A. Then come
    // the record number 05 and the features 05, and the record number once more as digits: A5,
    // then AA for a hundreds digit of zero.
    EXPECT_EQ(hexDigits(image.first(6)), QByteArray("A31205" "05A5AA"));
    EXPECT_EQ(image.sliced(6, 10), QByteArray(10, '\0'));

    config.Pins[255].Enabled = FlagOn;
    config.Pins[255].PinCode = 9990;
    // Record 255 is FF in binary in byte 2, while as digits it is 55 and then A2: the 2 is the
    // hundreds digit and the A above it is constant.
    EXPECT_EQ(hexDigits(pinImage(config, 255).first(6)), QByteArray("9A99FF" "0055A2"));

    Configuration back;
    decodePin(back, 5, image);
    EXPECT_EQ(back.Pins[5].PinCode, 1203);
    EXPECT_EQ(back.Pins[5].Features, PinAccessEngineer | PinAccessTie);
    EXPECT_EQ(back.Pins[5].Enabled, FlagOn);
    EXPECT_EQ(back.Pins[5].Name.text(), QStringLiteral("Chief Engineer"));
}

TEST(RecordImagesTest, InactivePinTravelsWithEveryCodeNibbleB)
{
    Configuration config = blankConfiguration(4);
    config.Pins[7].PinCode = 4321;
    config.Pins[7].Enabled = FlagOff;
    const QByteArray image = pinImage(config, 7);
    EXPECT_EQ(hexDigits(image.first(3)), QByteArray("BBBB07"));
    // Only the image hides the code; the configuration keeps it, so the PIN can be enabled again
    // with its old code.
    EXPECT_EQ(config.Pins[7].PinCode, 4321);

    Configuration back;
    decodePin(back, 7, image);
    EXPECT_EQ(back.Pins[7].Enabled, FlagOff);
    EXPECT_EQ(back.Pins[7].PinCode, 11 * 1111);  // each B counts eleven in its place

    // One B nibble is enough to read a PIN as inactive.
    QByteArray oneB = image;
    // The first byte carries the last two digits, so 1A 2B read in order is 1, 0, 2, 11, and the
    // sum is 1000 + 0 + 20 + 11 = 1031.
    oneB[0] = char(0x2B);
    oneB[1] = char(0x1A);
    decodePin(back, 7, oneB);
    EXPECT_EQ(back.Pins[7].Enabled, FlagOff);
    EXPECT_EQ(back.Pins[7].PinCode, 1000 + 0 + 20 + 11);
}

TEST(RecordImagesTest, NamesEndAtTheirFirstZeroByte)
{
    Configuration config = blankConfiguration(4);
    config.Extensions[1].Name.setText(QStringLiteral("ABC"));
    config.Extensions[2].Name.setText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    // Three letters are followed by 13 zero bytes, which are 26 hex digits. A name of 16 letters
    // fills the field and has no zero byte at its end.
    EXPECT_EQ(hexDigits(extensionImage(config, 1).sliced(16, 16)), QByteArray("414243") + QByteArray(26, '0'));
    EXPECT_EQ(extensionImage(config, 2).sliced(16, 16), QByteArray("ABCDEFGHIJKLMNOP"));

    QByteArray image = extensionImage(config, 2);
    // Overwrites the fifth letter, E. The letters after it are still in the image but must not
    // reach the name.
    image[16 + 4] = '\0';
    Configuration back;
    ObtainTally tally;
    decodeExtension(back, 2, image, tally);
    EXPECT_EQ(back.Extensions[2].Name.text(), QStringLiteral("ABCD"));
}

TEST(RecordImagesTest, SlotCountFromTheLastEnabledRecords)
{
    const struct {
        int ext, tie, pa, slotCount;
    } cases[] = {
        {0, 0, 0, 1}, {8, 2, 1, 1}, {9, 0, 0, 2}, {0, 3, 0, 2}, {0, 0, 2, 2},
        {17, 0, 0, 3}, {25, 0, 0, 4}, {0, 7, 0, 4}, {0, 0, 4, 4}, {24, 6, 3, 3},
    };
    for (const auto& c : cases) {
        Configuration config;
        ObtainTally tally;
        tally.LastEnabledExt = c.ext;
        tally.LastEnabledTie = c.tie;
        tally.LastEnabledPa = c.pa;
        deriveSlotCount(config, tally);
        EXPECT_EQ(config.System.SlotCount, c.slotCount) << c.ext << " " << c.tie << " " << c.pa;
    }
}

TEST(RecordImagesTest, NumberingFromTheNumbersReceived)
{
    const struct {
        int lowest, highest, extDigits;
        bool mixed;
    } cases[] = {
        {10, 49, 0, false}, {100, 499, 1, false}, {23, 105, 1, true}, {99, 100, 1, true},
        {100, 99, 1, true},  // all numbers two-digit but LowestExtNo not below 100
    };
    for (const auto& c : cases) {
        Configuration config;
        // Starts from the opposite of the expected value, so a function that left ExtDigits
        // untouched would fail.
        config.System.ExtDigits = std::int16_t(1 - c.extDigits);
        ObtainTally tally;
        tally.LowestExtNo = c.lowest;
        tally.HighestExtNo = c.highest;
        const UserMessage message = deriveExtDigits(config, tally);
        // A mixture still gets a setting: ExtDigits becomes 1, as for numbers of three digits, and
        // the message comes in addition.
        EXPECT_EQ(config.System.ExtDigits, c.extDigits) << c.lowest << ".." << c.highest;
        EXPECT_EQ(message.isEmpty(), !c.mixed) << c.lowest << ".." << c.highest;
        if (c.mixed) {
            EXPECT_EQ(message.text, QStringLiteral("There is a mixture of 2 and 3 digit Extensions"));
        }
    }
}

TEST(RecordImagesTest, TemplateConfigurationSurvivesEncodeAndDecode)
{
    Configuration source = fixtures::newConfiguration(4, 1);
    // Steps of 17 enable 15 PINs from 1 to 239. Their codes run from 1037 to 1000 + 37 * 239 =
    // 9843, so each has four digits, and n % 8 varies the features.
    for (int n = 1; n <= Configuration::PinCount; n += 17) {
        source.Pins[std::size_t(n)].Enabled = FlagOn;
        source.Pins[std::size_t(n)].PinCode = std::int16_t(1000 + 37 * n);
        source.Pins[std::size_t(n)].Features = std::int16_t(n % 8);
    }
    // The target starts from different arguments than the source, so agreement at the end has to
    // come from the decoded images.
    Configuration back = fixtures::newConfiguration(1, 0);
    ObtainTally tally;
    for (int n = 1; n <= Configuration::MaxExtensions; ++n)
        decodeExtension(back, n, extensionImage(source, n), tally);
    for (int n = 1; n <= Configuration::MaxTieLines; ++n)
        decodeTieLine(back, n, tieLineImage(source, n), tally);
    for (int n = 1; n <= Configuration::MaxPaLines; ++n)
        decodePaLine(back, n, paLineImage(source, n), tally);
    for (int n = 1; n <= Configuration::PinCount; ++n)
        decodePin(back, n, pinImage(source, n));
    convertReferences(back, tally);

    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        const ExtensionRecord& a = source.Extensions[std::size_t(n)];
        const ExtensionRecord& b = back.Extensions[std::size_t(n)];
        EXPECT_EQ(a.Name, b.Name) << n;
        EXPECT_EQ(a.ExtNo, b.ExtNo) << n;
        // On is compared as a state, not as a number, because a flag set to FlagOn may be read
        // back as 1.
        for (int f = 0; f < ExtensionFeatureCount; ++f)
            EXPECT_EQ(isOn(a.Features[std::size_t(f)]), isOn(b.Features[std::size_t(f)])) << n << " " << f;
        EXPECT_EQ(a.PinId, b.PinId) << n;
    }
    for (int n = 1; n <= Configuration::PinCount; ++n) {
        const PinRecord& a = source.Pins[std::size_t(n)];
        const PinRecord& b = back.Pins[std::size_t(n)];
        EXPECT_EQ(a.Name, b.Name) << n;
        EXPECT_EQ(isOn(a.Enabled), isOn(b.Enabled)) << n;
        // The code of an inactive PIN is replaced by B nibbles in its image, so it cannot be
        // compared after the round trip.
        if (isOn(a.Enabled)) {
            EXPECT_EQ(a.PinCode, b.PinCode) << n;
        }
        EXPECT_EQ(a.Features, b.Features) << n;
    }
}

}  // namespace
}  // namespace keelwise
