/*
 * Turns a diff into plain text lines, a heading for each record and below it an indented line for
 * each differing field.
 */
#include "compare/DiffText.h"

namespace keelwise {

QString recordHeading(const RecordDifference& record, const QString& nameA, const QString& nameB)
{
    switch (record.presence) {
    case RecordDifference::Presence::OnlyInA:
        return QStringLiteral("%1: only in %2").arg(record.label(), nameA);
    case RecordDifference::Presence::OnlyInB:
        return QStringLiteral("%1: only in %2").arg(record.label(), nameB);
    case RecordDifference::Presence::Both:
        break;
    }
    return record.label();
}

QStringList diffLines(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB)
{
    QStringList lines;
    for (const RecordDifference& record : diff.records) {
        lines << recordHeading(record, nameA, nameB);
        for (const FieldDifference& field : record.fields) {
            // All five texts go into one arg call, which fills the places in a single pass, so a
            // name or value holding "%1" is printed as it stands.
            lines << QStringLiteral("  %1: %2 %3, %4 %5")
                         .arg(field.name, nameA, field.shownA, nameB, field.shownB);
        }
    }
    return lines;
}

}  // namespace keelwise
