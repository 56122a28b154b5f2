/*
 * Converts model records to the exchange's fixed-size images and back; the two directions share
 * offsets, bit tables and list codes, so a layout change must reach both. Encoding turns extension
 * numbers into zero-based references at once, because the whole model is at hand. Decoding leaves
 * raw references in the record fields, since the extension they point to may arrive later, and
 * convertReferences replaces them at the end. That pass must run once per tally: a second one
 * would take the finished numbers for references. The tally also gathers the numbers and enabled
 * lines from which decodeSystemBlock derives system settings, so the line records must be decoded
 * before it.
 */
#include "link/RecordImages.h"

#include "link/LinkMessages.h"
#include "model/BuiltinTables.h"

#include <algorithm>

namespace keelwise {

namespace {

// The byte a 16-bit field travels as: the value of its Hex2 digits.
std::uint8_t byteOf(int value)
{
    return std::uint8_t(hexValue(Hex2(value)));
}

bool on(std::int16_t flag) { return isOn(flag); }

// A decimal digit in four bits; 0 travels as hex A. Digits outside 0..9
// come only from numbers the checker rejects; they are kept to four bits.
std::uint8_t digitNibble(int digit)
{
    return digit == 0 ? 0xA : std::uint8_t(digit & 0x0F);
}

// Nibble A reads as 0; any other nibble enters the arithmetic unchanged.
int nibbleDigit(int nibble)
{
    return nibble == 0xA ? 0 : nibble;
}

struct Digits {
    int thousands = 0;
    int hundreds = 0;
    int tens = 0;
    int units = 0;
};

// Splits v by taking off the higher places first. 1234 gives 1, 2, 3, 4 with thousands; without
// them the hundreds keep everything above the tens, so the same number gives 12, 3, 4.
Digits digitsOf(int v, bool withThousands)
{
    Digits d;
    d.thousands = withThousands ? v / 1000 : 0;
    d.hundreds = v / 100 - d.thousands * 10;
    d.tens = v / 10 - d.hundreds * 10 - d.thousands * 100;
    d.units = v - d.thousands * 1000 - d.hundreds * 100 - d.tens * 10;
    return d;
}

std::uint8_t nibblePair(int high, int low)
{
    // Tens 0 and units 5 give 0xA5, tens 1 and units 2 give 0x12.
    return std::uint8_t(digitNibble(high) << 4 | digitNibble(low));
}

// A bit set of flags: each table entry names a flag element and its bit.
// The same table encodes and decodes, so the two cannot drift apart.
struct FlagBit {
    int element;
    int bit;
};

template <std::size_t N, std::size_t M>
int flagBits(const std::array<std::int16_t, N>& flags, const std::array<FlagBit, M>& table)
{
    int bits = 0;
    for (const auto& [element, bit] : table) {
        if (on(flags[std::size_t(element)]))
            bits |= bit;
    }
    return bits;
}

// Each flag of the table becomes 1 when its bit is set, else 0.
template <std::size_t N, std::size_t M>
void setFlags(std::array<std::int16_t, N>& flags, const std::array<FlagBit, M>& table, int bits)
{
    // Elements the table does not list keep their values, and bits without an entry are ignored.
    // That lets a byte also hold bits which the caller treats itself.
    for (const auto& [element, bit] : table)
        flags[std::size_t(element)] = bits & bit ? 1 : 0;
}

// Extension byte 9 (besides the class bits) and byte 10.
constexpr std::array<FlagBit, 2> ExtensionBits9{{
    {FeatureRapidRing, 0x08},
    {FeatureIntrusionAllowed, 0x10},
}};
// These eight entries use up all bits of byte 10.
constexpr std::array<FlagBit, 8> ExtensionBits10{{
    {FeatureTieLineAccess, 0x01},
    {FeaturePaAccess, 0x02},
    {FeatureNightBellAccess, 0x04},
    {FeatureRecallAccess, 0x08},
    {FeatureHashEnabled, 0x10},
    {FeatureReceiveOnly, 0x20},
    {FeatureLdDiallingDisabled, 0x40},
    {FeatureMfDiallingDisabled, 0x80},
}};
// Tie-line byte 9 (besides the dial-type bit).
constexpr std::array<FlagBit, 2> TieLineBits9{{
    {TieDirectDialIn, 0x04},
    {TieFaxActive, 0x08},
}};
// Both class bits share byte 9 with ExtensionBits9, so their values must stay apart from 0x08 and
// 0x10.
constexpr int ClassNightBellBit = 0x02;
constexpr int ClassEmergencyPhoneBit = 0x20;
// The same value as ClassNightBellBit, but in byte 9 of a tie line, not of an extension.
constexpr int DtmfDialBit = 0x02;

// Class of service travels offset by 0x40, so that class 0 is not a 00.
constexpr int ClassOffset = 0x40;

// Access digits 0..7 as bits 2^0..2^7 of one byte.
constexpr int AccessDigitCount = 8;

// Digits 1 and 3 switched on give 0x02 | 0x08 = 0x0A. Elements of the array past digit 7 do not
// travel.
template <std::size_t N>
int accessDigitBits(const std::array<std::int16_t, N>& digits)
{
    static_assert(N >= AccessDigitCount);
    int bits = 0;
    for (int k = 0; k < AccessDigitCount; ++k) {
        if (on(digits[std::size_t(k)]))
            bits |= 1 << k;
    }
    return bits;
}

// Each digit keeps its bit's own value (2^k) or 0, as the exchange's
// records have always been read.
template <std::size_t N>
void setAccessDigits(std::array<std::int16_t, N>& digits, int bits)
{
    // The loop below writes eight elements whatever N is, so a shorter array must not compile.
    // Digit 0 can receive 1, digit 7 can receive 128.
    static_assert(N >= AccessDigitCount);
    for (int k = 0; k < AccessDigitCount; ++k)
        digits[std::size_t(k)] = std::int16_t(bits & (1 << k));
}

// Bytes 1..3 of every line record carry ExchangeData1, 3, 2 in that order:
// the exchange's own layout, kept as it is.
template <typename Record>
void putExchangeData(QByteArray& image, const Record& r)
{
    image[1] = char(byteOf(r.ExchangeData1));
    image[2] = char(byteOf(r.ExchangeData3));
    image[3] = char(byteOf(r.ExchangeData2));
}

// Writes the name without its trailing spaces. The rest of the field keeps the 00 bytes the image
// was created with, and getName stops at the first of them, so the image must be zero-filled
// beforehand.
template <std::size_t N>
void putName(QByteArray& image, int offset, const FixedText<N>& name)
{
    QByteArray raw = name.raw();
    while (!raw.isEmpty() && raw.back() == ' ')
        raw.chop(1);
    for (qsizetype i = 0; i < raw.size(); ++i)
        image[offset + i] = raw[i];
}

template <std::size_t N>
void getName(QByteArrayView image, int offset, FixedText<N>& name)
{
    // The image must reach at least to offset + N, as sliced() requires. A name that fills the
    // whole field has no 00 behind it and is then taken at full length.
    QByteArrayView field = image.sliced(offset, qsizetype(N));
    const qsizetype end = field.indexOf('\0');
    name.setRaw(end < 0 ? field : field.first(end));
}

std::uint8_t at(QByteArrayView image, int offset)
{
    // A plain char may be signed: without the cast, byte 0xBB could read as -69 instead of 187,
    // and references or comparisons above 0x7F would go wrong.
    return std::uint8_t(image[offset]);
}

// Mirrors the 1, 3, 2 order of putExchangeData; changing one without the other would swap two
// fields on each round trip.
template <typename Record>
void getExchangeData(QByteArrayView image, Record& r)
{
    r.ExchangeData1 = at(image, 1);
    r.ExchangeData3 = at(image, 2);
    r.ExchangeData2 = at(image, 3);
}

std::uint8_t referenceByte(const Configuration& config, int extNo)
{
    return std::uint8_t(extensionReference(config, extNo).value_or(0));
}

// Code byte of a member list: the kind in the high bits, the count in the
// low three.
constexpr int HuntListCode = 0x40;
constexpr int ListCode = 0x80;  // multiple call forward, or a pick-up list
// The count shares the code byte with the kind: 0x43 is a hunt list of three members. Seven is the
// largest count that fits, and also the number of reference bytes behind the code.
constexpr int MemberCountMask = 7;

// Code byte + 7 reference bytes; all 00 when the list is off.
void putMemberList(QByteArray& image, int offset, const Configuration& config, bool listOn,
                   int codeBase, const std::array<std::int16_t, 9>& members)
{
    if (!listOn)
        return;
    // Members that are 0 or match no extension are skipped and the others move up, so the
    // references stay packed. With extension 12 in record 3 and 15 in record 5, the hunt members
    // 12, 0, 15 become 42 02 04.
    int count = 0;
    for (int i = FirstMember; i <= LastMember; ++i) {
        if (const auto ref = extensionReference(config, members[std::size_t(i)])) {
            image[offset + 1 + count] = char(*ref);
            ++count;
        }
    }
    // Written last because the count is known only after the lookups.
    image[offset] = char(byteOf(count + codeBase));
}

// Members 1..8 become -1, then 1..count take the raw reference bytes.
void getMembers(QByteArrayView image, int offset, bool listOn, std::array<std::int16_t, 9>& members)
{
    // The filler must be -1 and not 0, as 0 is a real reference to record 1. convertedReference
    // later turns -1 into 0, the number for no extension.
    for (int i = 1; i <= 8; ++i)
        members[std::size_t(i)] = -1;
    if (!listOn)
        return;
    // The mask holds the count to 7, so a damaged code byte cannot lead the loop past the array or
    // out of the eight bytes of the list.
    const int count = at(image, offset) & MemberCountMask;
    for (int i = 1; i <= count; ++i)
        members[std::size_t(i)] = at(image, offset + i);
}

// Takes the kind of list from the two high bits alone; a code with neither bit means no list,
// whatever its count says. Should both bits be set, the later test wins and the list is a multiple
// call forward.
void getGroupList(QByteArrayView image, int offset, std::int16_t& groupType,
                  std::array<std::int16_t, 9>& members)
{
    const int code = at(image, offset);
    groupType = GroupNone;
    if (code & HuntListCode)
        groupType = GroupHunt;
    if (code & ListCode)
        groupType = GroupMultipleCallForward;
    getMembers(image, offset, groupType != GroupNone, members);
}

// A hunt group is coded 0x40 + count; every other kind of list 0x80 + count.
int groupCodeBase(std::int16_t groupType)
{
    return groupType == GroupHunt ? HuntListCode : ListCode;
}

std::int16_t convertedReference(const Configuration& config, std::int16_t stored)
{
    // A received byte can be as large as 255, so the range is checked before it becomes an index.
    // References count from 0 and records from 1: stored 4 reads the number of record 5.
    if (stored < 0 || stored > Configuration::MaxExtensions - 1)
        return 0;
    return config.Extensions[std::size_t(stored + 1)].ExtNo;
}

}  // namespace

std::optional<int> extensionReference(const Configuration& config, int extNo)
{
    // 0 stands for no extension. Without this test it would match the first record whose own
    // number is 0.
    if (extNo == 0)
        return std::nullopt;
    for (int j = 1; j <= Configuration::MaxExtensions; ++j) {
        if (config.Extensions[std::size_t(j)].ExtNo == extNo)
            return j - 1;
    }
    return std::nullopt;
}

// Builds on a zero-filled image, so bytes not set below go out as 00. The record number counts
// from 1 and must lie within the table.
QByteArray extensionImage(const Configuration& config, int record)
{
    const ExtensionRecord& r = config.Extensions[std::size_t(record)];
    const auto& f = r.Features;
    QByteArray image(RecordImageSize, '\0');

    // A slot holds eight extensions: with SlotCount 2, records 1 to 16 can go out enabled, while
    // record 17 sends 0 even if its flag is on.
    image[0] = char(record <= config.System.SlotCount * 8 && on(f[FeatureExtensionEnabled]) ? 1 : 0);
    putExchangeData(image, r);
    const Digits d = digitsOf(r.ExtNo, false);
    // Extension 205 sends 0xA5 here and 02 in the next byte.
    image[4] = char(nibblePair(d.tens, d.units));
    // Only tens and units are digit nibbles; the hundreds digit goes as a
    // plain byte (0 stays 00, not A), as the exchange reads it.
    image[5] = char(byteOf(d.hundreds));
    image[6] = char(byteOf(r.ExchangeData4));
    image[7] = char(byteOf(r.ExchangeData5));

    int bits9 = flagBits(f, ExtensionBits9);
    // These two classes get a bit of their own in addition to the class value in byte 12.
    if (r.ClassOfService == ClassNightBell)
        bits9 |= ClassNightBellBit;
    if (r.ClassOfService == ClassEmergencyPhone)
        bits9 |= ClassEmergencyPhoneBit;
    image[9] = char(bits9);
    image[10] = char(flagBits(f, ExtensionBits10));
    image[11] = char(byteOf(r.PinId));
    image[12] = char(byteOf(r.ClassOfService + ClassOffset));

    putName(image, 16, r.Name);
    // The two lists take bytes 32 to 39 and 40 to 47, so neither has room for a further reference.
    // The code base computed for a group that is off goes unused, as putMemberList returns first.
    putMemberList(image, 32, config, r.GroupType > 0, groupCodeBase(r.GroupType), r.GroupMembers);
    putMemberList(image, 40, config, on(r.PickUpEnabled), ListCode, r.PickUpMembers);
    return image;
}

QByteArray tieLineImage(const Configuration& config, int record)
{
    const TieLineRecord& r = config.TieLines[std::size_t(record)];
    const auto& f = r.Features;
    const bool enabled = on(f[TieEnabled]);
    QByteArray image(RecordImageSize, '\0');

    // Two tie lines belong to a slot: with SlotCount 3, records 1 to 6 can go out enabled.
    image[0] = char(record <= config.System.SlotCount * 2 && enabled ? 1 : 0);
    putExchangeData(image, r);
    image[4] = char(byteOf(r.TieData1));
    image[5] = char(byteOf(r.TieData2));
    image[6] = char(byteOf(r.TieData3));
    image[7] = char(byteOf(r.LineData));

    int bits9 = flagBits(f, TieLineBits9);
    if (r.DialType == DialDtmf)
        bits9 |= DtmfDialBit;
    image[9] = char(bits9);
    // A disabled tie line goes out without its access digits.
    image[10] = char(enabled ? accessDigitBits(r.AccessDigits) : 0);
    image[12] = char(referenceByte(config, r.FaxExt));
    // The extension fields of the model hold numbers, but the image wants references, so each is
    // looked up here.
    image[13] = char(byteOf(r.ExchangeData5));
    image[14] = char(referenceByte(config, r.IncomingExt1));
    image[15] = char(referenceByte(config, r.IncomingExt2));
    putName(image, 16, r.Name);
    putMemberList(image, 32, config, r.GroupType > 0, groupCodeBase(r.GroupType), r.GroupMembers);
    image[47] = char(byteOf(r.FaxGain));
    return image;
}

QByteArray paLineImage(const Configuration& config, int record)
{
    const PaLineRecord& r = config.PaLines[std::size_t(record)];
    QByteArray image(RecordImageSize, '\0');

    // One PA line belongs to a slot, so the record number is compared with SlotCount directly.
    image[0] = char(record <= config.System.SlotCount && on(r.Enabled) ? 1 : 0);
    putExchangeData(image, r);
    image[4] = char(byteOf(r.LineData));
    image[7] = 1;
    // Unlike a tie line, a PA line sends its digits even when disabled.
    image[8] = char(accessDigitBits(r.AccessDigits));
    putName(image, 16, r.Name);
    return image;
}

QByteArray pinImage(const Configuration& config, int record)
{
    const PinRecord& r = config.Pins[std::size_t(record)];
    QByteArray image(PinImageSize, '\0');

    if (on(r.Enabled)) {
        // The low pair of digits goes first: code 1204 sends 0xA4, then 0x12.
        const Digits code = digitsOf(r.PinCode, true);
        image[0] = char(nibblePair(code.tens, code.units));
        image[1] = char(nibblePair(code.thousands, code.hundreds));
    } else {
        // An inactive PIN goes out with every code nibble B, which the
        // exchange cannot dial and which reads back as inactive; the code
        // itself stays in the file.
        image[0] = char(0xBB);
        image[1] = char(0xBB);
    }
    // The record number travels twice, as a plain byte and as four digit nibbles. Record 12 sends
    // 0x0C here, then 0x12 and 0xAA in bytes 4 and 5. decodePin reads neither and relies on the
    // record its caller names.
    image[2] = char(byteOf(record));
    image[3] = char(byteOf(r.Features));
    const Digits id = digitsOf(record, true);
    image[4] = char(nibblePair(id.tens, id.units));
    image[5] = char(nibblePair(id.thousands, id.hundreds));
    putName(image, 16, r.Name);
    return image;
}

QByteArray systemBlock(const Configuration& config)
{
    QByteArray block(SystemBlockSize, '\0');
    block[0] = char(byteOf(config.System.PinIdFlags));
    block[5] = char(byteOf(config.System.LoggingFlags));
    return block;
}

QByteArray recordImage(const Configuration& config, WireSection section, int record)
{
    switch (section) {
    case WireSection::Extensions:
        return extensionImage(config, record);
    case WireSection::TieLines:
        return tieLineImage(config, record);
    case WireSection::PaLines:
        return paLineImage(config, record);
    case WireSection::Pins:
        return pinImage(config, record);
    case WireSection::System:
        break;
    }
    // The system block is built after the switch, so the function returns a value on every path.
    return systemBlock(config);
}

QByteArray recordWriteCommand(const Configuration& config, WireSection section, int record)
{
    return writeCommand(section, record, recordImage(config, section, record));
}

void decodeExtension(Configuration& config, int record, QByteArrayView image, ObtainTally& tally)
{
    ExtensionRecord& r = config.Extensions[std::size_t(record)];
    auto& f = r.Features;

    if (at(image, 0) != 0) {
        f[FeatureExtensionEnabled] = 1;
        // A plain overwrite, so this ends as the highest enabled record only if records are
        // decoded in ascending order.
        tally.LastEnabledExt = record;
    } else {
        f[FeatureExtensionEnabled] = 0;
    }
    getExchangeData(image, r);
    // Reverses the split of extensionImage: 0xA5 followed by 02 gives tens 0, units 5, hundreds 2,
    // thus 205.
    const int tens = nibbleDigit(at(image, 4) >> 4);
    const int units = nibbleDigit(at(image, 4) & 0x0F);
    const int hundreds = at(image, 5) & 0x0F;
    r.ExtNo = std::int16_t(hundreds * 100 + tens * 10 + units);
    // Disabled extensions count too, so their numbers also influence the digits derived later.
    tally.HighestExtNo = std::max<int>(tally.HighestExtNo, r.ExtNo);
    tally.LowestExtNo = std::min<int>(tally.LowestExtNo, r.ExtNo);
    r.ExchangeData4 = at(image, 6);
    r.ExchangeData5 = at(image, 7);

    // The class bits of byte 9 are ignored: the class comes from byte 12.
    setFlags(f, ExtensionBits9, at(image, 9));
    setFlags(f, ExtensionBits10, at(image, 10));

    r.PinId = at(image, 11);
    const int cls = at(image, 12);
    // 0x43 gives class 3. Anything up to 0x40 gives class 0, which keeps a 00 byte from becoming a
    // negative class.
    r.ClassOfService = std::int16_t(cls > ClassOffset ? cls - ClassOffset : 0);
    getName(image, 16, r.Name);
    getGroupList(image, 32, r.GroupType, r.GroupMembers);
    const bool pickUp = (at(image, 40) & ListCode) != 0;
    r.PickUpEnabled = pickUp ? 1 : 0;
    getMembers(image, 40, pickUp, r.PickUpMembers);
    // Marks the member fields as raw references; convertReferences skips records without this
    // mark.
    tally.extensionsRead[std::size_t(record)] = true;
}

void decodeTieLine(Configuration& config, int record, QByteArrayView image, ObtainTally& tally)
{
    TieLineRecord& r = config.TieLines[std::size_t(record)];
    auto& f = r.Features;

    if (at(image, 0) != 0) {
        f[TieEnabled] = FlagOn;
        tally.LastEnabledTie = record;
    } else {
        f[TieEnabled] = FlagOff;
    }
    getExchangeData(image, r);
    r.TieData1 = at(image, 4);
    r.TieData2 = at(image, 5);
    r.TieData3 = at(image, 6);
    r.LineData = at(image, 7);

    const int bits9 = at(image, 9);
    r.DialType = bits9 & DtmfDialBit ? DialDtmf : DialLoopDisconnect;
    setFlags(f, TieLineBits9, bits9);
    setAccessDigits(r.AccessDigits, at(image, 10));
    // This field and the two incoming extensions hold raw references until convertReferences runs,
    // and must not be used as extension numbers before then.
    r.FaxExt = at(image, 12);
    r.ExchangeData5 = at(image, 13);
    r.IncomingExt1 = at(image, 14);
    r.IncomingExt2 = at(image, 15);
    getName(image, 16, r.Name);
    getGroupList(image, 32, r.GroupType, r.GroupMembers);
    tally.faxGainsRead[std::size_t(record)] = at(image, 47);
    tally.tieLinesRead[std::size_t(record)] = true;
}

// A PA line holds no references to extensions, so no read mark is set for convertReferences; the
// tally learns just the last enabled line, for the slot count.
void decodePaLine(Configuration& config, int record, QByteArrayView image, ObtainTally& tally)
{
    PaLineRecord& r = config.PaLines[std::size_t(record)];
    if (at(image, 0) != 0) {
        r.Enabled = FlagOn;
        tally.LastEnabledPa = record;
    } else {
        r.Enabled = FlagOff;
    }
    getExchangeData(image, r);
    r.LineData = at(image, 4);
    setAccessDigits(r.AccessDigits, at(image, 8));
    getName(image, 16, r.Name);
}

void decodePin(Configuration& config, int record, QByteArrayView image)
{
    PinRecord& r = config.Pins[std::size_t(record)];
    // The bytes 0xA4, 0x12 give the nibbles 1, 2, A, 4 and so the code 1204.
    const std::array<int, 4> nibbles{at(image, 1) >> 4, at(image, 1) & 0x0F, at(image, 0) >> 4,
                                     at(image, 0) & 0x0F};  // thousands .. units
    int code = 0;
    bool inactive = false;
    // A single nibble B in any place makes the PIN inactive, though the sum runs on. Even four
    // nibbles F give 16665, which still fits the 16-bit field.
    for (const int nibble : nibbles) {
        code = code * 10 + nibbleDigit(nibble);
        inactive = inactive || nibble == 0xB;
    }
    r.PinCode = std::int16_t(code);
    r.Enabled = inactive ? FlagOff : FlagOn;
    r.Features = at(image, 3);
    getName(image, 16, r.Name);
}

UserMessage decodeSystemBlock(Configuration& config, QByteArrayView image, const ObtainTally& tally)
{
    config.System.PinIdFlags = at(image, 0);
    config.System.LoggingFlags = at(image, 5);
    UserMessage message = deriveExtDigits(config, tally);
    deriveSlotCount(config, tally);
    return message;
}

UserMessage decodeRecord(Configuration& config, const RecordRef& ref, QByteArrayView image, ObtainTally& tally)
{
    switch (ref.section) {
    case WireSection::Extensions:
        decodeExtension(config, ref.record, image, tally);
        break;
    case WireSection::TieLines:
        decodeTieLine(config, ref.record, image, tally);
        break;
    case WireSection::PaLines:
        decodePaLine(config, ref.record, image, tally);
        break;
    case WireSection::Pins:
        decodePin(config, ref.record, image);
        break;
    case WireSection::System:
        // The other decoders return nothing, so their cases end in the empty message below.
        return decodeSystemBlock(config, image, tally);
    }
    return {};
}

void decodeRecordImages(Configuration& config, const RecordImageMap& images, ObtainTally& tally)
{
    // The map's order is the run's: sections 1..5, records ascending.
    for (const auto& [ref, image] : images) {
        // The decoders index the image without checking its length, so a short one must be left
        // out here. Its record is then not marked as read either, and its references stay
        // untouched.
        if (isRecordOfSection(ref) && image.size() >= sectionLayout(ref.section).recordSize) {
            decodeRecord(config, ref, image, tally);
            tally.imagesRead[ref] = image;
        }
    }
    // Has to wait for the end of the loop: a group in record 1 may refer to extension 20, whose
    // number is decoded later.
    convertReferences(config, tally);
}

UserMessage deriveExtDigits(Configuration& config, const ObtainTally& tally)
{
    bool mixed = false;
    // Numbers 12 and 205 together are mixed and set ExtDigits to 1, as 205 alone would; 12 alone
    // sets it to 0.
    if (tally.HighestExtNo > 99) {
        mixed = tally.LowestExtNo <= 99;
        config.System.ExtDigits = 1;
    } else if (tally.LowestExtNo < 100) {
        config.System.ExtDigits = 0;
    } else {
        // Reached when the tally still has its starting values 0 and 500, which means that no
        // extension was decoded.
        mixed = true;
        config.System.ExtDigits = 1;
    }
    return mixed ? mixedNumberingMessage() : UserMessage{};
}

void deriveSlotCount(Configuration& config, const ObtainTally& tally)
{
    const auto part = [](int last, int perSlot) { return last == 0 ? 0 : (last - 1) / perSlot; };
    const int highest = std::max({part(tally.LastEnabledExt, 8), part(tally.LastEnabledTie, 2),
                                  part(tally.LastEnabledPa, 1)});
    config.System.SlotCount = std::int16_t(1 + highest);
}

void convertReferences(Configuration& config, const ObtainTally& tally)
{
    // Only member fields change here, never ExtNo, so the lookups stay
    // against the numbers just received.
    const Configuration& received = config;
    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        // The members of an unread record are already extension numbers; converting them would
        // turn number 12 into the number of record 13.
        if (!tally.extensionsRead[std::size_t(n)])
            continue;
        ExtensionRecord& r = config.Extensions[std::size_t(n)];
        for (int i = 1; i <= 8; ++i) {
            r.GroupMembers[std::size_t(i)] = convertedReference(received, r.GroupMembers[std::size_t(i)]);
            r.PickUpMembers[std::size_t(i)] = convertedReference(received, r.PickUpMembers[std::size_t(i)]);
        }
    }
    for (int n = 1; n <= Configuration::MaxTieLines; ++n) {
        if (!tally.tieLinesRead[std::size_t(n)])
            continue;
        TieLineRecord& r = config.TieLines[std::size_t(n)];
        for (int i = 1; i <= 8; ++i)
            r.GroupMembers[std::size_t(i)] = convertedReference(received, r.GroupMembers[std::size_t(i)]);
        // Single references follow the same rule as members: 0 means record 1, and a byte above 31
        // becomes 0, no extension.
        r.IncomingExt1 = convertedReference(received, r.IncomingExt1);
        r.IncomingExt2 = convertedReference(received, r.IncomingExt2);
        r.FaxExt = convertedReference(received, r.FaxExt);
    }
}

}  // namespace keelwise
