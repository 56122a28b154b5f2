#pragma once

#include <QStringList>
#include <functional>
#include <vector>

namespace keelwise::cli {

// Exit statuses shared by every command.
enum ExitStatus : int {
    ExitOk = 0,
    ExitFindings = 1,  // the command ran and found something (errors, refusal)
    ExitUsage = 2,     // usage, file or port error
};

// A command runs with its own arguments, the program name and the command
// word first (as QCommandLineParser expects them), and returns the exit
// status.
using CommandFunction = std::function<int(const QStringList& arguments)>;

struct Command {
    QString name;
    QString summary;
    CommandFunction run;
};

// Each command's source file registers it with a static RegisterCommand.
const std::vector<Command>& commands();

struct RegisterCommand {
    RegisterCommand(const QString& name, const QString& summary, CommandFunction run);
};

}  // namespace keelwise::cli
