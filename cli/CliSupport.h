#pragma once

#include "Command.h"

#include "model/Configuration.h"
#include "model/UserMessage.h"

#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace keelwise::cli {

// Prints a message from the core on stderr, after the file or device it
// concerns when there is one.
void printMessage(CommandIo& io, const UserMessage& message, const QString& context = {});

// Parses the command's arguments. Returns the exit status to end the
// command with when there is nothing more to do: ExitOk after printing the
// help for --help, ExitUsage after printing a usage error. Returns nothing
// when the command should go on.
std::optional<int> parseArguments(QCommandLineParser& parser, const QStringList& arguments, CommandIo& io);

// Prints a usage error with a pointer to --help; returns ExitUsage.
int usageError(CommandIo& io, const QString& text);

// Reads a configuration file the way the desktop opens one with no document
// yet (loadConfigurationFile). Prints the failure and returns nothing when
// the template or the file cannot be read.
std::optional<Configuration> loadConfiguration(CommandIo& io, const QString& path);

// Whether OUTPUT may be written, asked before any work: an existing file
// is replaced only with --force (`force`). Prints the refusal and returns
// false when it may not.
bool checkOutputFile(CommandIo& io, const QString& path, bool force);

// Saves and prints the failure, if any; returns true on success.
bool saveConfiguration(CommandIo& io, const Configuration& config, const QString& path);

}  // namespace keelwise::cli
