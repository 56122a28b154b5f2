/*
 * Pins down the bytes that encodeRecord produces and decodeRecord reads. The tests fix the total
 * size of six record types, then the offsets of chosen fields, then a round trip through both
 * functions. Sizes and offsets are written as plain numbers, so a field that is moved or widened
 * shows up here even when encoding and decoding still agree with each other.
 */
#include "file/RecordCodec.h"

#include <gtest/gtest.h>

using namespace keelwise;

namespace {

// The int16 stored at `offset` of an encoded record.
int storedAt(const QByteArray& bytes, int offset)
{
    return int16At(bytes, offset);
}

}  // namespace

TEST(RecordLayout, EncodedRecordsHaveTheirStoredSizes)
{
    EXPECT_EQ(encodeRecord(SystemRecord{}).size(), 332);
    EXPECT_EQ(encodeRecord(ExtensionRecord{}).size(), 106);
    EXPECT_EQ(encodeRecord(TieLineRecord{}).size(), 104);
    EXPECT_EQ(encodeRecord(PaLineRecord{}).size(), 42);
    EXPECT_EQ(encodeRecord(PinRecord{}).size(), 38);
    EXPECT_EQ(encodeRecord(ClassOfServiceRecord{}).size(), 38);
}

TEST(RecordLayout, FieldsSitAtTheirByteOffsetsLittleEndian)
{
    SystemRecord sys;
    sys.ExtDigits = 1;
    sys.PinIdFlags = 3;
    sys.ShipName.setText(QStringLiteral("Nordlys"));
    sys.ShipNotes.setText(QStringLiteral("Refit 2026"));
    const QByteArray s = encodeRecord(sys);
    EXPECT_EQ(storedAt(s, 2), 1);
    EXPECT_EQ(storedAt(s, 10), 3);
    EXPECT_EQ(s.mid(12, 7), QByteArray("Nordlys"));
    EXPECT_EQ(s.mid(76, 10), QByteArray("Refit 2026"));

    ExtensionRecord ext;
    // The two bytes differ, so the check for 0x23 followed by 0x01 tells low byte first from high
    // byte first.
    ext.ExtNo = 0x0123;
    ext.Features[16] = -2;
    ext.GroupType = 2;
    ext.GroupMembers[8] = 7;
    ext.PickUpEnabled = -1;
    ext.PinId = 255;
    ext.ExchangeData5 = -32768;
    const QByteArray e = encodeRecord(ext);
    EXPECT_EQ(e.mid(16, 2), QByteArray("\x23\x01", 2));
    // Elements take two bytes, so Features[16] lies at 20 + 32 = 52, directly before GroupType at
    // 54.
    EXPECT_EQ(storedAt(e, 20 + 2 * 16), -2);
    EXPECT_EQ(storedAt(e, 54), 2);
    EXPECT_EQ(storedAt(e, 56 + 2 * 8), 7);
    EXPECT_EQ(storedAt(e, 74), -1);
    EXPECT_EQ(storedAt(e, 94), 255);
    // The two bytes at 104 end the record at its full size of 106, and -32768 is the lowest value
    // an int16 can hold.
    EXPECT_EQ(storedAt(e, 104), -32768);

    TieLineRecord tie;
    tie.FaxExt = 101;
    tie.AccessDigits[8] = 1;
    tie.GroupMembers[1] = 120;
    tie.DialType = 2;
    tie.FaxGain = 15;
    const QByteArray t = encodeRecord(tie);
    EXPECT_EQ(storedAt(t, 20), 101);
    EXPECT_EQ(storedAt(t, 46 + 16), 1);
    EXPECT_EQ(storedAt(t, 66 + 2), 120);
    EXPECT_EQ(storedAt(t, 98), 2);
    EXPECT_EQ(storedAt(t, 102), 15);

    PaLineRecord pa;
    pa.Enabled = 1;
    pa.AccessDigits[7] = -1;
    pa.LineData = 9;
    const QByteArray p = encodeRecord(pa);
    EXPECT_EQ(storedAt(p, 16), 1);
    EXPECT_EQ(storedAt(p, 18 + 14), -1);
    EXPECT_EQ(storedAt(p, 40), 9);

    PinRecord pin;
    pin.PinCode = 4711;
    pin.Features = 6;
    pin.Enabled = -1;
    const QByteArray n = encodeRecord(pin);
    EXPECT_EQ(storedAt(n, 32), 4711);
    EXPECT_EQ(storedAt(n, 34), 6);
    EXPECT_EQ(storedAt(n, 36), -1);
}

TEST(RecordLayout, DecodingGivesBackEveryField)
{
    ExtensionRecord ext;
    // The letter outside ASCII shows that the text encoding of names survives the round trip.
    ext.Name.setText(QStringLiteral("Bridge \xe9"));
    for (int i = 0; i < 17; ++i)
        ext.Features[std::size_t(i)] = std::int16_t(i % 2 ? -1 : 1);
    // The slots get values of their own, 100 to 108 in one array and 0 down to -8 in the other, so
    // mixed-up slots or arrays do not look alike.
    for (int i = 0; i < 9; ++i) {
        ext.GroupMembers[std::size_t(i)] = std::int16_t(100 + i);
        ext.PickUpMembers[std::size_t(i)] = std::int16_t(-i);
    }
    ext.ExchangeData3 = 0x7fff;
    EXPECT_EQ(decodeRecord<ExtensionRecord>(encodeRecord(ext)), ext);

    TieLineRecord tie;
    tie.TieData2 = -5;
    tie.Features[10] = 3;
    EXPECT_EQ(decodeRecord<TieLineRecord>(encodeRecord(tie)), tie);
}
