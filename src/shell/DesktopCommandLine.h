#pragma once

#include <QStringList>

#include <optional>

namespace keelwise {

// The desktop program's command line: the switch words and a configuration
// file to open, and --help and --version, which are answered on the terminal
// without a window, so they work without a display too.

// The organisation, name and version that settings and --version use.
void nameTheProgram();

// Before any application object exists: prints the usage or the version, or
// says that there is no display to show the windows on. Returns the exit
// status when the program ends there.
std::optional<int> answerBeforeWindows(int argc, char** argv);

// Lives while the application object is made. A display that is named but
// cannot be opened (a server that has gone, a DISPLAY left over from a
// remote session) makes Qt abort with a long message; the program ends
// with the short one instead, as without a display. Whatever else Qt says
// meanwhile is handed on when the guard goes.
class DisplayOpenGuard {
public:
    DisplayOpenGuard();
    ~DisplayOpenGuard();
    DisplayOpenGuard(const DisplayOpenGuard&) = delete;
    DisplayOpenGuard& operator=(const DisplayOpenGuard&) = delete;
};

// After the application has taken its own options (-platform, -style...):
// the arguments for the start-up sequence, the switch words and the file.
// An unknown option is reported on standard error instead (nullopt).
std::optional<QStringList> startUpArguments(const QStringList& arguments);

}  // namespace keelwise
