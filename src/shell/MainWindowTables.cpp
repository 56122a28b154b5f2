// The File menu's CSV commands: a table of the configuration to and from a
// spreadsheet file. The document reads, checks and writes; the window only
// asks which table.
#include "shell/MainWindow.h"

#include "csv/CsvFiles.h"
#include "shell/MenuItems.h"
#include "shell/csv/TableChoiceDialog.h"

#include <QAction>
#include <QMenu>

namespace keelwise {

void MainWindow::addTableItems()
{
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("mnuFileTableSeparator"));
    QAction* exportTable = fileMenu_->addAction(QStringLiteral("&Export Table..."));
    exportTable->setObjectName(QStringLiteral("mnuFileExportTable"));
    QAction* importTable = fileMenu_->addAction(QStringLiteral("&Import Table..."));
    importTable->setObjectName(QStringLiteral("mnuFileImportTable"));
    tableActions_ = {exportTable, importTable};
    for (int index = 0; index < int(tableActions_.size()); ++index)
        connect(tableActions_[index], &QAction::triggered, this, [this, index] { onFileTableItem(index); });
}

void MainWindow::updateTableItems()
{
    for (QAction* action : tableActions_)
        action->setEnabled(document_.exists());
}

void MainWindow::onFileTableItem(int index)
{
    if (!document_.exists())
        return;
    const bool exporting = FileTableItem(index) == FileTableItem::Export;
    const std::optional<CsvTable> table = TableChoiceDialog::choose(
        exporting ? ExportTableTitle : ImportTableTitle, lastTable_, this);
    if (!table)
        return;
    lastTable_ = *table;
    if (exporting)
        document_.exportTable(*table);
    else
        document_.importTable(*table);
}

}  // namespace keelwise
