#pragma once

#include "config/ProgramSettings.h"

#include <QStringList>

namespace keelwise {

// The command line's switch words: "ANDFORMAT" and "FAXGAIN", in any case.
// Arguments are split at blanks; only a whole word counts.
void readCommandLineWords(ProgramSettings& settings, const QStringList& arguments);

// Whether an argument is one of the switch words.
bool isSwitchWord(const QString& word);

}  // namespace keelwise
