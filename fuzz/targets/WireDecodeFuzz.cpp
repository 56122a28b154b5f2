// The wire decoders on arbitrary text, taken as reply lines (split at CR)
// and decoded as an obtain run decodes them: the field readers stay in
// their ranges, the record decoders never leave their tables, and what they
// leave is a configuration the file format can hold.
#include "file/ConfigFile.h"
#include "link/RecordImages.h"
#include "support/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace keelwise;
using fuzz::require;

namespace {

// Runs on each line before its section is looked at, so the readers also meet text that is no
// reply at all, the empty line included.
void checkFieldReaders(QByteArrayView line)
{
    const int hex = hexValue(line);
    require(hex >= 0 && hex <= 0x0FFFFFFF, "hexValue stays in 28 bits");
    const int decimal = decimalValue(line);
    require(decimal >= 0 && decimal <= 99999999, "decimalValue stays in its range");

    // Part bounds taken from the line itself, so that odd ones come up.
    const int first = line.size() > 0 ? static_cast<signed char>(line[0]) : 0;
    // Signed, so that bounds can be negative or reversed: bytes 05 FE give first 5 and last -2,
    // the length limit becomes max(0, -6) = 0, and the part must be empty.
    const int last = line.size() > 1 ? static_cast<signed char>(line[1]) : 0;
    const QByteArrayView part = linePart(line, first, last);
    require(part.size() <= std::max(0, last - first + 1), "a part is no longer than asked");
    require(part.isEmpty() || (part.data() >= line.data() && part.data() + part.size() <= line.data() + line.size()),
            "a part lies inside its line");

    // At most four characters are read, so the value fits the four digits Hex4 writes and must
    // survive the round trip. Hex2 gets the same value, which may exceed FF, and must still give
    // two characters.
    const int four = hexValue(linePart(line, 1, 4));
    require(hexValue(Hex4(four)) == four, "Hex4 reads back");
    require(Hex2(four).size() == 2 && Hex4(four).size() == 4, "hex fields keep their widths");
}

// Zero or the number of one of the extensions.
bool namesAnExtension(const Configuration& config, std::int16_t member)
{
    if (member == 0)
        return true;
    // Searches the whole table whatever SlotCount says, so a reference to an extension beyond the
    // derived size still counts as naming one.
    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        if (config.Extensions[std::size_t(n)].ExtNo == member)
            return true;
    }
    return false;
}

// Looks only at records the tally marks as read; the configuration starts from the built-in
// tables, and records no line delivered are not held to this rule.
void checkReferences(const Configuration& config, const ObtainTally& tally)
{
    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        if (!tally.extensionsRead[std::size_t(n)])
            continue;
        const ExtensionRecord& r = config.Extensions[std::size_t(n)];
        for (int i = 1; i <= 8; ++i) {
            require(namesAnExtension(config, r.GroupMembers[std::size_t(i)]), "group members name extensions");
            require(namesAnExtension(config, r.PickUpMembers[std::size_t(i)]), "pick-up members name extensions");
        }
    }
    for (int n = 1; n <= Configuration::MaxTieLines; ++n) {
        if (!tally.tieLinesRead[std::size_t(n)])
            continue;
        const TieLineRecord& r = config.TieLines[std::size_t(n)];
        for (int i = 1; i <= 8; ++i)
            require(namesAnExtension(config, r.GroupMembers[std::size_t(i)]), "tie-line members name extensions");
        require(namesAnExtension(config, r.IncomingExt1) && namesAnExtension(config, r.IncomingExt2) &&
                    namesAnExtension(config, r.FaxExt),
                "tie-line routing names extensions");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    Configuration config = fuzz::builtInConfiguration();
    // The largest size stands while lines are decoded, since the real one is derived only after
    // the last of them.
    config.setSlotCount(Configuration::MaxSlots);
    ObtainTally tally;

    // The piece after the last CR is taken as a line too, and empty input gives one empty line, so
    // the field readers run at least once.
    for (const QByteArray& line : text.split('\r')) {
        checkFieldReaders(line);
        // Characters 4 and 5 hold the section and 6 to 9 the address, counted from 1: a line
        // starting "!04020010" has section 02 and address 0010.
        const auto section = sectionFromNumber(hexValue(linePart(line, 4, 5)));
        if (!section)
            continue;
        const SectionLayout& layout = sectionLayout(*section);
        const auto image = replyData(line, layout.recordSize);
        if (!image)
            continue;
        require(image->size() == layout.recordSize, "reply data has the record's size");
        // Handled before the address is read, because the system block is a single record and
        // needs no record number.
        if (*section == WireSection::System) {
            decodeSystemBlock(config, *image, tally);
            continue;
        }
        const auto record = recordFromAddress(*section, hexValue(linePart(line, 6, 9)));
        if (!record)
            continue;
        require(*record >= 1 && *record <= layout.records, "an address names one of the section's records");
        // Encoding the record number and decoding it again must give the same record, so the two
        // address functions can't drift apart.
        require(recordFromAddress(*section, recordAddress(*section, *record)) == record,
                "the record's own address names it");
        switch (*section) {
        case WireSection::Extensions:
            decodeExtension(config, *record, *image, tally);
            break;
        case WireSection::TieLines:
            decodeTieLine(config, *record, *image, tally);
            break;
        case WireSection::PaLines:
            decodePaLine(config, *record, *image, tally);
            break;
        case WireSection::Pins:
            decodePin(config, *record, *image);
            break;
        // Not reached, as system lines have left the loop body above; the case keeps the switch
        // complete.
        case WireSection::System:
            break;
        }
        require(recordImage(config, *section, *record).size() == layout.recordSize,
                "a decoded record encodes to its image size");
    }

    // These steps wait until all lines are decoded, since records may come in any order and a
    // later line can overwrite an earlier one. References are checked last: a member may name an
    // extension whose own record arrived after it.
    deriveExtDigits(config, tally);
    deriveSlotCount(config, tally);
    require(config.System.SlotCount >= 1 && config.System.SlotCount <= Configuration::MaxSlots,
            "the derived size is one of the four");
    convertReferences(config, tally);
    checkReferences(config, tally);

    // Only acceptance by the file reader is required here; the configuration read back is not
    // compared with the one saved.
    Configuration back = fuzz::builtInConfiguration();
    require(readConfigurationBytes(back, configurationBytes(config)).ok(), "what was received can be saved and read");
    return 0;
}
