/*
 * Keeps the logbook choice under one key of the application's QSettings.
 */
#include "shell/logbook/LogbookSetting.h"

#include <QSettings>

namespace keelwise {

namespace {

const QString Key = QStringLiteral("logbook");

}  // namespace

void loadLogbookChoice(ProgramSettings& settings)
{
    settings.LogbookChoice = QSettings().value(Key).toString();
}

void saveLogbookChoice(const ProgramSettings& settings)
{
    // An empty choice removes the key, and a missing key loads as an empty string, so both
    // directions agree.
    if (settings.LogbookChoice.isEmpty())
        QSettings().remove(Key);
    else
        QSettings().setValue(Key, settings.LogbookChoice);
}

}  // namespace keelwise
