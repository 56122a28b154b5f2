#pragma once

#include <QString>
#include <QStringList>

namespace keelwise {

class MainWindow;

// The configuration file named on the command line (so that a file manager
// can open .HCF files with the program): the first argument that is no
// switch word and names an existing file; empty when there is none.
QString fileArgument(const QStringList& arguments);

// The start-up sequence: the switch words, the main window shown with the
// welcome message, then the New command, or the file named on the command
// line opened instead. `arguments` are the command line without the
// program's name.
void startUp(MainWindow& window, const QStringList& arguments);

}  // namespace keelwise
