#pragma once

// The files a table goes to and comes from, for every front end.
#include <QByteArray>
#include <QString>

namespace keelwise {

// "All Files (*.*)|*.*|CSV (*.csv)|*.csv" and "csv" for the file dialogs.
extern const QString CsvFileFilter;
extern const QString CsvDefaultExtension;
// The commands' names, as their windows and messages are titled.
extern const QString ExportTableTitle;  // "Export Table"
extern const QString ImportTableTitle;  // "Import Table"

struct CsvFileRead {
    QByteArray bytes;
    QString reason;  // why the file was not read; empty when it was

    bool ok() const { return reason.isEmpty(); }
};

// The bytes of a CSV file to import. Only a regular file is read, and one
// far beyond any table is refused ("too large for a table").
CsvFileRead readCsvFile(const QString& path);

// True when `csvPath` names the existing file `configurationPath` (through
// links): a slip of the keyboard must not put a CSV over the configuration.
bool isSameExistingFile(const QString& configurationPath, const QString& csvPath);

}  // namespace keelwise
