#pragma once

#include "config/Configuration.h"
#include "config/UserMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <optional>

namespace keelwise {

// How the configuration travels to and from the exchange: the command lines,
// the fixed-size record images the exchange stores, and how a read reply is
// turned back into a record. Pure functions over the model.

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

// The extension reference of an extension number: the zero-based index of
// the lowest record 1..32 whose ExtNo equals it. Nothing for 0 or no match.
std::optional<int> extensionReference(const Configuration& config, int extNo);

// Record images (raw bytes) of record n of each table.
QByteArray extensionImage(const Configuration& config, int record);
QByteArray tieLineImage(const Configuration& config, int record);
QByteArray paLineImage(const Configuration& config, int record);
QByteArray pinImage(const Configuration& config, int record);
QByteArray systemBlock(const Configuration& config);
// The image of record n of `section`; `record` is ignored for the system.
QByteArray recordImage(const Configuration& config, WireSection section, int record);

// Upper-case hex digits of the bytes, two per byte.
QByteArray hexDigits(QByteArrayView bytes);

// Command lines, carriage return included.
extern const QByteArray VersionRequestLine;     // %00$:
extern const QByteArray ResetToFactoryLine;     // %1F$01:
extern const QByteArray ReturnToLastUserLine;   // %1F$10:
// Builds the write command of record n: "%05" SS AAAA LL "$" image ":" CR.
QByteArray recordWriteCommand(const Configuration& config, WireSection section, int record);
// Builds the read command of record n: "%04" SS AAAA LL "$:" CR.
QByteArray recordReadCommand(WireSection section, int record);

// Data bytes of a code-04 reply (byte k at positions 13 + 2k, 14 + 2k).
// Nothing when the line is too short to hold `size` bytes.
std::optional<QByteArray> replyData(QByteArrayView reply, int size);

// What an obtain run collects besides the records themselves.
struct ObtainTally {
    int HighestExtNo = 0;
    int LowestExtNo = 500;
    int LastEnabledExt = 0;
    int LastEnabledTie = 0;
    int LastEnabledPa = 0;
    // Records whose member fields now hold raw indexes, to be converted to
    // extension numbers when the run ends.
    std::array<bool, Configuration::MaxExtensions + 1> extensionsRead{};
    std::array<bool, Configuration::MaxTieLines + 1> tieLinesRead{};
    // The fax gain (byte 47) of each tie line read. The record's own
    // FaxGain keeps its value; the read-back compares these.
    std::array<std::int16_t, Configuration::MaxTieLines + 1> faxGainsRead{};
};

// Decoding of a record image into record n. Fields the image does not carry
// keep their values. `image` must hold the section's record size.
void decodeExtension(Configuration& config, int record, QByteArrayView image, ObtainTally& tally);
void decodeTieLine(Configuration& config, int record, QByteArrayView image, ObtainTally& tally);
void decodePaLine(Configuration& config, int record, QByteArrayView image, ObtainTally& tally);
void decodePin(Configuration& config, int record, QByteArrayView image);
// PinIdFlags and LoggingFlags, then ExtDigits and SlotCount derived from the
// tally. Returns the mixed-numbering message when it must be shown, else an
// empty message.
UserMessage decodeSystemBlock(Configuration& config, QByteArrayView image, const ObtainTally& tally);

// ExtDigits from the numbers collected; returns the mixed-numbering message
// when the numbers mix two and three digits.
UserMessage deriveExtDigits(Configuration& config, const ObtainTally& tally);
void deriveSlotCount(Configuration& config, const ObtainTally& tally);

// Turns the raw indexes that the run stored in the member fields of the
// records it read into extension numbers (-1 or anything outside 0..31
// becomes 0). Records the run did not read keep their numbers.
void convertReferences(Configuration& config, const ObtainTally& tally);

}  // namespace keelwise
