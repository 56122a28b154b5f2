#pragma once

// What every command does before its own work: the parser with the
// description and exit statuses for --help, the options, --help itself,
// usage errors, and the count of files named.
#include "Command.h"
#include "ExitStatusHelp.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace keelwise::cli {

// The --help of a command: what it does, and the statuses it ends with.
struct CommandHelp {
    QString description;
    QList<ExitStatusText> exitStatuses;
};

// How many files a command takes, and the usage error otherwise. A
// command whose count depends on its options counts them itself.
struct FileCount {
    int count = -1;  // -1: the command counts
    QString wrongCount;
};

class FileCommand : public Command {
public:
    int execute(const QStringList& arguments, CommandIo& io) final;

protected:
    FileCommand(QString name, QString summary, CommandHelp help, FileCount files,
                Application application = Application::Console);

    // The command's options, in the order --help lists them, and its
    // positional arguments.
    virtual void addArguments(QCommandLineParser& parser) const = 0;
    // The command's work, once the arguments are parsed and counted.
    virtual int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) = 0;

private:
    CommandHelp help_;
    FileCount files_;
};

}  // namespace keelwise::cli
