#pragma once

#include "model/Configuration.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace keelwise {

// The simulated exchange's configuration memory: the five sections the link
// addresses, each a run of bytes from its first valid address. Extensions,
// tie lines and PA lines hold 64-byte records from address 0000, PINs 48-byte
// records from 0030 (PIN n at n x 48), the system block 12 bytes at 0004.
class SimulatorMemory {
public:
    static constexpr int SectionCount = 5;

    struct Region {
        int base;        // first valid address
        int size;        // bytes from `base`
        int recordSize;  // how the readable form cuts the section into lines
    };
    // `section` 1..5.
    static const Region& region(int section);

    // All bytes 00.
    SimulatorMemory();

    // The record images of a configuration, as if it had been programmed.
    static SimulatorMemory fromConfiguration(const Configuration& config);

    // `count` bytes from `address`; nothing when the range leaves the section
    // (or the section is not 1..5).
    std::optional<QByteArray> read(int section, int address, int count) const;
    // False, changing nothing, when the range leaves the section.
    bool write(int section, int address, QByteArrayView bytes);

    // Readable form: one line per record, "SS AAAA" then the record's bytes
    // as hex digits, preceded by a comment line.
    QByteArray toText() const;
    // Applies the lines of the readable form over this memory. Blank lines
    // and lines starting with "#" are skipped; a record line may cover any
    // range inside its section. On a malformed line nothing changes and the
    // reason (with the line number) is returned; empty on success.
    QString applyText(QByteArrayView text);

    // Writes the readable form atomically, through the one safe save; the
    // reason on failure, else empty.
    QString save(const QString& path) const;
    // Reads a file of the readable form over this memory; the reason on
    // failure (nothing changed then), else empty.
    QString load(const QString& path);

    bool operator==(const SimulatorMemory&) const = default;

private:
    std::array<QByteArray, SectionCount> sections_;
};

}  // namespace keelwise
