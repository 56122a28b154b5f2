/*
 * Turns two words of the command line into program settings. Both functions test against the same
 * constants, so a word that isSwitchWord() accepts is also one that readCommandLineWords() acts
 * on.
 */
#include "config/CommandLineWords.h"

namespace keelwise {

namespace {

const QString AndFormatWord = QStringLiteral("ANDFORMAT");
const QString FaxGainWord = QStringLiteral("FAXGAIN");

}  // namespace

bool isSwitchWord(const QString& word)
{
    return word.compare(AndFormatWord, Qt::CaseInsensitive) == 0 ||
           word.compare(FaxGainWord, Qt::CaseInsensitive) == 0;
}

void readCommandLineWords(ProgramSettings& settings, const QStringList& arguments)
{
    // Cleared first, so that the switches reflect these arguments alone and not an earlier value.
    settings.AndFormatSwitch = false;
    settings.FaxGainSwitch = false;
    for (const QString& argument : arguments) {
        for (const QString& word : argument.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word.compare(AndFormatWord, Qt::CaseInsensitive) == 0)
                settings.AndFormatSwitch = true;
            else if (word.compare(FaxGainWord, Qt::CaseInsensitive) == 0)
                settings.FaxGainSwitch = true;
        }
    }
}

}  // namespace keelwise
