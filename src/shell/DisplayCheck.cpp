#include "shell/DisplayCheck.h"

namespace keelwise {

namespace {

// The platform asked for on the command line ("-platform NAME", which Qt
// also takes with two dashes or an "="); empty when none.
QString platformArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == QLatin1String("-platform") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (argument.startsWith(QLatin1String("-platform=")))
            return argument.mid(int(sizeof("-platform=")) - 1);
    }
    return {};
}

// Only the X11 and Wayland platforms need a display server; offscreen,
// minimal, vnc, eglfs, linuxfb and the like draw elsewhere.
bool needsDisplayServer(const QString& platform)
{
    const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
    return name.isEmpty() || name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

}  // namespace

bool displayMissing(const QStringList& arguments)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    QString platforms = platformArgument(arguments);
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    // "wayland;xcb" tries each in turn: one that needs no display is enough.
    for (const QString& platform : platforms.split(QLatin1Char(';'))) {
        if (!needsDisplayServer(platform))
            return false;
    }
    return true;
}

}  // namespace keelwise
