#pragma once

#include "CommandList.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace keelwise::fixtures {

struct InProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs one keelwise-cli command inside the test program, as main() would
// with `arguments` after the program name; stderr counts as no terminal.
inline InProcessRun runCommand(const QStringList& arguments)
{
    InProcessRun run;
    const cli::CommandList commands = cli::allCommands();
    cli::Command* command = cli::findCommand(commands, arguments.value(0));
    if (!command)
        return run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    cli::CommandIo io{out, err, false};
    QStringList commandArguments = arguments.mid(1);
    commandArguments.prepend(QStringLiteral("keelwise-cli ") + command->name());
    run.exitCode = command->execute(commandArguments, io);
    out.flush();
    err.flush();
    return run;
}

}  // namespace keelwise::fixtures
