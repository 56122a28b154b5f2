#include "shell/StartUp.h"

#include "model/BuiltinTables.h"
#include "model/CommandLineWords.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace keelwise {

QString fileArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!holdsOnlySwitchWords(argument))
            return QFileInfo(argument).absoluteFilePath();
    }
    return QString();
}

void startUp(MainWindow& window, const QStringList& arguments)
{
    Document& document = window.document();
    readCommandLineWords(document.settings(), arguments);
    document.settings().CommPortNumber = 1;
    window.show();
    window.showStatus(StatusWelcome);
    QCoreApplication::processEvents();
    const QString file = fileArgument(arguments);
    if (!file.isEmpty() && window.openFile(file))
        return;
    // A file that could not be opened has had its message and created
    // nothing: the start goes on as without one.
    if (!document.exists())
        window.onFileItem(0);
}

}  // namespace keelwise
