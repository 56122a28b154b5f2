#include "config/Document.h"
#include "config/SafeSave.h"
#include "shell/DesktopDocumentUi.h"
#include "shell/MainWindow.h"
#include "shell/StartUp.h"
#include "shell/StartupProbe.h"
#include "shell/ToolbarButton.h"

#include <QApplication>

int main(int argc, char** argv)
{
    keelwise::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keelwise"));
    QApplication::setApplicationName(QStringLiteral("keelwise"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.3"));
    QApplication::setWindowIcon(keelwise::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("keelwise"));

    const bool probing = keelwise::installStartupProbe(app);

    keelwise::DesktopDocumentUi ui;
    keelwise::Document document(ui);
    keelwise::MainWindow window(document);
    ui.setParentWidget(&window);

    keelwise::startUp(window, QApplication::arguments().mid(1));
    if (probing)
        return 0;
    return QApplication::exec();
}
