/*
 * Builds the list of commands, finds one by its exact name and prints the usage text from the same
 * list. The list owns the commands, and a new command appears in lookup and usage once its make
 * function is called in allCommands.
 */
#include "CommandList.h"

#include <algorithm>

namespace keelwise::cli {

CommandList allCommands()
{
    CommandList commands;
    commands.push_back(makeCheckCommand());
    commands.push_back(makeNewCommand());
    commands.push_back(makeObtainCommand());
    commands.push_back(makePrintCommand());
    commands.push_back(makeProgramCommand());
    commands.push_back(makeResetCommand());
    commands.push_back(makeShowCommand());
    commands.push_back(makePortsCommand());
    commands.push_back(makeDiffCommand());
    commands.push_back(makeExportCommand());
    commands.push_back(makeImportCommand());
    commands.push_back(makeVerifyCommand());
    commands.push_back(makeLogCommand());
    // Sorting moves only the owning pointers, so the order of the calls above does not matter.
    std::sort(commands.begin(), commands.end(),
              [](const std::unique_ptr<Command>& a, const std::unique_ptr<Command>& b) { return a->name() < b->name(); });
    return commands;
}

// The result is borrowed from the list and is valid only as long as the list keeps that command.
Command* findCommand(const CommandList& commands, const QString& name)
{
    for (const std::unique_ptr<Command>& command : commands) {
        if (command->name() == name)
            return command.get();
    }
    return nullptr;
}

void printUsage(const CommandList& commands, QTextStream& stream)
{
    stream << "Usage: keelwise-cli COMMAND [OPTIONS] [ARGUMENTS]\n\n"
           << "Prepares, checks, transfers and prints HelmCentral configurations (.HCF files).\n\n"
           << "Commands:\n";
    // Names are padded to 10 characters, so "diff" gets six spaces; a longer name is not cut but
    // shifts its summary.
    for (const std::unique_ptr<Command>& command : commands)
        stream << "  " << command->name().leftJustified(10) << command->summary() << '\n';
    stream << "\nRun 'keelwise-cli COMMAND --help' for the options of a command.\n";
    stream.flush();
}

}  // namespace keelwise::cli
