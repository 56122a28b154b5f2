#include "CommandRegistry.h"

namespace keelwise::cli {
namespace {

std::vector<Command>& registry()
{
    static std::vector<Command> all;
    return all;
}

}  // namespace

const std::vector<Command>& commands()
{
    return registry();
}

RegisterCommand::RegisterCommand(const QString& name, const QString& summary, CommandFunction run)
{
    registry().push_back(Command{name, summary, std::move(run)});
}

}  // namespace keelwise::cli
