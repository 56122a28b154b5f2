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

// Which Qt application a command runs in: fonts and printers need a GUI
// application (on the offscreen platform, so no display is needed); the
// other commands stay plain console programs.
enum class Application { Console, Gui };

struct Command {
    QString name;
    QString summary;
    CommandFunction run;
    Application application = Application::Console;
};

// Each command's source file registers it with a static RegisterCommand.
const std::vector<Command>& commands();
// The command called `name`, or null.
const Command* findCommand(const QString& name);

struct RegisterCommand {
    RegisterCommand(const QString& name, const QString& summary, CommandFunction run,
                    Application application = Application::Console);
};

}  // namespace keelwise::cli
