#pragma once

#include <QList>
#include <QString>

namespace keelwise::cli {

// One exit status of a command and what it means, as --help lists it.
struct ExitStatusText {
    int status;
    QString meaning;
};

// "Exit status: 0 done, 2 usage or file error." with the statuses wrapped
// between them at 80 columns; empty for none.
QString exitStatusHelp(const QList<ExitStatusText>& statuses);

// The meaning of status 2 for a command that reads or writes files, talks
// to the exchange, or both: "usage or file error", "usage, file or port
// error".
QString usageErrorMeaning(bool files, bool port);

// The statuses of a command that reads files and talks to the exchange:
// `before`, then 2 (usage, file or port error) and 3 (the exchange did not
// answer...), then `after`.
QList<ExitStatusText> exchangeExitStatuses(const QList<ExitStatusText>& before,
                                           const QList<ExitStatusText>& after = {});

}  // namespace keelwise::cli
