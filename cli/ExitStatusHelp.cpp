/*
 * Builds the exit status paragraph of --help and the lists that go into it. A command puts its
 * list together, with exchangeExitStatuses or by hand, and exitStatusHelp turns the finished list
 * into wrapped text. The functions keep no state, so a result depends only on the arguments.
 */
#include "ExitStatusHelp.h"

#include "LinkCommandSupport.h"

#include <QStringList>

namespace keelwise::cli {

QString exitStatusHelp(const QList<ExitStatusText>& statuses)
{
    constexpr int Width = 80;
    QString text;
    QString line = QStringLiteral("Exit status:");
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        const QString item = QStringLiteral("%1 %2%3")
                                 .arg(statuses.at(i).status)
                                 .arg(statuses.at(i).meaning, i + 1 < statuses.size() ? QStringLiteral(",")
                                                                                       : QStringLiteral("."));
        // The 1 is the joining space, so a line may fill all 80 columns: 40 + 1 + 39 fits, 40 + 1
        // + 40 starts a new line. Items are not split; one longer than 80 stays whole on its own
        // line.
        if (line.size() + 1 + item.size() > Width) {
            text += line + QLatin1Char('\n');
            line = item;
        } else {
            line += QLatin1Char(' ') + item;
        }
    }
    return statuses.isEmpty() ? QString() : text + line;
}

QString usageErrorMeaning(bool files, bool port)
{
    QStringList causes{QStringLiteral("usage")};
    if (files)
        causes << QStringLiteral("file");
    if (port)
        causes << QStringLiteral("port");
    // The last cause comes off before the join so that "or" can precede it: "usage, file" and
    // "port" give "usage, file or port error".
    const QString last = causes.takeLast();
    return causes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last + QStringLiteral(" error");
}

QList<ExitStatusText> exchangeExitStatuses(const QList<ExitStatusText>& before, const QList<ExitStatusText>& after)
{
    QList<ExitStatusText> statuses = before;
    statuses << ExitStatusText{ExitUsage, usageErrorMeaning(true, true)}
             << ExitStatusText{ExitNoAnswer, QStringLiteral("the exchange did not answer, refused the version, or "
                                                            "the run was cancelled")};
    return statuses + after;
}

}  // namespace keelwise::cli
