#pragma once

#include "csv/TableColumns.h"
#include "model/Configuration.h"

#include <QByteArray>
#include <QString>

namespace keelwise {

// A table as a CSV file: a header row of field names, then one row per
// record (the used extensions, tie lines and PA lines in equipment-number
// order, all 255 PIN IDs, classes 0..LastClass), UTF-8 with a byte order
// mark.
QByteArray exportTableCsv(const Configuration& config, CsvTable table);

struct CsvImportResult {
    bool ok = false;
    int recordsReplaced = 0;
    // The first problem: its row (1 is the header), the column's
    // name when the problem is in one cell, and the reason.
    int row = 0;
    QString column;
    QString reason;

    // "row 4, column ExtNo: ..." for the user.
    QString describe() const;
};

// Reads a CSV file of `table` (UTF-8 with or without a byte order mark, or
// Windows-1252; fields apart by commas or, as the header shows, semicolons) and replaces the records its rows name. Every row is
// checked against the rules the editors apply before anything changes: on
// any problem `config` is left exactly as it was. The header must name
// every column of the table (in any order); a record may appear once.
CsvImportResult importTableCsv(Configuration& config, CsvTable table, const QByteArray& bytes);

}  // namespace keelwise
