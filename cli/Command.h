#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace keelwise::cli {

// Exit statuses shared by every command.
enum ExitStatus : int {
    ExitOk = 0,
    ExitFindings = 1,  // the command ran and found something (errors, refusal)
    ExitUsage = 2,     // usage, file or port error
};

// Where a command writes: the program's stdout and stderr, or buffers in a
// test.
struct CommandIo {
    QTextStream& out;
    QTextStream& err;
    // Progress lines are drawn only where someone watches them.
    bool errIsTerminal = false;
};

// Which Qt application a command runs in: fonts and printers need a GUI
// application (on the offscreen platform, so no display is needed); the
// other commands stay plain console programs.
enum class Application { Console, Gui };

// One command word of keelwise-cli.
class Command {
public:
    Command(QString name, QString summary, Application application = Application::Console)
        : name_(std::move(name)), summary_(std::move(summary)), application_(application)
    {
    }
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const QString& name() const { return name_; }
    const QString& summary() const { return summary_; }
    Application application() const { return application_; }
    // The application for these arguments (the command word and what
    // follows it): a command whose subcommands differ says so.
    virtual Application applicationFor(const QStringList& /*arguments*/) const { return application_; }

    // Runs with the command's own arguments, the program name and the
    // command word first as one element ("keelwise-cli show", as
    // QCommandLineParser expects), and returns the exit status.
    virtual int execute(const QStringList& arguments, CommandIo& io) = 0;

private:
    QString name_;
    QString summary_;
    Application application_;
};

}  // namespace keelwise::cli
