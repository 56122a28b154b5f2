/*
 * Checks the limits a Configuration puts on its fixed tables and the way stored 16-bit values are
 * read. The slot count decides how many extensions, tie lines and PA lines are in use, the
 * numbering decides the valid extension numbers, and LastClass marks the end of the class list.
 * The look-ups combine these stored values with the table sizes, returning null for an entry not
 * in use, so a damaged count cannot lead outside a table.
 */
#include "file/RecordCodec.h"
#include "model/Configuration.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(Configuration, CountsFollowTheSlotCountAndNeverExceedTheTables)
{
    struct Case {
        int slotCount, extensions, ties, pas;
    };
    // Each slot brings 8 extensions, 2 tie lines and 1 PA line. Nine slots are held to the table
    // sizes, which equal four slots, and a negative count gives zero instead of a negative loop
    // limit.
    for (const Case c : {Case{1, 8, 2, 1}, Case{2, 16, 4, 2}, Case{4, 32, 8, 4}, Case{9, 32, 8, 4}, Case{-3, 0, 0, 0}}) {
        Configuration config;
        config.setSlotCount(c.slotCount);
        EXPECT_EQ(config.extensionCount(), c.extensions) << c.slotCount;
        EXPECT_EQ(config.tieLineCount(), c.ties) << c.slotCount;
        EXPECT_EQ(config.paLineCount(), c.pas) << c.slotCount;
    }
}

TEST(Configuration, NumberingSetsTheLimitsButKeepsTheNumbers)
{
    Configuration config;
    // Numbering 1 makes 100 to 499 valid, both ends included. Extension 1 gets 150, which is valid
    // now but lies outside the range chosen below.
    config.setNumbering(1);
    config.Extensions[1].ExtNo = 150;
    EXPECT_TRUE(config.isValidExtNo(100));
    EXPECT_TRUE(config.isValidExtNo(499));
    EXPECT_FALSE(config.isValidExtNo(99));
    EXPECT_FALSE(config.isValidExtNo(500));

    // Cleared here because the earlier steps may have set it; the true below must come from
    // setNumbering(0).
    config.DocumentChanged = false;
    config.setNumbering(0);
    EXPECT_TRUE(config.DocumentChanged);
    EXPECT_EQ(config.System.ExtDigits, 0);
    EXPECT_EQ(config.System.MinExtNo, 10);
    EXPECT_EQ(config.System.MaxExtNo, 49);
    // Changing the numbering does not renumber: 150 stays stored although the limits are now 10 to
    // 49, so a stored number may be invalid afterwards.
    EXPECT_EQ(config.Extensions[1].ExtNo, 150);
    EXPECT_FALSE(config.isValidExtNo(config.Extensions[1].ExtNo));
    EXPECT_TRUE(config.isValidExtNo(49));
    EXPECT_FALSE(config.isValidExtNo(9));
}

TEST(Configuration, ClassAppendStopsAtTheEndOfTheTable)
{
    Configuration config;
    // LastClass is an index, not a count. The table's last index is 26, so 26 - 6 = 20 appends
    // succeed, and the count is 26 + 1 = 27 because class 0 counts too.
    config.LastClass = 6;
    ClassOfServiceRecord cls;
    int added = 0;
    while (config.appendClass(cls))
        ++added;
    EXPECT_EQ(added, 20);
    EXPECT_EQ(config.LastClass, 26);
    EXPECT_FALSE(config.canAppendClass());
    EXPECT_EQ(config.classCount(), 27);
}

// The editors store true as -1 (bytes FF FF); the exchange sends 1 (01 00).
// Both must read back as on from the stored bytes, and only 00 00 as off.
TEST(Configuration, FlagsStoredAsTrueByEitherSideReadAsOn)
{
    struct Case {
        QByteArray bytes;
        bool on;
    };
    // Records are little-endian, so 00 80 is 0x8000, or -32768. Its low byte is zero, which would
    // read as off if just one byte or a comparison with 1 or -1 decided.
    const Case cases[] = {{QByteArray("\xFF\xFF", 2), true},
                          {QByteArray("\x01\x00", 2), true},
                          {QByteArray("\x00\x80", 2), true},
                          {QByteArray("\x00\x00", 2), false}};
    for (const Case& c : cases) {
        // Enabled is the last field of a PIN record.
        const QByteArray bytes = QByteArray(PinRecord::Size - 2, '\0') + c.bytes;
        const PinRecord pin = decodeRecord<PinRecord>(bytes);
        EXPECT_EQ(isOn(pin.Enabled), c.on) << c.bytes.toHex().toStdString();
    }
    PinRecord written;
    written.Enabled = FlagOn;
    EXPECT_EQ(encodeRecord(written).right(2), QByteArray("\xFF\xFF", 2));
}

// Class and PIN numbers come from files and from the exchange: any 16-bit
// value can reach a look-up.
TEST(Configuration, LookUpsOfStoredValuesFindOnlyTheEntriesInUse)
{
    Configuration config;
    config.LastClass = 6;
    struct Case {
        int value;
        bool isClass;
        bool found;
    };
    // Classes start at 0 and end at LastClass, here 6, although the table has room up to 26. PINs
    // start at 1, so PIN 0 is not found, and 255 is the last one.
    const Case cases[] = {
        {-32768, true, false}, {-1, true, false}, {0, true, true},  {6, true, true},
        {7, true, false},      {26, true, false}, {32767, true, false},
        {-1, false, false},    {0, false, false}, {1, false, true}, {255, false, true},
        {256, false, false},   {32767, false, false},
    };
    for (const Case& c : cases) {
        const bool found = c.isClass ? config.classAt(c.value) != nullptr : config.pinAt(c.value) != nullptr;
        EXPECT_EQ(found, c.found) << (c.isClass ? "class " : "PIN ") << c.value;
    }
    EXPECT_EQ(config.classAt(6), &config.Classes[6]);
    EXPECT_EQ(config.pinAt(255), &config.Pins[255]);

    // A damaged LastClass is held to the table.
    config.LastClass = 300;
    EXPECT_NE(config.classAt(26), nullptr);
    EXPECT_EQ(config.classAt(27), nullptr);
    // A negative LastClass means an empty list, so even class 0 is not found.
    config.LastClass = -5;
    EXPECT_EQ(config.classAt(0), nullptr);
}

TEST(Configuration, RecordsByEquipmentNumberOnlyInTheSizeInUse)
{
    Configuration config;
    // Two slots put 16 extensions, 4 tie lines and 2 PA lines in use. Equipment numbers start at 1
    // and index the arrays directly, which leaves element 0 outside the look-ups.
    config.setSlotCount(2);
    EXPECT_EQ(config.extensionAt(0), nullptr);
    EXPECT_EQ(config.extensionAt(1), &config.Extensions[1]);
    EXPECT_EQ(config.extensionAt(16), &config.Extensions[16]);
    EXPECT_EQ(config.extensionAt(17), nullptr);
    EXPECT_EQ(config.tieLineAt(4), &config.TieLines[4]);
    EXPECT_EQ(config.tieLineAt(5), nullptr);
    EXPECT_EQ(config.paLineAt(2), &config.PaLines[2]);
    EXPECT_EQ(config.paLineAt(3), nullptr);
    EXPECT_EQ(config.paLineAt(-1), nullptr);
    config.System.SlotCount = 99;  // damaged: held to the tables
    EXPECT_EQ(config.extensionAt(32), &config.Extensions[32]);
    EXPECT_EQ(config.extensionAt(33), nullptr);
}
