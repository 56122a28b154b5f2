/*
 * Turns a Configuration into the bytes of a configuration file and back. Reading goes from the
 * file to a byte array, then through checks that each make the next access possible, and only then
 * into the tables; writing builds the whole array first and hands it to the atomic save. Both
 * directions walk the same sequence of records, so a change of order or size on one side must be
 * made on the other and in the size functions. Callers may also stop halfway and keep the raw
 * bytes.
 */
#include "file/ConfigFile.h"

#include "file/RecordCodec.h"
#include "file/RegularFile.h"
#include "file/SafeSave.h"
#include "model/BuiltinTables.h"

namespace keelwise {

namespace ConfigFileLayout {

// The slot count scales three tables: each slot brings eight extensions, two tie lines and one PA
// line. The same factors 8, 2 and 1 reappear as the last table index when reading and writing.
int extensionsSize(int slotCount) { return ExtensionRecord::Size * 8 * slotCount; }
int tieLinesSize(int slotCount) { return TieLineRecord::Size * 2 * slotCount; }
int paLinesSize(int slotCount) { return PaLineRecord::Size * slotCount; }
// Where the two-byte LastClass stands, right after the PINs. With one slot that is 348 + 1098 +
// 9690 = 11136.
int lastClassOffset(int slotCount)
{
    return ExtensionsOffset + extensionsSize(slotCount) + tieLinesSize(slotCount) + paLinesSize(slotCount) +
        PinBlockSize;
}

// The 2 is LastClass itself, and lastClass is an index, so one more record than its value follows.
// One slot and lastClass 0 give 11136 + 2 + 38 = 11176 bytes.
int fileSize(int slotCount, int lastClass)
{
    return lastClassOffset(slotCount) + 2 + ClassOfServiceRecord::Size * (lastClass + 1);
}

}  // namespace ConfigFileLayout

namespace {

using namespace ConfigFileLayout;

const QByteArray Signature = QByteArrayLiteral("Keelwise");
// The literal is split because a hex escape takes in every hex digit after it: written in one
// piece, the "1" of the version would become part of \x1A. The 8 bytes here and the 8 of the
// signature fill the header.
const QByteArray VersionField = QByteArrayLiteral("\x1A" "1.0.1 " "\x1A");

// The largest file the format can describe; anything after it is ignored.
const int MaxFileSize = fileSize(Configuration::MaxSlots, Configuration::MaxClassIndex);

const QString CrLf = QStringLiteral("\r\n");

FileResult failure(FileResult::Status status, const QString& text, MessageIcon icon)
{
    return FileResult{status, UserMessage{text, FileMessageTitle, icon}};
}

FileResult notConfigurationFile()
{
    return failure(FileResult::Status::NotConfigurationFile,
                   QStringLiteral("Sorry this file can not be opened. ") + CrLf +
                       QStringLiteral("It is not a keelWISE file"),
                   MessageIcon::Stop);
}

// Needs at least 15 bytes, which the header size check in readConfigurationBytes ensures. Offset 9
// skips the signature and the first \x1A, leaving the six characters of the version.
FileResult unknownVersion(const QByteArray& bytes)
{
    return failure(FileResult::Status::UnknownVersion,
                   QStringLiteral("Sorry this version of keelWISE file is unknown (") +
                       fromWindows1252(QByteArrayView(bytes).sliced(9, 6)) + QStringLiteral("). "),
                   MessageIcon::Information);
}

FileResult damaged()
{
    return failure(FileResult::Status::Damaged,
                   QStringLiteral("Sorry this file can not be opened. ") + CrLf +
                       QStringLiteral("The file is damaged or incomplete"),
                   MessageIcon::Stop);
}

// Reads records of type R from `bytes` at `offset` into table elements
// first..last of `into`; returns the offset after them.
template <ConfigRecord R, std::size_t N>
int readTable(const QByteArray& bytes, int offset, int first, int last, std::array<R, N>& into)
{
    // There is no bounds check here: the caller must have made sure that the bytes reach past
    // record `last` and that `last` is a valid index of the table.
    for (int i = first; i <= last; ++i, offset += R::Size)
        into[std::size_t(i)] = decodeRecord<R>(QByteArrayView(bytes).sliced(offset, R::Size));
    return offset;
}

template <ConfigRecord R, std::size_t N>
void appendTable(QByteArray& out, const std::array<R, N>& table, int first, int last)
{
    for (int i = first; i <= last; ++i)
        appendRecord(out, table[std::size_t(i)]);
}

}  // namespace

FileResult readConfigurationBytes(Configuration& config, const QByteArray& bytes)
{
    // The signature is tested before the length, so a short foreign file is reported as not a
    // keelWISE file, while a short one that begins correctly counts as damaged.
    if (!bytes.startsWith(Signature))
        return notConfigurationFile();
    if (bytes.size() < HeaderSize)
        return damaged();
    if (bytes.mid(Signature.size(), VersionField.size()) != VersionField)
        return unknownVersion(bytes);
    if (bytes.size() < ExtensionsOffset)
        return damaged();

    const auto system = decodeRecord<SystemRecord>(QByteArrayView(bytes).sliced(SystemOffset));
    const int slotCount = system.SlotCount;
    // The count comes from the file and drives every offset and table index below, so it must be
    // in range before it is used. The next size check then covers everything up to and including
    // LastClass.
    if (slotCount < 1 || slotCount > Configuration::MaxSlots)
        return damaged();
    const int classOffset = lastClassOffset(slotCount);
    if (bytes.size() < classOffset + 2)
        return damaged();
    const int lastClass = int16At(bytes, classOffset);
    // The order of the conditions matters: the expected size is computed only from a lastClass
    // already known to be in range. A file longer than expected passes.
    if (lastClass < 0 || lastClass > Configuration::MaxClassIndex || bytes.size() < fileSize(slotCount, lastClass))
        return damaged();

    // Everything is there: decode into a copy so that the caller's
    // configuration changes all at once or not at all.
    Configuration read = config;
    read.System = system;
    // Has to follow the assignment of System, whose numbering decides the limits.
    read.applyNumberingLimits();
    int offset = ExtensionsOffset;
    offset = readTable(bytes, offset, 1, 8 * slotCount, read.Extensions);
    offset = readTable(bytes, offset, 1, 2 * slotCount, read.TieLines);
    offset = readTable(bytes, offset, 1, slotCount, read.PaLines);
    offset = readTable(bytes, offset, 1, Configuration::PinCount, read.Pins);
    read.LastClass = std::int16_t(lastClass);
    // Skips the two bytes of LastClass. Classes are stored from index 0, while the tables before
    // them start at 1.
    readTable(bytes, offset + 2, 0, lastClass, read.Classes);
    // Whatever the steps above did to the copy, the caller's flag comes through the assignment
    // below unchanged.
    read.DocumentChanged = config.DocumentChanged;
    config = read;
    return {};
}

FileResult readConfigurationFileBytes(const QString& path, QByteArray& bytes)
{
    RegularFileRead read = readRegularFile(path, MaxFileSize);
    if (!read.ok()) {
        // Only a failure while reading says "can not be read"; the other failures, a file that is
        // not regular among them, say "can not be opened".
        const bool readError = read.status == RegularFileRead::Status::ReadError;
        return failure(read.status == RegularFileRead::Status::NotRegularFile ? FileResult::Status::NotRegularFile
                                                                              : FileResult::Status::IoError,
                       (readError ? QStringLiteral("Sorry this file can not be read. ")
                                  : QStringLiteral("Sorry this file can not be opened. ")) +
                           CrLf + read.reason,
                       MessageIcon::Stop);
    }
    bytes = std::move(read.bytes);
    return {};
}

FileResult ReadConfigurationFile(Configuration& config, const QString& path)
{
    QByteArray bytes;
    const FileResult read = readConfigurationFileBytes(path, bytes);
    return read.ok() ? readConfigurationBytes(config, bytes) : read;
}

QByteArray configurationBytes(const Configuration& config)
{
    const int slotCount = config.usedSlots();
    // Taken from classCount() and not from config.LastClass, so the number stored matches the
    // class records appended at the end.
    const int lastClass = config.classCount() - 1;
    QByteArray out;
    out.reserve(fileSize(slotCount, lastClass));
    out.append(Signature);
    out.append(VersionField);
    appendRecord(out, config.System);
    appendTable(out, config.Extensions, 1, 8 * slotCount);
    appendTable(out, config.TieLines, 1, 2 * slotCount);
    appendTable(out, config.PaLines, 1, slotCount);
    appendTable(out, config.Pins, 1, Configuration::PinCount);
    appendInt16(out, std::int16_t(lastClass));
    appendTable(out, config.Classes, 0, lastClass);
    return out;
}

namespace {

FileResult saveFailure(const SaveResult& save)
{
    return failure(save.status == SaveResult::Status::NotRegularFile ? FileResult::Status::NotRegularFile
                                                                     : FileResult::Status::IoError,
                   QStringLiteral("Sorry this file can not be saved. ") + CrLf + save.reason, MessageIcon::Stop);
}

}  // namespace

FileResult WriteConfigurationFile(const Configuration& config, const QString& path)
{
    const SaveResult save = saveFileSafely(path, configurationBytes(config));
    return save.ok() ? FileResult{} : saveFailure(save);
}

int peekExtDigits(const QByteArray& bytes)
{
    // The value occupies bytes 18 and 19, so 20 bytes must be present. Neither signature nor
    // version is looked at, and any value other than 0 is returned as 1.
    if (bytes.size() < SystemOffset + 4)
        return -1;
    return int16At(bytes, SystemOffset + 2) == 0 ? 0 : 1;
}

}  // namespace keelwise
