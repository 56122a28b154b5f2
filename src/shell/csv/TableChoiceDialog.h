#pragma once

#include "csv/TableColumns.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace keelwise {

// Which table the File menu's "&Export Table..." or "&Import Table..."
// works on: the five tables in a list, OK and Cancel. Return or a
// double-click takes the selected table, Escape cancels.
class TableChoiceDialog : public QDialog {
public:
    // `title` is "Export Table" or "Import Table"; `initial` is selected.
    TableChoiceDialog(const QString& title, CsvTable initial, QWidget* parent = nullptr);

    CsvTable table() const;
    // Runs the dialog; nothing when it was cancelled.
    static std::optional<CsvTable> choose(const QString& title, CsvTable initial, QWidget* parent);

private:
    QListWidget* list_ = nullptr;
};

}  // namespace keelwise
