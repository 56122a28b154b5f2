#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace keelwise {

// The lines that travel to and from the exchange: hex and decimal fields,
// the exchange's memory sections and their addresses, the command lines and
// the data of a read reply. Pure functions over bytes.

// Two upper-case hex digits of a 16-bit value (two's complement for negative
// values): more than two digits keep the first two (-1 gives FF, 0x1F4
// gives 1F), one digit is padded with "0".
QByteArray Hex2(int value);
// Four upper-case hex digits, left-padded with "0".
QByteArray Hex4(int value);

// Value of hex characters as received: either case; a non-hex character
// counts as the digit 0, and an empty field as 0.
int hexValue(QByteArrayView chars);
// Value of decimal characters as received: 0 unless every character is a
// decimal digit (an empty field is 0 too).
int decimalValue(QByteArrayView chars);

// Characters `first`..`last` (1-based, inclusive) of a line; shorter when
// the line ends before `last`, empty when it ends before `first`.
QByteArrayView linePart(QByteArrayView line, int first, int last);

// Memory sections of the exchange.
enum class WireSection : int { Extensions = 1, TieLines = 2, PaLines = 3, Pins = 4, System = 5 };

struct SectionLayout {
    WireSection section;
    const char* label;    // the transfer window's section line
    int records;          // 1 for the system block
    int recordSize;       // bytes per record image
    int highestCounter;   // records - 1
};

const SectionLayout& sectionLayout(WireSection section);
// `number` 1..5; nothing for any other value.
std::optional<WireSection> sectionFromNumber(int number);

constexpr int RecordImageSize = 64;
constexpr int PinImageSize = 48;
constexpr int SystemBlockAddress = 0x0004;
constexpr int SystemBlockSize = 12;

// Address of record n (1-based): (n - 1) * 64, or n * 48 for PINs; the
// system block's address for WireSection::System.
int recordAddress(WireSection section, int record);
// The record a read reply's address names: address / 64 + 1, or
// (address - 48) / 48 + 1 for PINs. Nothing when that record is not one of
// the section's (or for the system block).
std::optional<int> recordFromAddress(WireSection section, int address);

// Upper-case hex digits of the bytes, two per byte.
QByteArray hexDigits(QByteArrayView bytes);

// Command lines, carriage return included.
extern const QByteArray VersionRequestLine;     // %00$:
extern const QByteArray ResetToFactoryLine;     // %1F$01:
extern const QByteArray ReturnToLastUserLine;   // %1F$10:
// The write command of record n around its image: "%05" SS AAAA LL "$"
// image ":" CR, the image as hex digits.
QByteArray writeCommand(WireSection section, int record, QByteArrayView image);
// Builds the read command of record n: "%04" SS AAAA LL "$:" CR.
QByteArray recordReadCommand(WireSection section, int record);

// Data bytes of a code-04 reply (byte k at positions 13 + 2k, 14 + 2k).
// Nothing when the line is too short to hold `size` bytes.
std::optional<QByteArray> replyData(QByteArrayView reply, int size);

}  // namespace keelwise
