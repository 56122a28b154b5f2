/*
 * Makes the texts for the comparison headings from the clock, a file path and a diff.
 */
#include "shell/ComparisonWords.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace keelwise {

QString comparisonTimeNow()
{
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

// The path is not looked at when `untitled` is set; otherwise only its last part is shown, so
// "/ships/a.hcf" gives "a.hcf".
QString comparisonFileCaption(const QString& path, bool untitled)
{
    return untitled ? QStringLiteral("Untitled") : QFileInfo(path).fileName();
}

QString comparisonFindings(const ConfigurationDiff& diff)
{
    if (diff.same())
        return QStringLiteral("No differences: %1 records match.").arg(diff.recordsCompared);
    return QStringLiteral("It differs in %1 of %2 records.").arg(diff.records.size()).arg(diff.recordsCompared);
}

}  // namespace keelwise
