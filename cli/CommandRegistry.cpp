/*
 * Keeps one list of commands that grows as RegisterCommand objects are constructed and is searched
 * by name.
 */
#include "CommandRegistry.h"

namespace keelwise::cli {
namespace {

std::vector<Command>& registry()
{
    // Created on first use, so static objects in other source files can register in whatever order
    // they are initialised.
    static std::vector<Command> all;
    return all;
}

}  // namespace

const std::vector<Command>& commands()
{
    return registry();
}

const Command* findCommand(const QString& name)
{
    for (const Command& command : registry()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

RegisterCommand::RegisterCommand(const QString& name, const QString& summary, CommandFunction run,
                                 Application application)
{
    registry().push_back(Command{name, summary, std::move(run), application});
}

}  // namespace keelwise::cli
