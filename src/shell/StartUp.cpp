#include "shell/StartUp.h"

#include "config/BuiltinTables.h"
#include "config/CommandLineWords.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace keelwise {

namespace {

// "andformat faxgain" in one argument is two switch words, no file name.
bool onlySwitchWords(const QString& argument)
{
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(), [](const QString& word) { return isSwitchWord(word); });
}

}  // namespace

QString fileArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!onlySwitchWords(argument))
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
