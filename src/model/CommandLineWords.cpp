/*
 * Splits each argument at spaces and compares the words, ignoring case, with two known ones;
 * matches become flags in ProgramSettings, and other words are passed over.
 */
#include "model/CommandLineWords.h"

#include <algorithm>

namespace keelwise {

namespace {

QStringList wordsOf(const QString& argument)
{
    return argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

bool isSwitchWord(const QString& word)
{
    return word.compare(AndFormatWord, Qt::CaseInsensitive) == 0 ||
           word.compare(FaxGainWord, Qt::CaseInsensitive) == 0;
}

bool holdsOnlySwitchWords(const QString& argument)
{
    const QStringList words = wordsOf(argument);
    // all_of is true for an empty list, so an empty or blank argument passes too.
    return std::all_of(words.begin(), words.end(), [](const QString& word) { return isSwitchWord(word); });
}

void readCommandLineWords(ProgramSettings& settings, const QStringList& arguments)
{
    // Both flags are cleared first, so a repeated call reflects its own arguments and not those of
    // an earlier one.
    settings.AndFormatSwitch = false;
    settings.FaxGainSwitch = false;
    for (const QString& argument : arguments) {
        for (const QString& word : wordsOf(argument)) {
            if (word.compare(AndFormatWord, Qt::CaseInsensitive) == 0)
                settings.AndFormatSwitch = true;
            else if (word.compare(FaxGainWord, Qt::CaseInsensitive) == 0)
                settings.FaxGainSwitch = true;
        }
    }
}

}  // namespace keelwise
