#include "shell/DisplayCheck.h"

namespace keelwise {

namespace {

// The value of one of Qt's options ("-platform NAME", which Qt also takes
// with two dashes, not with an "="); empty when it is not given.
QString qtOption(const QStringList& arguments, const QString& name)
{
    const QString option = QLatin1Char('-') + name;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == option && i + 1 < arguments.size())
            return arguments.at(i + 1);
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
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qtOption(arguments, QStringLiteral("display")).isEmpty())
        return false;
    QString platforms = qtOption(arguments, QStringLiteral("platform"));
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
