/*
 * Reads a CSV file within a size limit and tells whether two paths lead to the same file.
 */
#include "csv/CsvFiles.h"

#include "file/RegularFile.h"

#include <QFileInfo>

namespace keelwise {

const QString CsvFileFilter = QStringLiteral("All Files (*.*)|*.*|CSV (*.csv)|*.csv");
const QString CsvDefaultExtension = QStringLiteral("csv");
const QString ExportTableTitle = QStringLiteral("Export Table");
const QString ImportTableTitle = QStringLiteral("Import Table");

CsvFileRead readCsvFile(const QString& path)
{
    // Far beyond any table; a larger file is no export of one.
    constexpr qint64 MaxCsvBytes = 64 * 1024 * 1024;
    // The extra byte tells a full file from a larger one: 67108864 bytes pass, 67108865 do not.
    RegularFileRead read = readRegularFile(path, MaxCsvBytes + 1);
    // ok() takes an empty reason for success, so a failure needs some text.
    if (!read.ok())
        return {{}, read.reason.isEmpty() ? QStringLiteral("the file could not be read") : read.reason};
    if (read.bytes.size() > MaxCsvBytes)
        return {{}, QStringLiteral("too large for a table")};
    return {std::move(read.bytes), {}};
}

bool isSameExistingFile(const QString& configurationPath, const QString& csvPath)
{
    const QFileInfo target(csvPath);
    // A missing file has an empty canonical path, so without the exists test two missing files
    // would match.
    return target.exists() && QFileInfo(configurationPath).canonicalFilePath() == target.canonicalFilePath();
}

}  // namespace keelwise
