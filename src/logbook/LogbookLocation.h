#pragma once

// Where the logbook is kept: an SQLite file (the default one in the user's
// data folder, or one named), or a PostgreSQL database shared by a fleet.
#include <QString>
#include <optional>

namespace keelwise {

struct LogbookLocation {
    enum class Kind { SqliteFile, PostgreSql };
    Kind kind = Kind::SqliteFile;
    QString file;  // SqliteFile: the database file

    // PostgreSql: postgresql://USER@HOST[:PORT]/DB, or USER@/DB?host=/socket/folder&port=N
    QString user;
    QString password;  // when the URL carries one; never shown
    QString host;  // a host name, or a socket folder (starting with '/')
    std::optional<int> port;
    QString database;

    // How messages and the options name it: the file's path, or the URL
    // without a password.
    QString displayName() const;
};

struct LogbookLocationChoice {
    std::optional<LogbookLocation> location;
    QString error;  // why the text names no logbook, when `location` is empty
};

// A file path, or a postgresql:// (or postgres://) URL.
LogbookLocationChoice parseLogbookLocation(const QString& text);
// logbook.sqlite in the user's data folder (~/.local/share/keelwise/ on Linux).
LogbookLocation defaultLogbookLocation();
// `option` (the --logbook value; empty when not given), else the
// KEELWISE_LOGBOOK variable, else the default.
LogbookLocationChoice chooseLogbookLocation(const QString& option);

}  // namespace keelwise
