/*
 * Turns one table of a configuration into CSV bytes and reads such bytes back into it. Both
 * directions go through withTable, which pairs the table's record range and accessors with its
 * column list and hands them to a generic visitor, so one export and one import template serve all
 * five record types. Export writes a header and then a row for each record in the range. Import
 * checks the header, applies the rows to a copy of the configuration and assigns the copy back at
 * the end, so a failure on the last row still leaves the caller's configuration untouched.
 */
#include "csv/TableCsv.h"

#include "csv/CsvFormat.h"

#include <QSet>
#include <map>

namespace keelwise {

namespace {

// Where a table lives in the configuration and which of its records a file
// holds.
template <typename R>
struct TableAccess {
    QString numberColumn;
    // Both bounds are inclusive, and the record number is also the array index. With last below
    // first the table has no records: export writes just the header and import refuses every
    // number.
    int first;
    int last;
    std::function<R&(Configuration&, int)> record;
    std::function<const R&(const Configuration&, int)> view;
};

template <typename R>
QByteArray exportRows(const Configuration& config, const TableAccess<R>& access,
                      const std::vector<CsvColumn<R>>& columns)
{
    std::vector<QStringList> rows;
    QStringList header{access.numberColumn};
    for (const CsvColumn<R>& column : columns)
        header << column.name;
    rows.push_back(header);
    for (int n = access.first; n <= access.last; ++n) {
        const R& record = access.view(config, n);
        QStringList row{QString::number(n)};
        for (const CsvColumn<R>& column : columns)
            row << column.write(record, config);
        rows.push_back(row);
    }
    return csvFileBytes(rows);
}

// Leaves ok at false and recordsReplaced at 0. An empty column means the problem is not tied to
// one column, and describe() then leaves the column out.
CsvImportResult failure(int row, QString column, QString reason)
{
    CsvImportResult result;
    result.row = row;
    result.column = std::move(column);
    result.reason = std::move(reason);
    return result;
}

template <typename R>
CsvImportResult importRows(Configuration& config, const TableAccess<R>& access,
                           const std::vector<CsvColumn<R>>& columns, const QByteArray& bytes)
{
    const QString text = csvFileText(bytes);
    const ParsedCsv parsed = parseCsv(text, csvSeparator(text));
    if (parsed.error)
        return failure(parsed.error->row, {}, parsed.error->reason);
    if (parsed.rows.empty())
        return failure(1, {}, QStringLiteral("the file is empty"));

    // Header: every column once, in any order.
    const QStringList& header = parsed.rows.front();
    // Maps each trimmed header name to its cell index, so later lookups do not depend on file
    // order. For a header of ExtNo, EquipmentNo the number is read from cell 1. Names are compared
    // case-sensitively.
    std::map<QString, qsizetype> position;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString name = header.at(i).trimmed();
        if (position.count(name))
            return failure(parsed.rowNumbers.front(), name, QStringLiteral("the column is named twice"));
        position[name] = i;
    }
    QStringList expected{access.numberColumn};
    for (const CsvColumn<R>& column : columns)
        expected << column.name;
    for (const QString& name : expected) {
        if (!position.count(name))
            return failure(parsed.rowNumbers.front(), name, QStringLiteral("the header has no such column"));
    }
    // Every expected name has been found by now, so a larger map can only mean extra columns. With
    // 3 expected names and 4 in the header, the loop finds the fourth; of several extras, the
    // first in the map's sorted order is reported.
    if (position.size() != std::size_t(expected.size())) {
        for (const auto& [name, index] : position) {
            if (!expected.contains(name))
                return failure(parsed.rowNumbers.front(), name, QStringLiteral("not a column of this table"));
        }
    }

    // All rows into a copy; the configuration changes only when every row
    // is accepted.
    Configuration updated = config;
    QSet<int> seen;
    // Starts after the header. A file with a header alone is accepted and replaces 0 records.
    for (std::size_t r = 1; r < parsed.rows.size(); ++r) {
        const QStringList& row = parsed.rows[r];
        const int line = parsed.rowNumbers[r];
        // Must come before any cell is read, because the positions taken from the header index
        // straight into this row.
        if (row.size() != header.size())
            return failure(line, {}, QStringLiteral("the row has %1 fields where the header has %2")
                                         .arg(row.size())
                                         .arg(header.size()));
        const QString numberCell = row.at(position[access.numberColumn]).trimmed();
        bool ok = false;
        const int n = numberCell.toInt(&ok);
        if (!ok || n < access.first || n > access.last)
            return failure(line, access.numberColumn,
                           QStringLiteral("'%1' is not a record of this configuration (%2..%3)")
                               .arg(numberCell)
                               .arg(access.first)
                               .arg(access.last));
        if (seen.contains(n))
            return failure(line, access.numberColumn, QStringLiteral("record %1 is given twice").arg(n));
        seen.insert(n);
        // Cells are checked against the configuration as it was: the
        // numbering and the class list do not change within one table.
        R record = access.record(updated, n);
        // Cells are read in the table's column order, not the file's, so with two bad cells in a
        // row the one earlier in the table is reported. They are passed on untrimmed, unlike the
        // record number.
        for (const CsvColumn<R>& column : columns) {
            const QString reason = column.read(record, row.at(position[column.name]), config);
            if (!reason.isEmpty())
                return failure(line, column.name, reason);
        }
        access.record(updated, n) = record;
    }
    config = updated;
    CsvImportResult result;
    result.ok = true;
    // Counts the records the rows named, including those whose cells changed nothing.
    result.recordsReplaced = int(seen.size());
    return result;
}

template <typename R, std::size_t N>
TableAccess<R> tableOf(QString numberColumn, int first, int last, std::array<R, N> Configuration::*table)
{
    // The accessors capture only the pointer to member, not a configuration, so the same access
    // works on the caller's configuration and on the import's copy.
    return {std::move(numberColumn), first, last,
            [table](Configuration& config, int n) -> R& { return (config.*table)[std::size_t(n)]; },
            [table](const Configuration& config, int n) -> const R& { return (config.*table)[std::size_t(n)]; }};
}

// The return type is deduced, so the visitor must return the same type for every record type.
template <typename Visitor>
auto withTable(const Configuration& config, CsvTable table, Visitor&& visit)
{
    switch (table) {
    case CsvTable::Extensions:
        return visit(tableOf(QStringLiteral("EquipmentNo"), 1, config.extensionCount(), &Configuration::Extensions),
                     extensionColumns());
    case CsvTable::TieLines:
        return visit(tableOf(QStringLiteral("EquipmentNo"), 1, config.tieLineCount(), &Configuration::TieLines),
                     tieLineColumns());
    case CsvTable::PaLines:
        return visit(tableOf(QStringLiteral("EquipmentNo"), 1, config.paLineCount(), &Configuration::PaLines),
                     paLineColumns());
    case CsvTable::Pins:
        return visit(tableOf(QStringLiteral("PinId"), 1, Configuration::PinCount, &Configuration::Pins),
                     pinColumns());
    case CsvTable::Classes:
        break;
    }
    // Classes are handled after the switch so that every path returns a value. They count from 0:
    // with a classCount() of 4 the range is 0..3.
    return visit(tableOf(QStringLiteral("ClassIndex"), 0, config.classCount() - 1, &Configuration::Classes),
                 classColumns());
}

}  // namespace

QString CsvImportResult::describe() const
{
    if (ok)
        return QStringLiteral("%1 records replaced").arg(recordsReplaced);
    if (column.isEmpty())
        return QStringLiteral("row %1: %2").arg(row).arg(reason);
    // Column and reason are filled in by one arg call, so a percent sign followed by a digit in a
    // header name from the file is not taken for a placeholder.
    return QStringLiteral("row %1, column %2: %3").arg(row).arg(column, reason);
}

QByteArray exportTableCsv(const Configuration& config, CsvTable table)
{
    return withTable(config, table,
                     [&config](const auto& access, const auto& columns) { return exportRows(config, access, columns); });
}

CsvImportResult importTableCsv(Configuration& config, CsvTable table, const QByteArray& bytes)
{
    // The record range is computed from the configuration before the import changes it.
    return withTable(config, table, [&config, &bytes](const auto& access, const auto& columns) {
        return importRows(config, access, columns, bytes);
    });
}

}  // namespace keelwise
