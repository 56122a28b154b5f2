/*
 * Renders a configuration diff as lines of text, a heading per record followed by its indented
 * fields.
 */
#include "compare/DiffText.h"

namespace keelwise {

QStringList diffLines(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB)
{
    QStringList lines;
    for (const RecordDifference& record : diff.records) {
        switch (record.presence) {
        case RecordDifference::Presence::OnlyInA:
            lines << QStringLiteral("%1: only in %2").arg(record.label(), nameA);
            // Continues the loop over records, not the switch, so a one-sided record gets this
            // single line and no heading.
            continue;
        case RecordDifference::Presence::OnlyInB:
            lines << QStringLiteral("%1: only in %2").arg(record.label(), nameB);
            continue;
        case RecordDifference::Presence::Both:
            break;
        }
        lines << record.label();
        for (const FieldDifference& field : record.fields) {
            // One arg() call fills all the places at once, so a "%1" inside a name or text is left
            // as it is.
            lines << QStringLiteral("  %1: %2 %3, %4 %5")
                         .arg(field.name, nameA, field.shownA, nameB, field.shownB);
        }
    }
    return lines;
}

}  // namespace keelwise
