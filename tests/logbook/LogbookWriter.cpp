// keelwise-logbook-writer FILE COUNT NAME: adds COUNT entries to the logbook
// FILE, each with a configuration of its own and one all of them share, as a
// run of the desktop or the command line would. Exits 1 with the logbook's
// message when one is not recorded.
#include "logbook/Logbook.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace keelwise;
using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 4) {
        err << "usage: keelwise-logbook-writer FILE COUNT NAME\n";
        return 2;
    }
    LogbookLocation location;
    location.file = arguments.at(1);
    const int count = arguments.at(2).toInt();
    const QString name = arguments.at(3);

    const Logbook::Opening opening = Logbook::open(location);
    if (!opening.logbook) {
        err << opening.failure << '\n';
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        LogEntry entry;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.ship = name;
        entry.operation = LogOperation::Program;
        entry.port = u"/dev/ttyS0"_s;
        entry.before = StoredConfiguration::of("shared by every writer");
        entry.sent = StoredConfiguration::of(u"%1 entry %2"_s.arg(name).arg(i).toUtf8());
        entry.outcome = LogOutcome::Ok;
        entry.programmed = true;
        if (!opening.logbook->add(entry)) {
            err << opening.logbook->lastError() << '\n';
            return 1;
        }
    }
    return 0;
}
