#pragma once

#include "model/ProgramSettings.h"

#include <QStringList>

namespace keelwise {

// The command line's switch words: "ANDFORMAT" and "FAXGAIN", in any case.
// Arguments are split at blanks; only a whole word counts.
inline const QString AndFormatWord = QStringLiteral("ANDFORMAT");
inline const QString FaxGainWord = QStringLiteral("FAXGAIN");

void readCommandLineWords(ProgramSettings& settings, const QStringList& arguments);

// Whether an argument is one of the switch words.
bool isSwitchWord(const QString& word);

// Whether an argument holds nothing but switch words ("andformat faxgain"
// as one argument, or blanks): an argument that does not names a file.
bool holdsOnlySwitchWords(const QString& argument);

}  // namespace keelwise
