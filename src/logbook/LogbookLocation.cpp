/*
 * Turns a text into a logbook location and a location back into a text that can be shown. The
 * choice falls first on the option, then on the environment variable, then on the default file. A
 * text without "://" becomes a file path, and a PostgreSQL URL is cut at its separators before its
 * parts are decoded. A text that cannot be used comes back as an error sentence with no location
 * set.
 */
#include "logbook/LogbookLocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace keelwise {

namespace {

using namespace Qt::StringLiterals;

// Called on parts already cut out of the URL, so an encoded separator stays data: the user "a%40b"
// becomes "a@b" without ending the credentials.
QString decoded(QStringView text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// A port number as the URL gives it; nothing when it is not one.
std::optional<int> portNumber(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // toInt() accepts a leading sign, so "+5432" would pass as 5432 without the two sign checks.
    if (!ok || port < 1 || port > 65535 || text.startsWith(u'+') || text.startsWith(u'-'))
        return std::nullopt;
    return port;
}

LogbookLocationChoice refused(const QString& text, const QString& reason)
{
    return {std::nullopt, u"%1 names no logbook: %2"_s.arg(text, reason)};
}

// scheme://[USER[:PASSWORD]@][HOST][:PORT]/DATABASE[?host=FOLDER&port=N],
// as libpq reads it.
LogbookLocationChoice parsePostgreSqlUrl(const QString& text, qsizetype schemeEnd)
{
    QStringView rest = QStringView(text).mid(schemeEnd + 3);
    QStringView query;
    // The query goes first, so that the slashes in "?host=/run/postgresql" are not taken for the
    // one before the database name.
    if (const qsizetype mark = rest.indexOf(u'?'); mark >= 0) {
        query = rest.mid(mark + 1);
        rest = rest.left(mark);
    }
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0 || slash + 1 == rest.size())
        return refused(text, u"it has no database name (…/DATABASE)"_s);
    QStringView authority = rest.left(slash);
    const QString database = decoded(rest.mid(slash + 1));
    // Tested after decoding, so "a%2Fb" is refused just like "a/b".
    if (database.contains(u'/'))
        return refused(text, u"the database name \"%1\" has a '/'"_s.arg(database));

    LogbookLocation location;
    location.kind = LogbookLocation::Kind::PostgreSql;
    location.database = database;
    // The last '@' ends the credentials and the first ':' within them ends the user. "u:p:x@y@h"
    // thus gives user "u", password "p:x@y" and host "h".
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QStringView credentials = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = credentials.indexOf(u':');
        location.user = decoded(colon < 0 ? credentials : credentials.left(colon));
        if (colon >= 0)
            location.password = decoded(credentials.mid(colon + 1));
    }
    // The host, an IPv6 address in brackets, or nothing (the default socket).
    QStringView hostPart = authority;
    QStringView portPart;
    // The brackets keep an address's own colons apart from the port's: "[::1]:5433" gives host
    // "::1" and port "5433". Only a ':' or nothing may follow the ']'.
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        if (close < 0)
            return refused(text, u"the host's '[' has no ']'"_s);
        hostPart = authority.mid(1, close - 1);
        const QStringView after = authority.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return refused(text, u"the host is followed by \"%1\""_s.arg(after));
        portPart = after.mid(1);
        if (after.startsWith(u':') && portPart.isEmpty())
            return refused(text, u"the port after ':' is missing"_s);
    } else if (const qsizetype colon = authority.lastIndexOf(u':'); colon >= 0) {
        hostPart = authority.left(colon);
        portPart = authority.mid(colon + 1);
        if (portPart.isEmpty())
            return refused(text, u"the port after ':' is missing"_s);
    }
    location.host = decoded(hostPart);
    // Without a port in the URL, location.port stays unset rather than taking a default number.
    if (!portPart.isEmpty()) {
        location.port = portNumber(portPart.toString());
        if (!location.port)
            return refused(text, u"\"%1\" is not a port number (1 to 65535)"_s.arg(portPart));
    }

    // Parameters are applied after the authority and path, so they replace what those gave, and a
    // repeated key keeps its last value. An unknown key is refused instead of being ignored.
    for (const QStringView item : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        const QString key = decoded(equals < 0 ? item : item.left(equals));
        // A key without '=' has an empty value; for "port" that is refused, as it is no number.
        const QString value = equals < 0 ? QString() : decoded(item.mid(equals + 1));
        if (key == u"host") {
            location.host = value;
        } else if (key == u"port") {
            location.port = portNumber(value);
            if (!location.port)
                return refused(text, u"\"%1\" is not a port number (1 to 65535)"_s.arg(value));
        } else if (key == u"user") {
            location.user = value;
        } else if (key == u"dbname") {
            location.database = value;
        } else {
            return refused(text, u"the parameter \"%1\" is not known (host, port, user, dbname are)"_s.arg(key));
        }
    }
    // The path gave a name, but a "dbname=" without a value has since replaced it with nothing.
    if (location.database.isEmpty())
        return refused(text, u"it has no database name (…/DATABASE)"_s);
    return {location, {}};
}

}  // namespace

QString LogbookLocation::displayName() const
{
    if (kind == Kind::SqliteFile)
        return QDir::toNativeSeparators(file);
    const auto encoded = [](const QString& part) { return QString::fromUtf8(QUrl::toPercentEncoding(part)); };
    QString url = u"postgresql://"_s;
    if (!user.isEmpty())
        url += encoded(user) + u'@';
    const bool socketFolder = host.startsWith(u'/');
    // A host with a colon is an IPv6 address, stored without its brackets; they are put back so
    // that the parser can read the text again.
    if (!socketFolder)
        url += host.contains(u':') ? u'[' + host + u']' : encoded(host);
    if (port && !socketFolder)
        url += u':' + QString::number(*port);
    url += u'/' + encoded(database);
    if (socketFolder) {
        url += u"?host="_s + host;
        if (port)
            url += u"&port="_s + QString::number(*port);
    }
    return url;
}

LogbookLocationChoice parseLogbookLocation(const QString& text)
{
    if (text.isEmpty())
        return {std::nullopt, u"An empty text names no logbook"_s};
    const qsizetype schemeEnd = text.indexOf(u"://");
    // The kind is left at its default, SqliteFile. The file is not looked at here, so it need not
    // exist.
    if (schemeEnd < 0) {
        LogbookLocation location;
        location.file = QDir::fromNativeSeparators(text);
        return {location, {}};
    }
    const QString scheme = text.left(schemeEnd).toLower();
    if (scheme == u"postgresql" || scheme == u"postgres")
        return parsePostgreSqlUrl(text, schemeEnd);
    return refused(text,
                   u"\"%1://\" is not a logbook's kind (a file path, postgresql:// or postgres://)"_s.arg(scheme));
}

LogbookLocation defaultLogbookLocation()
{
    // The generic data folder, not the application's: the desktop program and
    // the command-line tool have different names but share one logbook.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt returns an empty path when it cannot determine the folder.
    if (folder.isEmpty())
        folder = QDir::homePath() + u"/.local/share"_s;
    LogbookLocation location;
    location.file = folder + u"/keelwise/logbook.sqlite"_s;
    return location;
}

LogbookLocationChoice chooseLogbookLocation(const QString& option)
{
    // An option that cannot be parsed is returned as an error, with no fall back to the variable
    // or the default, so a mistyped location does not lead to another logbook.
    if (!option.isEmpty())
        return parseLogbookLocation(option);
    const QString variable = qEnvironmentVariable("KEELWISE_LOGBOOK");
    // A variable set to nothing counts as not set.
    if (!variable.isEmpty()) {
        LogbookLocationChoice choice = parseLogbookLocation(variable);
        // The prefix tells the user that the bad text came from the environment and not from the
        // command line.
        if (!choice.location)
            choice.error = u"KEELWISE_LOGBOOK: "_s + choice.error;
        return choice;
    }
    return {defaultLogbookLocation(), {}};
}

}  // namespace keelwise
