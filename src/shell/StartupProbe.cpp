/*
 * Watches the application's events when an environment variable asks for it, reports each showing
 * of one named window on standard output and presses that window's cancel button.
 */
#include "shell/StartupProbe.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace keelwise {

namespace {

class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmNew")) {
            std::fputs("frmNew shown\n", stdout);
            std::fflush(stdout);
            // The filter runs before the window handles its own show event, so the click waits for
            // the event loop.
            if (auto* cancel = watched->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
                QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool installStartupProbe(QApplication& app)
{
    if (qEnvironmentVariableIsEmpty("KEELWISE_STARTUP_PROBE"))
        return false;
    app.installEventFilter(new Probe(&app));
    return true;
}

}  // namespace keelwise
