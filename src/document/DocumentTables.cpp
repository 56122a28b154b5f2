// The document's CSV commands: one table to and from a spreadsheet file.
#include "document/Document.h"

#include "csv/CsvFiles.h"
#include "csv/TableCsv.h"
#include "file/SafeSave.h"

#include <QDir>
#include <QFileInfo>

namespace keelwise {

namespace {

// Beside the configuration, named after it and the table:
// "SHIP-extensions.csv".
QString suggestedCsvPath(const QString& configurationPath, bool untitled, CsvTable table)
{
    const QString name = csvTableName(table) + QLatin1Char('.') + CsvDefaultExtension;
    if (untitled || configurationPath.isEmpty())
        return QString();
    const QFileInfo info(configurationPath);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('-') + name);
}

}  // namespace

bool Document::exportTable(CsvTable table)
{
    if (!exists_)
        return false;
    storeShownRecords();
    const std::optional<QString> path =
        ui_.chooseSaveFile(CsvFileFilter, CsvDefaultExtension, suggestedCsvPath(currentFileName_, untitled_, table));
    if (!path)
        return false;
    if (!untitled_ && isSameExistingFile(currentFileName_, *path)) {
        ui_.showMessage({QStringLiteral("'%1' is the configuration file; the table goes in a file of its own.")
                             .arg(QDir::toNativeSeparators(*path)),
                         ExportTableTitle, MessageIcon::Exclamation});
        return false;
    }
    const SaveResult saved = saveFileSafely(*path, exportTableCsv(config_, table));
    if (!saved.ok()) {
        ui_.showMessage({QStringLiteral("'%1' could not be written: %2").arg(QDir::toNativeSeparators(*path), saved.reason),
                         ExportTableTitle, MessageIcon::Exclamation});
        return false;
    }
    return true;
}

bool Document::importTable(CsvTable table)
{
    if (!exists_)
        return false;
    const std::optional<QString> path = ui_.chooseOpenFile(CsvFileFilter, CsvDefaultExtension);
    if (!path)
        return false;
    const QString shownPath = QDir::toNativeSeparators(*path);
    const CsvFileRead csv = readCsvFile(*path);
    if (!csv.ok()) {
        ui_.showMessage({QStringLiteral("'%1' could not be read: %2").arg(shownPath, csv.reason), ImportTableTitle,
                         MessageIcon::Exclamation});
        return false;
    }
    // What is being typed goes in first; the file's rows apply over it.
    storeShownRecords();
    const CsvImportResult result = importTableCsv(config_, table, csv.bytes);
    if (!result.ok) {
        ui_.showMessage({QStringLiteral("'%1' was not imported:\n%2.\nThe configuration is unchanged.")
                             .arg(shownPath, result.describe()),
                         ImportTableTitle, MessageIcon::Exclamation});
        return false;
    }
    setChanged(true);
    emit reloaded();
    ui_.showMessage({QStringLiteral("%1 from '%2': %3.").arg(csvTableTitle(table), shownPath, result.describe()),
                     ImportTableTitle, MessageIcon::Information});
    return true;
}

}  // namespace keelwise
