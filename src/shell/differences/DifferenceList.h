#pragma once

#include "compare/ConfigurationDiff.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace keelwise {

// Fills a three-column list with a comparison's records, one line each
// (recordHeading), and under each its fields: the readable name, the
// value of `nameA`'s side and of `nameB`'s. Each line keeps its record
// (recordOfLine).
void fillDifferenceList(QTreeWidget* list, const ConfigurationDiff& diff, const QString& nameA,
                        const QString& nameB);

struct ListedRecord {
    RecordKind kind = RecordKind::System;
    int index = 0;
};
ListedRecord recordOfLine(const QTreeWidgetItem* item);

// A list set up to show one: its object and accessible names.
void setUpDifferenceList(QTreeWidget* list, const QString& objectName, const QString& accessibleName);

}  // namespace keelwise
