/*
 * Runs the program from the command line to the event loop: requests that need no window are
 * answered first, then the application, document and main window are built and start-up is run.
 */
#include "document/Document.h"
#include "file/SafeSave.h"
#include "shell/DesktopCommandLine.h"
#include "shell/DesktopDocumentUi.h"
#include "shell/MainWindow.h"
#include "shell/StartUp.h"
#include "shell/StartupProbe.h"
#include "shell/ToolbarButton.h"

#include <QApplication>

int main(int argc, char** argv)
{
    keelwise::ignoreFileSizeSignal();
    // --help, --version and a missing display are answered without windows.
    if (const std::optional<int> status = keelwise::answerBeforeWindows(argc, argv))
        return *status;

    // The guard covers the construction of QApplication only and is released straight after it.
    std::optional<keelwise::DisplayOpenGuard> displayGuard(std::in_place);
    QApplication app(argc, argv);
    displayGuard.reset();
    keelwise::nameTheProgram();
    QApplication::setWindowIcon(keelwise::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("keelwise"));
    const std::optional<QStringList> arguments = keelwise::startUpArguments(QApplication::arguments());
    if (!arguments)
        return 2;

    // The filter must be in place before startUp, or a dialog shown there would go unnoticed.
    const bool probing = keelwise::installStartupProbe(app);

    keelwise::DesktopDocumentUi ui;
    keelwise::Document document(ui);
    // Locals are destroyed in reverse, so the window goes before the document it was given.
    keelwise::MainWindow window(document);
    ui.setParentWidget(&window);

    keelwise::startUp(window, *arguments);
    if (probing)
        return 0;
    return QApplication::exec();
}
