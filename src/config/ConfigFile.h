#pragma once

#include "config/Configuration.h"
#include "config/UserMessage.h"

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

// Writes the configuration atomically: a failed save leaves any previous file
// as it was. The document flags are not touched.
FileResult WriteConfigurationFile(const Configuration& config, const QString& path);

// The bytes that WriteConfigurationFile writes.
QByteArray configurationBytes(const Configuration& config);

// Peeks at a file's ExtDigits (offset 2 of the system record) without reading
// the rest; returns -1 when the file cannot be read or is too short.
int peekExtDigits(const QString& path);

}  // namespace keelwise
