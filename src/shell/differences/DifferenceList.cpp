/*
 * Builds the tree of differences and reads it back. Each record becomes a top line with its fields
 * as children, and parent and child alike carry the record's kind and index in item data of column
 * 0. recordOfLine can therefore start from either sort of line without walking the tree. The
 * set-up function must run before the first fill, since it fixes the three columns the fill relies
 * on.
 */
#include "shell/differences/DifferenceList.h"

#include "compare/DiffText.h"
#include "shell/common/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace keelwise {

namespace {

// Where a line keeps its record.
constexpr int KindRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;

void keepRecord(QTreeWidgetItem* item, const RecordDifference& record)
{
    item->setData(0, KindRole, int(record.kind));
    item->setData(0, IndexRole, record.index);
}

}  // namespace

void setUpDifferenceList(QTreeWidget* list, const QString& objectName, const QString& accessibleName)
{
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setColumnCount(3);
    list->setRootIsDecorated(true);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->header()->setStretchLastSection(true);
}

void fillDifferenceList(QTreeWidget* list, const ConfigurationDiff& diff, const QString& nameA,
                        const QString& nameB)
{
    list->clear();
    list->setHeaderLabels({QStringLiteral("Record / field"), nameA, nameB});
    for (const RecordDifference& record : diff.records) {
        auto* top = new QTreeWidgetItem(list, {recordHeading(record, nameA, nameB)});
        keepRecord(top, record);
        for (const FieldDifference& field : record.fields) {
            auto* line = new QTreeWidgetItem(top, {field.name, field.shownA, field.shownB});
            keepRecord(line, record);
        }
        // A record without fields has only its heading, which may then use the full width. The
        // line must already be in the view for this to take effect, as it is here.
        top->setFirstColumnSpanned(record.fields.empty());
    }
    list->expandAll();
    // Room for the field names and the values, at least a short value's.
    for (int column = 0; column < 2; ++column) {
        list->resizeColumnToContents(column);
        // Widened when the contents are narrower than 1800 twips, one and a quarter inches, and
        // otherwise left as fitted. The third column stretches.
        list->setColumnWidth(column, std::max(list->columnWidth(column), twips::toPixels(1800)));
    }
    if (QTreeWidgetItem* first = list->topLevelItem(0))
        list->setCurrentItem(first);
}

ListedRecord recordOfLine(const QTreeWidgetItem* item)
{
    // No line gives the default record, which reads as the system record with index 0, so a caller
    // that must tell the two apart checks for null first.
    if (!item)
        return {};
    return {RecordKind(item->data(0, KindRole).toInt()), item->data(0, IndexRole).toInt()};
}

}  // namespace keelwise
