/*
 * Flattens a configuration diff into table rows, old values from side a and new ones from side b.
 */
#include "print/ServiceReportRows.h"

namespace keelwise {

std::vector<ServiceReportRow> serviceReportRows(const ConfigurationDiff& changes)
{
    const QString wholeRecord = QStringLiteral("(whole record)");
    const QString inUse = QStringLiteral("in use");
    const QString notInUse = QStringLiteral("not in use");
    std::vector<ServiceReportRow> rows;
    for (const RecordDifference& record : changes.records) {
        switch (record.presence) {
        // In use before and not after: one row stands for the whole record, and its fields are not
        // listed.
        case RecordDifference::Presence::OnlyInA:
            rows.push_back({record.label(), wholeRecord, inUse, notInUse});
            break;
        case RecordDifference::Presence::OnlyInB:
            rows.push_back({record.label(), wholeRecord, notInUse, inUse});
            break;
        case RecordDifference::Presence::Both:
            // A record present on both sides with no field listed adds no row.
            for (const FieldDifference& field : record.fields)
                rows.push_back({record.label(), field.name, field.shownA, field.shownB});
            break;
        }
    }
    return rows;
}

}  // namespace keelwise
