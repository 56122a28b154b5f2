/*
 * Offers the tables of AllCsvTables in a modal list and gives the picked one back as a CsvTable.
 * choose() runs the whole exchange: the constructor fills the list and selects the initial table,
 * exec() waits for the answer, and table() then reads the current row. Each row carries its
 * table's number in Qt::UserRole, so the result depends neither on the titles nor on the order of
 * the rows.
 */
#include "shell/csv/TableChoiceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelwise {

TableChoiceDialog::TableChoiceDialog(const QString& title, CsvTable initial, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTableChoice"));
    setWindowTitle(title);
    setAccessibleName(title);

    auto* label = new QLabel(QStringLiteral("&Table:"), this);
    label->setObjectName(QStringLiteral("lblTables"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstTables"));
    list_->setAccessibleName(QStringLiteral("Table"));
    label->setBuddy(list_);
    for (CsvTable table : AllCsvTables) {
        auto* item = new QListWidgetItem(csvTableTitle(table), list_);
        item->setData(Qt::UserRole, int(table));
        if (table == initial)
            list_->setCurrentItem(item);
    }
    // The whole list shows, with no scroll bar.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row 0 gives the height for all rows, so the list must be filled before this. Five rows of 18
    // pixels with a frame of 1 make 5 * 18 + 2 * 1 = 92 pixels.
    list_->setFixedHeight(list_->sizeHintForRow(0) * list_->count() + 2 * list_->frameWidth());
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 40);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setText(QStringLiteral("&OK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setText(QStringLiteral("&Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    list_->setFocus();
}

CsvTable TableChoiceDialog::table() const
{
    const QListWidgetItem* item = list_->currentItem();
    // With no current row the first of AllCsvTables is the answer, so there is no empty result to
    // handle here.
    return item ? CsvTable(item->data(Qt::UserRole).toInt()) : AllCsvTables.front();
}

std::optional<CsvTable> TableChoiceDialog::choose(const QString& title, CsvTable initial, QWidget* parent)
{
    TableChoiceDialog dialog(title, initial, parent);
    // Without this test a cancelled dialog would still give a table, because the list keeps its
    // current row after a reject.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.table();
}

}  // namespace keelwise
