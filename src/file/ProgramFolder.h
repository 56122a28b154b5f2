#pragma once

#include <QString>

namespace keelwise {

// The folder that holds the data shipped with the program (templates, icons,
// help): beside the executable in a build tree, the installed share/keelwise
// folder otherwise. KEELWISE_DATA_DIR, when set, overrides both.
QString programFolder();

// Full path of the template for two-digit (extDigits 0) or three-digit
// numbering.
QString templatePath(int extDigits);
QString templatePath(const QString& folder, int extDigits);

}  // namespace keelwise
