#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace keelwise {

// Comma-separated rows as spreadsheet programs read and write them: a field
// holding a comma, a quote, a line break or blanks at either end is quoted,
// quotes doubled; rows end in CR LF.
QString csvRow(const QStringList& fields, QChar separator = QLatin1Char(','));

// UTF-8 with a byte order mark, so that spreadsheet programs take it as
// UTF-8.
QByteArray csvFileBytes(const std::vector<QStringList>& rows);

// The text of a CSV file: UTF-8 (with or without a byte order mark) when
// the bytes are valid UTF-8, otherwise Windows-1252.
QString csvFileText(const QByteArray& bytes);

struct CsvParseError {
    int row = 0;  // 1-based row where the problem is
    QString reason;
};

struct ParsedCsv {
    std::vector<QStringList> rows;
    // Each row's number as a spreadsheet shows it (from 1; blank lines
    // count, line breaks inside a quoted field do not).
    std::vector<int> rowNumbers;
    std::optional<CsvParseError> error;
};

// The separator of a file: spreadsheet programs set to a decimal comma
// save with semicolons; the header row tells which.
QChar csvSeparator(const QString& text);

// Splits the text into rows and fields. Blank lines are skipped.
ParsedCsv parseCsv(const QString& text, QChar separator = QLatin1Char(','));

}  // namespace keelwise
