#include "logbook/LogbookConnection.h"

#include <atomic>

namespace keelwise::logbook {

namespace {

QString uniqueConnectionName()
{
    static std::atomic<quint64> next{0};
    return QStringLiteral("keelwise-logbook-%1").arg(++next);
}

}  // namespace

LogbookConnection::LogbookConnection(const QString& driver)
    : name_(uniqueConnectionName())
{
    QSqlDatabase::addDatabase(driver, name_);
}

LogbookConnection::~LogbookConnection()
{
    // Qt removes a connection only when no handle to it is left.
    {
        QSqlDatabase connection = database();
        connection.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase LogbookConnection::database() const
{
    return QSqlDatabase::database(name_, false);
}

}  // namespace keelwise::logbook
