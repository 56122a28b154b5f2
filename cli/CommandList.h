#pragma once

#include "Command.h"

#include <memory>
#include <vector>

namespace keelwise::cli {

// Each command's source file makes its command.
std::unique_ptr<Command> makeCheckCommand();
std::unique_ptr<Command> makeNewCommand();
std::unique_ptr<Command> makePortsCommand();
std::unique_ptr<Command> makeObtainCommand();
std::unique_ptr<Command> makePrintCommand();
std::unique_ptr<Command> makeProgramCommand();
std::unique_ptr<Command> makeResetCommand();
std::unique_ptr<Command> makeShowCommand();
std::unique_ptr<Command> makeDiffCommand();
std::unique_ptr<Command> makeExportCommand();
std::unique_ptr<Command> makeImportCommand();
std::unique_ptr<Command> makeVerifyCommand();
std::unique_ptr<Command> makeLogCommand();

using CommandList = std::vector<std::unique_ptr<Command>>;

// Every command of keelwise-cli, sorted by name.
CommandList allCommands();
// The command called `name` in `commands`, or null.
Command* findCommand(const CommandList& commands, const QString& name);

// The program's usage text with the list of commands.
void printUsage(const CommandList& commands, QTextStream& stream);

}  // namespace keelwise::cli
