// Renders every window of the desktop program to PNG files (offscreen), for
// looking at them and for the README: keelwise-screenshots FOLDER.
#include "document/Document.h"
#include "editors/EditorWindow.h"
#include "editors/ExtensionsWindow.h"
#include "editors/NotesDialog.h"
#include "editors/SystemWindow.h"
#include "shell/AboutDialog.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/NewConfigurationDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/ToolbarButton.h"
#include "shell/errors/ErrorsSubWindow.h"
#include "shell/print/PrintDialog.h"
#include "shell/transfer/TransferWindow.h"
#include "file/ProgramFolder.h"
#include "support/NewOnlyDocumentUi.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMdiArea>
#include <QTimer>
#include <cstdio>

namespace {

using namespace keelwise;

// Pending events run first, so that a show, move or resize made just before is laid out by the
// time grab() renders the widget. A failed write is printed and returned as false, and does not
// end the program.
bool save(QWidget* widget, const QString& path)
{
    QApplication::processEvents();
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor loads the platform plugin; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setWindowIcon(keelwise::programIcon());
    // Checked after QApplication has taken its own options out of argc, so "-platform offscreen
    // out" still counts as one folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: keelwise-screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    // Declared before the document and the window, so it is destroyed after both.
    keelwise::testing::NewOnlyDocumentUi ui;
    Document document(ui);
    document.settings().AndFormatSwitch = true;
    MainWindow window(document);
    window.show();
    window.showStatus(2);
    // Each later line calls save() before "&& ok", so one failed picture never skips the rest but
    // still makes the exit code 1.
    bool ok = save(&window, folder + QStringLiteral("/main-empty.png"));
    window.onFileItem(0);
    // A reference to the document's own configuration: the values below bypass the editors'
    // controls, so the editors have to be told afterwards.
    Configuration& config = document.configuration();
    config.System.ShipName.setText(QStringLiteral("MV Northern Star"));
    config.Extensions[1].Name.setText(QStringLiteral("Bridge"));
    config.Extensions[1].GroupType = 1;
    config.Extensions[1].GroupMembers[1] = 101;
    config.Extensions[1].GroupMembers[2] = 102;
    // The pin is found through the extension's PinId, as its index need not equal the extension's.
    config.Pins[config.Extensions[1].PinId].Name.setText(QStringLiteral("Captain"));
    window.sendToAllEditors(QStringLiteral("U"));

    window.resize(1110, 640);
    auto* system = window.editor(EditorId::System);
    auto* extensions = window.editor(EditorId::Extensions);
    window.showEditor(EditorId::System);
    // System goes just right of Extensions, which sits at x = 0: a normal width of 500 puts it at
    // 504.
    system->move(extensions->normalSize().width() + 4, 0);
    window.showEditor(EditorId::Extensions);
    extensions->move(0, 0);
    window.showStatus(2);
    ok = save(&window, folder + QStringLiteral("/main-window.png")) && ok;
    ok = save(extensions->widget(), folder + QStringLiteral("/extensions.png")) && ok;
    ok = save(system->widget(), folder + QStringLiteral("/system.png")) && ok;

    // The dialogs are opened with show(), not exec(), which would wait here for someone to close
    // them.
    NewConfigurationDialog newDialog;
    newDialog.show();
    ok = save(&newDialog, folder + QStringLiteral("/new-configuration.png")) && ok;
    OptionsDialog options(document.settings());
    options.show();
    ok = save(&options, folder + QStringLiteral("/options.png")) && ok;
    AboutDialog about;
    about.show();
    ok = save(&about, folder + QStringLiteral("/about.png")) && ok;
    HelpWindow help(programFolder());
    help.show();
    ok = save(&help, folder + QStringLiteral("/help.png")) && ok;
    auto* systemWindow = static_cast<SystemWindow*>(system);
    NotesDialog notes(systemWindow->host());
    notes.show();
    ok = save(&notes, folder + QStringLiteral("/notes.png")) && ok;

    config.TieLines[1].Name.setText(QStringLiteral("Shore line"));
    config.PaLines[1].Name.setText(QStringLiteral("Deck"));
    config.Pins[1].Enabled = FlagOn;
    config.Pins[1].PinCode = 1234;
    config.Pins[1].Features = PinAccessEngineer | PinAccessTie;
    // Sent again because the lines and the pin were changed after the first message.
    window.sendToAllEditors(QStringLiteral("U"));
    for (const auto& [id, name] : {std::pair{EditorId::TieLines, "tie-lines"}, std::pair{EditorId::PaLines, "pa-lines"},
                                   std::pair{EditorId::Pins, "pins"}}) {
        window.showEditor(id);
        ok = save(window.editor(id)->widget(), folder + QStringLiteral("/%1.png").arg(QLatin1String(name))) && ok;
    }
    // Two extensions now share one number, which gives the errors window something to report. Done
    // after the editors' pictures, so that the duplicate is not in them.
    config.Extensions[5].ExtNo = config.Extensions[2].ExtNo;
    window.onTransferItem(0);
    ok = save(window.errorsWindow(), folder + QStringLiteral("/errors.png")) && ok;
    PrintDialog print(config);
    print.show();
    ok = save(&print, folder + QStringLiteral("/print.png")) && ok;
    // Shown without a run: it closes at once, and is then given a run's texts.
    TransferWindow transfer(config);
    transfer.QDialog::show();
    // Lets events queued by show() run before the texts are set. The picture does not need an open
    // window, since grab() also renders a hidden widget.
    QApplication::processEvents();
    transfer.operationLabel()->setText(QStringLiteral("Sending new configuration..."));
    transfer.sectionLabel()->setText(QStringLiteral("Extensions"));
    transfer.gauge()->setValue(40);
    ok = save(&transfer, folder + QStringLiteral("/transfer.png")) && ok;
    return ok ? 0 : 1;
}
