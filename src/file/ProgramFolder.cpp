/*
 * Locates the shipped data and names the template files in it. The candidates are tried in order,
 * and the first that fits wins.
 */
#include "file/ProgramFolder.h"

#include "model/BuiltinTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace keelwise {

QString programFolder()
{
    const QString overridden = qEnvironmentVariable("KEELWISE_DATA_DIR");
    // Taken as given, without looking for a template in it.
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);

    const QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(beside + QLatin1Char('/') + ThreeDigitTemplateName))
        return beside;
    // With the program in /opt/k/bin this gives /opt/k/share/keelwise; the three-digit template
    // marks the right folder.
    const QString relative = QDir::cleanPath(beside + QStringLiteral("/../share/keelwise"));
    if (QFileInfo::exists(relative + QLatin1Char('/') + ThreeDigitTemplateName))
        return relative;
    return QStringLiteral(KEELWISE_INSTALLED_DATADIR);
}

QString templatePath(const QString& folder, int extDigits)
{
    return folder + QLatin1Char('/') + (extDigits == 0 ? TwoDigitTemplateName : ThreeDigitTemplateName);
}

QString templatePath(int extDigits)
{
    return templatePath(programFolder(), extDigits);
}

}  // namespace keelwise
