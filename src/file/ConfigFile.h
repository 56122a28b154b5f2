#pragma once

#include "model/Configuration.h"
#include "model/UserMessage.h"

#include <QByteArray>
#include <QString>

namespace keelwise {

// Layout of a configuration file: a 16-byte header, the system record, the
// used records of each table, the PIN table, LastClass and the classes.
namespace ConfigFileLayout {
constexpr int HeaderSize = 16;
constexpr int SystemOffset = 16;
constexpr int ExtensionsOffset = SystemOffset + SystemRecord::Size;  // 348
constexpr int PinBlockSize = PinRecord::Size * Configuration::PinCount;  // 9690
int fileSize(int slotCount, int lastClass);  // 10040 + 1098 n + 38 (C + 1)
}  // namespace ConfigFileLayout

struct FileResult {
    enum class Status {
        Ok,
        NotConfigurationFile,  // wrong signature
        UnknownVersion,        // wrong version bytes
        Damaged,               // too short or out-of-range counts
        IoError,               // the file system refused (reason in the text)
        NotRegularFile,        // a FIFO, a device, a folder: neither read nor replaced
    };

    Status status = Status::Ok;
    UserMessage message;  // empty when Ok

    bool ok() const { return status == Status::Ok; }
};

// Replaces the stored ranges of `config` with the file's content. The file is
// read and checked whole before anything changes: on any failure `config`
// is left exactly as it was. Records above the file's ranges keep their
// contents. The document flags are not touched.
FileResult ReadConfigurationFile(Configuration& config, const QString& path);

// Checks and decodes file bytes the same way, for callers that already hold
// them.
FileResult readConfigurationBytes(Configuration& config, const QByteArray& bytes);

// The bytes of a configuration file, read in one opening, for callers that
// look at them (their numbering) before decoding them. Only a regular file
// is read; anything else is refused at once, without blocking.
FileResult readConfigurationFileBytes(const QString& path, QByteArray& bytes);

// Writes the configuration atomically: a failed save leaves any previous file
// as it was. A path naming anything but a regular file is refused and left
// untouched; through a symbolic link the link's target is saved. The
// document flags are not touched.
FileResult WriteConfigurationFile(const Configuration& config, const QString& path);

// The bytes that WriteConfigurationFile writes.
QByteArray configurationBytes(const Configuration& config);

// The ExtDigits of configuration file bytes (offset 2 of the system
// record): 0 or 1, or -1 when the bytes are too short to hold it.
int peekExtDigits(const QByteArray& bytes);

}  // namespace keelwise
