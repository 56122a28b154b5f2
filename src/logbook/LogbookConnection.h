#pragma once

// A Qt SQL connection under a name of its own, removed when it goes: each
// logbook (and each look at a file before opening it) has its own.
#include <QSqlDatabase>
#include <QString>

namespace keelwise::logbook {

// Two programs writing one SQLite logbook at once (the desktop and the
// command line) wait for each other this long before either gives up.
constexpr int SqliteBusyTimeoutMs = 10000;

class LogbookConnection {
public:
    explicit LogbookConnection(const QString& driver);
    ~LogbookConnection();
    LogbookConnection(const LogbookConnection&) = delete;
    LogbookConnection& operator=(const LogbookConnection&) = delete;

    QSqlDatabase database() const;

private:
    QString name_;
};

}  // namespace keelwise::logbook
