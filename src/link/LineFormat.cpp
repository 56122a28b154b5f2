/*
 * Translates between record numbers, byte images and the text lines of the exchange's protocol.
 * The layout table gives each section its record count and image size, and the command builders
 * and the address check draw on it. Outgoing lines are put together from fixed-width hex fields;
 * incoming ones are cut up by position and turned back into numbers or bytes. Nothing here keeps
 * state between calls.
 */
#include "link/LineFormat.h"

#include "model/Configuration.h"

#include <algorithm>
#include <array>

namespace keelwise {

namespace {

// The entries must stay in the order of the WireSection numbers, because sectionLayout finds them
// by position.
const std::array<SectionLayout, 5> Layouts{{
    {WireSection::Extensions, "Extensions", Configuration::MaxExtensions, RecordImageSize,
     Configuration::MaxExtensions - 1},
    {WireSection::TieLines, "Ties", Configuration::MaxTieLines, RecordImageSize,
     Configuration::MaxTieLines - 1},
    {WireSection::PaLines, "PAs", Configuration::MaxPaLines, RecordImageSize,
     Configuration::MaxPaLines - 1},
    {WireSection::Pins, "PINs", Configuration::PinCount, PinImageSize, Configuration::PinCount - 1},
    {WireSection::System, "System", 1, SystemBlockSize, 0},
}};

}  // namespace

const QByteArray VersionRequestLine = QByteArrayLiteral("%00$:\r");
const QByteArray ResetToFactoryLine = QByteArrayLiteral("%1F$01:\r");
const QByteArray ReturnToLastUserLine = QByteArrayLiteral("%1F$10:\r");

QByteArray Hex2(int value)
{
    QByteArray digits = QByteArray::number(quint16(value & 0xFFFF), 16).toUpper();
    if (digits.size() > 2)
        digits.truncate(2);
    else if (digits.size() == 1)
        digits.prepend('0');
    return digits;
}

QByteArray Hex4(int value)
{
    // The mask limits the number to four digits, so only short ones need padding: 64 becomes 40,
    // then 0040.
    return QByteArray::number(quint16(value & 0xFFFF), 16).toUpper().rightJustified(4, '0');
}

int hexValue(QByteArrayView chars)
{
    // Fields are at most four digits; longer text keeps its last seven so
    // that the value always fits.
    unsigned value = 0;
    for (const char c : chars) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        value = (value * 16 + unsigned(digit)) & 0x0FFFFFFF;
    }
    return int(value);
}

int decimalValue(QByteArrayView chars)
{
    constexpr int Limit = 99999999;  // far beyond any two-digit field
    int value = 0;
    for (const char c : chars) {
        if (c < '0' || c > '9')
            return 0;
        // Capped at every digit, so the next multiplication by ten still fits an int however long
        // the text is.
        value = std::min(Limit, value * 10 + (c - '0'));
    }
    return value;
}

QByteArrayView linePart(QByteArrayView line, int first, int last)
{
    if (first < 1 || first > line.size() || last < first)
        return {};
    const qsizetype end = std::min<qsizetype>(last, line.size());
    // For ABCDE with first 2 and last 9, end becomes 5 and the result is BCDE.
    return line.sliced(first - 1, end - first + 1);
}

const SectionLayout& sectionLayout(WireSection section)
{
    // Section numbers start at 1 and the table at 0; at() throws for a number outside the table.
    return Layouts.at(std::size_t(int(section) - 1));
}

std::optional<WireSection> sectionFromNumber(int number)
{
    if (number < 1 || number > 5)
        return std::nullopt;
    return WireSection(number);
}

int recordAddress(WireSection section, int record)
{
    switch (section) {
    case WireSection::Pins:
        // PINs have no "- 1": PIN 1 starts at 48, while record 1 of a 64-byte section starts at 0.
        return record * PinImageSize;
    case WireSection::System:
        return SystemBlockAddress;
    default:
        return (record - 1) * RecordImageSize;
    }
}

std::optional<int> recordFromAddress(WireSection section, int address)
{
    if (section == WireSection::System)
        return std::nullopt;
    // The division rounds down within a record, so address 130 in a 64-byte section gives 130 / 64
    // + 1 = 3. PIN address 0 gives record 0, which the range check refuses.
    const int record = section == WireSection::Pins ? (address - PinImageSize) / PinImageSize + 1
                                                    : address / RecordImageSize + 1;
    if (record < 1 || record > sectionLayout(section).records)
        return std::nullopt;
    return record;
}

QByteArray hexDigits(QByteArrayView bytes)
{
    return bytes.toByteArray().toHex().toUpper();
}

QByteArray writeCommand(WireSection section, int record, QByteArrayView image)
{
    const SectionLayout& layout = sectionLayout(section);
    // The length field comes from the layout, not from the image, so the image must have exactly
    // that size. Extension 2 starts with %0501004040$: section 01, address 0040, length 40 (64
    // bytes).
    return "%05" + Hex2(int(section)) + Hex4(recordAddress(section, record)) + Hex2(layout.recordSize)
        + "$" + hexDigits(image) + ":\r";
}

QByteArray recordReadCommand(WireSection section, int record)
{
    const SectionLayout& layout = sectionLayout(section);
    // PIN 1 gives %0404003030$: because both its address and its length are 48, hex 30.
    return "%04" + Hex2(int(section)) + Hex4(recordAddress(section, record)) + Hex2(layout.recordSize)
        + "$:\r";
}

std::optional<QByteArray> replyData(QByteArrayView reply, int size)
{
    constexpr int FirstDataPosition = 13;
    // Twelve characters precede the data, so 64 bytes need a line of at least 12 + 128 = 140
    // characters; what follows them is ignored.
    if (reply.size() < FirstDataPosition - 1 + 2 * size)
        return std::nullopt;
    QByteArray data(size, '\0');
    for (int k = 0; k < size; ++k)
        data[k] = char(hexValue(reply.sliced(FirstDataPosition - 1 + 2 * k, 2)));
    return data;
}

}  // namespace keelwise
