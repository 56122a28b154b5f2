#pragma once

#include "model/Configuration.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace keelwise {

// The tables a CSV file can hold.
enum class CsvTable { Extensions, TieLines, PaLines, Pins, Classes };

// Every table, in the order lists show them.
constexpr std::array<CsvTable, 5> AllCsvTables{CsvTable::Extensions, CsvTable::TieLines, CsvTable::PaLines,
                                               CsvTable::Pins, CsvTable::Classes};

// "extensions", "ties", "pas", "pins", "classes".
QString csvTableName(CsvTable table);
std::optional<CsvTable> csvTableFromName(const QString& name);
// "extensions, ties, pas, pins, classes": the names a user may give.
QString csvTableNameList();
// The table as a window lists it: "Extensions", "Tie lines", "PA lines",
// "PIN IDs", "Classes of service".
QString csvTableTitle(CsvTable table);

// One column of a table's CSV form: how a record's field is written, and
// how a cell is read back into a record. `read` changes `record` (a copy of
// the stored one) and returns the reason when the cell breaks the field's
// rules, empty when it is accepted. A cell that means what the record
// already holds keeps the stored value exactly (a flag of 1 stays 1, an
// obtained value outside the editors' range stays as it is), so that an
// unchanged export reads back to the same bytes.
template <typename R>
struct CsvColumn {
    QString name;
    std::function<QString(const R& record, const Configuration& config)> write;
    std::function<QString(R& record, const QString& cell, const Configuration& config)> read;
};

// The columns after the record's number column (EquipmentNo, PinId or
// ClassIndex), in file order.
const std::vector<CsvColumn<ExtensionRecord>>& extensionColumns();
const std::vector<CsvColumn<TieLineRecord>>& tieLineColumns();
const std::vector<CsvColumn<PaLineRecord>>& paLineColumns();
const std::vector<CsvColumn<PinRecord>>& pinColumns();
const std::vector<CsvColumn<ClassOfServiceRecord>>& classColumns();

}  // namespace keelwise
