#pragma once

#include <QString>
#include <QStringList>

namespace keelwise {

class MainWindow;

// The configuration file named on the command line (so that a file manager
// can open .HCF files with the program): the first argument that is not
// made of switch words, as an absolute path; empty when there is none.
// Whether it can be opened is for the open to say.
QString fileArgument(const QStringList& arguments);

// The start-up sequence: the switch words, the main window shown with the
// welcome message, then the file named on the command line opened, and the
// New command when there is none or it could not be opened (after its
// message). `arguments` are the command line without the program's name
// and options.
void startUp(MainWindow& window, const QStringList& arguments);

}  // namespace keelwise
