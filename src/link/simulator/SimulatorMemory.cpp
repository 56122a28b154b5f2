/*
 * Keeps the five sections as plain byte arrays and moves them to and from configurations, exchange
 * commands and a text file. Commands and text lines address bytes by section and wire address; one
 * range check stands before each access, and the region's base is then taken off to get the array
 * offset. Loading works on a copy that replaces this memory only when every line was accepted.
 */
#include "link/simulator/SimulatorMemory.h"

#include "file/RegularFile.h"
#include "file/SafeSave.h"
#include "link/RecordImages.h"
#include "link/simulator/StrictHex.h"

#include <QFile>

namespace keelwise {

namespace {

// Indexed by section number less one. PIN addresses start one image in, because PIN n lies at n
// times the image size and there is no PIN 0.
const std::array<SimulatorMemory::Region, SimulatorMemory::SectionCount> Regions{{
    {0x0000, Configuration::MaxExtensions * RecordImageSize, RecordImageSize},
    {0x0000, Configuration::MaxTieLines * RecordImageSize, RecordImageSize},
    {0x0000, Configuration::MaxPaLines * RecordImageSize, RecordImageSize},
    {PinImageSize, Configuration::PinCount * PinImageSize, PinImageSize},
    {SystemBlockAddress, SystemBlockSize, SystemBlockSize},
}};

bool validSection(int section) { return section >= 1 && section <= SimulatorMemory::SectionCount; }

// The section is checked first because it indexes Regions. With the PIN base at 48, address 48 and
// count 48 give 48 - 48 + 48 = 48 bytes, which fits, while address 47 is refused. A count of 0 is
// accepted, even just past the last byte.
bool inside(int section, int address, qsizetype count)
{
    if (!validSection(section) || count < 0)
        return false;
    const auto& r = Regions[std::size_t(section - 1)];
    return address >= r.base && address - r.base + count <= r.size;
}

QString lineError(int lineNumber, const char* reason)
{
    return QStringLiteral("line %1: %2").arg(lineNumber).arg(QLatin1String(reason));
}

}  // namespace

const SimulatorMemory::Region& SimulatorMemory::region(int section)
{
    // A section outside 1..5 makes at() throw, so callers check the number first or loop over the
    // valid ones.
    return Regions.at(std::size_t(section - 1));
}

SimulatorMemory::SimulatorMemory()
{
    for (int s = 1; s <= SectionCount; ++s)
        sections_[std::size_t(s - 1)] = QByteArray(region(s).size, '\0');
}

SimulatorMemory SimulatorMemory::fromConfiguration(const Configuration& config)
{
    SimulatorMemory memory;
    for (int s = 1; s <= SectionCount; ++s) {
        const WireSection section = *sectionFromNumber(s);
        const SectionLayout& layout = sectionLayout(section);
        // Records count from 1. sectionLayout and Regions must describe the same ranges: write
        // refuses an address outside Regions, and such a record would keep its zero bytes.
        for (int n = 1; n <= layout.records; ++n)
            memory.write(s, recordAddress(section, n), recordImage(config, section, n));
    }
    return memory;
}

std::optional<QByteArray> SimulatorMemory::read(int section, int address, int count) const
{
    if (!inside(section, address, count))
        return std::nullopt;
    return sections_[std::size_t(section - 1)].mid(address - region(section).base, count);
}

bool SimulatorMemory::write(int section, int address, QByteArrayView bytes)
{
    if (!inside(section, address, bytes.size()))
        return false;
    QByteArray& data = sections_[std::size_t(section - 1)];
    const int offset = address - region(section).base;
    // Overwrites in place, so a section never changes length. Arrays shared with a copy of this
    // memory are detached by the first write, leaving the copy as it was.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[offset + i] = bytes[i];
    return true;
}

QByteArray SimulatorMemory::toText() const
{
    QByteArray text = "# HelmCentral simulator memory: section address record-bytes (hex)\n";
    for (int s = 1; s <= SectionCount; ++s) {
        const Region& r = region(s);
        const QByteArray& data = sections_[std::size_t(s - 1)];
        // Each region's size is a whole number of records, so the last slice is complete. In
        // section 4, offset 48 is address 48 + 48 = 96, written as "04 0060".
        for (int offset = 0; offset < r.size; offset += r.recordSize) {
            text += Hex2(s) + ' ' + Hex4(r.base + offset) + ' '
                    + hexDigits(QByteArrayView(data).sliced(offset, r.recordSize)) + '\n';
        }
    }
    return text;
}

QString SimulatorMemory::applyText(QByteArrayView text)
{
    SimulatorMemory result = *this;
    int lineNumber = 0;
    for (QByteArrayView rawLine : QByteArray(text.toByteArray()).split('\n')) {
        // Skipped lines count too, so the number in a message matches the line in the file.
        ++lineNumber;
        const QByteArray line = rawLine.toByteArray().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Runs of spaces or tabs count as one separator, but the bytes must be one unbroken run of
        // digits: a space inside them makes a fourth field.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 3)
            return lineError(lineNumber, "expected section, address and bytes");
        // The widths are fixed at two and four digits, so "4" is refused where "04" is taken.
        const auto section = fields[0].size() == 2 ? strictHexValue(fields[0]) : std::nullopt;
        const auto address = fields[1].size() == 4 ? strictHexValue(fields[1]) : std::nullopt;
        if (!section || !validSection(*section))
            return lineError(lineNumber, "unknown section");
        if (!address)
            return lineError(lineNumber, "bad address");
        const auto bytes = strictHexBytes(fields[2]);
        if (!bytes)
            return lineError(lineNumber, "bad hex digits");
        // Lines apply in order, so where two overlap the later one wins.
        if (!result.write(*section, *address, *bytes))
            return lineError(lineNumber, "bytes outside the section");
    }
    *this = std::move(result);
    return {};
}

QString SimulatorMemory::save(const QString& path) const
{
    return saveFileSafely(path, toText()).reason;
}

QString SimulatorMemory::load(const QString& path)
{
    // A memory file is a few hundred lines; a FIFO or a device given by
    // mistake is refused rather than waited on.
    constexpr qint64 MaxMemoryFileBytes = 16 * 1024 * 1024;
    const RegularFileRead read = readRegularFile(path, MaxMemoryFileBytes);
    const QString error = read.ok() ? applyText(read.bytes) : read.reason;
    return error.isEmpty() ? QString() : path + QStringLiteral(": ") + error;
}

}  // namespace keelwise
