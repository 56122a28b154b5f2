#pragma once

#include "config/Configuration.h"
#include "config/UserMessage.h"

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>
#include <optional>

namespace keelwise::cli {

QTextStream& out();
QTextStream& err();

// Prints a message from the core on stderr, after the file or device it
// concerns when there is one.
void printMessage(const UserMessage& message, const QString& context = {});

// Parses the command's arguments; on a usage error prints it with the help
// text and returns false. `--help` prints the help and ends the program.
bool parseArguments(QCommandLineParser& parser, const QStringList& arguments);

// Prints a usage error with a pointer to --help; returns ExitUsage.
int usageError(const QString& text);

// Reads a configuration file over a new 32-extension configuration built
// from the template of the file's own numbering, so that the records the
// file does not hold are the template's. Prints the failure and returns
// nothing when the template or the file cannot be read.
std::optional<Configuration> loadConfiguration(const QString& path);

// Saves and prints the failure, if any; returns true on success.
bool saveConfiguration(const Configuration& config, const QString& path);

}  // namespace keelwise::cli
