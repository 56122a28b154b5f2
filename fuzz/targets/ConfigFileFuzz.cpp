// The configuration file reader on arbitrary bytes. What it accepts, written
// again, gives the same bytes up to the end of the format, apart from the
// numbering limits the reader derives from ExtDigits; what it refuses, it
// refuses with a message and without changing the configuration.
#include "file/ConfigFile.h"
#include "support/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

using namespace keelwise;
using fuzz::require;

namespace {

// MaxExtNo and MinExtNo: bytes 4..7 of the system record.
constexpr int DerivedOffset = ConfigFileLayout::SystemOffset + 4;
constexpr int DerivedSize = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Configuration& base = fuzz::builtInConfiguration();

    Configuration config = base;
    const FileResult result = readConfigurationBytes(config, bytes);
    if (!result.ok()) {
        require(!result.message.isEmpty(), "a refusal has a message");
        require(fuzz::sameEverywhere(config, base), "a refused file changes nothing");
        return 0;
    }

    const QByteArray written = configurationBytes(config);
    require(written.size() == ConfigFileLayout::fileSize(config.System.SlotCount, config.LastClass),
            "the written length follows SlotCount and LastClass");
    require(written.size() <= bytes.size(), "an accepted file holds every record it describes");
    QByteArray expected = bytes.left(written.size());
    expected.replace(DerivedOffset, DerivedSize, written.mid(DerivedOffset, DerivedSize));
    require(written == expected, "the records read are written back byte for byte");

    const bool threeDigit = config.System.ExtDigits != 0;
    require(config.System.MinExtNo == (threeDigit ? 100 : 10) && config.System.MaxExtNo == (threeDigit ? 499 : 49),
            "the limits follow the numbering");

    Configuration again = base;
    require(readConfigurationBytes(again, written).ok(), "what was written reads back");
    require(fuzz::sameEverywhere(again, config), "and gives the same configuration");
    return 0;
}
