// What only an SQLite logbook file does: it is created with its folder, it
// refuses a file that is not one without touching it, it reports a full disk,
// and two programs writing at once both record everything.
#include "support/LogbookBackEnds.h"
#include "support/TestFiles.h"

#include "logbook/Logbook.h"
#include "logbook/LogbookSchema.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace keelwise {
namespace {

using namespace Qt::StringLiterals;
using fixtures::execute;
using fixtures::rawConnection;
using fixtures::valueOf;

LogbookLocation fileLocation(const QString& path)
{
    LogbookLocation location;
    location.file = path;
    return location;
}

LogEntry someEntry(const QByteArray& configuration)
{
    LogEntry entry;
    entry.time = QDateTime::currentDateTimeUtc();
    entry.ship = u"Alpha"_s;
    entry.operation = LogOperation::Obtain;
    entry.outcome = LogOutcome::Ok;
    entry.before = StoredConfiguration::of(configuration);
    return entry;
}

class SqliteLogbookTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    // A logbook with one entry, closed again (its -wal and -shm files gone).
    void makeLogbook(const QString& file) const
    {
        const Logbook::Opening opening = Logbook::open(fileLocation(file));
        ASSERT_TRUE(opening.logbook) << opening.failure.toStdString();
        ASSERT_TRUE(opening.logbook->add(someEntry("a configuration")));
    }

    std::string files() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString();
    }

    QTemporaryDir folder;
};

TEST_F(SqliteLogbookTest, AMissingOrEmptyFileBecomesALogbookAtTheCurrentSchema)
{
    const QString missing = path(u"new/folders/logbook.sqlite"_s);
    const QString empty = path(u"empty.sqlite"_s);
    fixtures::writeAll(empty, {});
    for (const QString& file : {missing, empty}) {
        SCOPED_TRACE(file.toStdString());
        {
            const Logbook::Opening opening = Logbook::open(fileLocation(file));
            ASSERT_TRUE(opening.logbook) << opening.failure.toStdString();
            EXPECT_TRUE(opening.logbook->entries().empty());
        }
        // Every step was run from version 0 on, and the file says whose it is.
        ASSERT_EQ(logbook::schemaSteps(logbook::SqlDialect::Sqlite).back().toVersion, Logbook::SchemaVersion);
        const auto raw = rawConnection(fileLocation(file));
        EXPECT_EQ(valueOf(raw->database(), u"PRAGMA user_version"_s).toInt(), Logbook::SchemaVersion);
        EXPECT_EQ(valueOf(raw->database(), u"PRAGMA application_id"_s).toInt(), logbook::SqliteApplicationId);
        EXPECT_EQ(valueOf(raw->database(), u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        EXPECT_EQ(valueOf(raw->database(), u"SELECT group_concat(name, ' ') FROM "
                                           "(SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name)"_s)
                      .toString(),
                  u"configurations entries"_s);
    }
}

TEST_F(SqliteLogbookTest, AFileThatIsNoLogbookOfThisProgramIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* name;
        const char* reason;
        std::function<void(const QString&)> make;
    };
    const std::vector<Case> cases{
        {"text.sqlite", "damaged or no SQLite database",
         [](const QString& file) { fixtures::writeAll(file, "Not a database, just some words.\n"); }},
        {"corrupt.sqlite", "damaged or no SQLite database",
         [this](const QString& file) {
             makeLogbook(file);
             QByteArray bytes = fixtures::readAll(file);
             ASSERT_GT(bytes.size(), 4096);
             bytes.replace(100, 3996, QByteArray(3996, '\xA5'));  // the first page's table of tables
             fixtures::writeAll(file, bytes);
         }},
        {"songs.sqlite", "another program's database (its tables: songs)",
         [](const QString& file) {
             const auto raw = rawConnection(fileLocation(file));
             execute(raw->database(), u"CREATE TABLE songs (title TEXT)"_s);
         }},
        {"other-id.sqlite", "another program's database (application id 0x12345678)",
         [](const QString& file) {
             const auto raw = rawConnection(fileLocation(file));
             execute(raw->database(), u"PRAGMA application_id = 305419896"_s);
         }},
        {"newer.sqlite", "newer Keelwise (schema version 99",
         [this](const QString& file) {
             makeLogbook(file);
             const auto raw = rawConnection(fileLocation(file));
             execute(raw->database(), u"PRAGMA user_version = 99"_s);
             // As a newer Keelwise leaves it: in WAL mode, which a careless
             // look would leave -wal and -shm files beside.
             EXPECT_EQ(valueOf(raw->database(), u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        c.make(file);
        const std::string filesBefore = files();
        const QByteArray bytesBefore = fixtures::readAll(file);
        ASSERT_FALSE(bytesBefore.isEmpty());

        const Logbook::Opening opening = Logbook::open(fileLocation(file));

        EXPECT_FALSE(opening.logbook);
        EXPECT_TRUE(opening.failure.contains(QDir::toNativeSeparators(file))) << opening.failure.toStdString();
        EXPECT_TRUE(opening.failure.contains(QString::fromLatin1(c.reason))) << opening.failure.toStdString();
        EXPECT_EQ(fixtures::readAll(file), bytesBefore);
        EXPECT_EQ(files(), filesBefore);  // no -wal or -shm beside it
    }
}

TEST_F(SqliteLogbookTest, ALocationThatCannotBeCreatedIsNamedInTheFailure)
{
    // Not by permissions, which do not stop root: places no one can create.
    fixtures::writeAll(path(u"plain-file"_s), "in the way");
    QDir().mkpath(path(u"a-folder.sqlite"_s));
    for (const QString& file : {path(u"plain-file/logbook.sqlite"_s), u"/proc/keelwise-logbook/logbook.sqlite"_s,
                                path(u"a-folder.sqlite"_s)}) {
        const Logbook::Opening opening = Logbook::open(fileLocation(file));
        EXPECT_FALSE(opening.logbook) << file.toStdString();
        EXPECT_TRUE(opening.failure.contains(QDir::toNativeSeparators(file))) << opening.failure.toStdString();
    }
    EXPECT_EQ(fixtures::readAll(path(u"plain-file"_s)), QByteArray("in the way"));
}

TEST_F(SqliteLogbookTest, AFullDiskFailsTheEntryWithAMessageNamingTheLogbook)
{
    const QString file = path(u"logbook.sqlite"_s);
    const Logbook::Opening opening = Logbook::open(fileLocation(file));
    ASSERT_TRUE(opening.logbook) << opening.failure.toStdString();
    const std::optional<qint64> kept = opening.logbook->add(someEntry("recorded while there was room"));
    ASSERT_TRUE(kept);

    // A file-size limit makes every write past it fail, as a full disk
    // would, whoever runs the test.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<qint64> added = opening.logbook->add(someEntry(QByteArray(64 * 1024, 'x')));
    const QString addError = opening.logbook->lastError();
    LogEntry changed = *opening.logbook->entry(*kept);
    changed.message = QString(8192, u'm');
    const bool updated = opening.logbook->update(changed);
    const QString updateError = opening.logbook->lastError();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(added);
    EXPECT_FALSE(updated);
    for (const QString& error : {addError, updateError}) {
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"could not record"_s)) << error.toStdString();
        // SQLite's own words: a write past the limit fails as an I/O error,
        // a full disk as "database or disk is full".
        EXPECT_TRUE(error.contains(u"disk"_s)) << error.toStdString();
    }
    // Nothing of the failed entry is there; the earlier one is untouched.
    const std::vector<LogEntry> entries = opening.logbook->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().id, *kept);
    EXPECT_TRUE(entries.front().message.isEmpty());
}

TEST_F(SqliteLogbookTest, TwoProgramsWritingAtOnceBothRecordEveryEntry)
{
    // On a logbook in use, and on its first use, when both create it.
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "an existing logbook" : "a new logbook");
        const QString file = path(existing ? u"existing.sqlite"_s : u"new.sqlite"_s);
        if (existing)
            makeLogbook(file);
        constexpr int Count = 100;
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(KEELWISE_LOGBOOK_WRITER), {file, QString::number(Count), u"First"_s});
        second.start(QStringLiteral(KEELWISE_LOGBOOK_WRITER), {file, QString::number(Count), u"Second"_s});
        for (QProcess* writer : {&first, &second}) {
            ASSERT_TRUE(writer->waitForFinished(120000));
            EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
        }

        const Logbook::Opening opening = Logbook::open(fileLocation(file));
        ASSERT_TRUE(opening.logbook) << opening.failure.toStdString();
        EXPECT_EQ(opening.logbook->entries(u"First"_s).size(), std::size_t(Count));
        EXPECT_EQ(opening.logbook->entries(u"Second"_s).size(), std::size_t(Count));
        EXPECT_EQ(opening.logbook->entries().size(), std::size_t(2 * Count + (existing ? 1 : 0)));
        // One configuration of each entry, and one they share (and the
        // existing logbook's first one).
        const auto raw = rawConnection(fileLocation(file));
        EXPECT_EQ(valueOf(raw->database(), u"SELECT COUNT(*) FROM configurations"_s).toInt(),
                  2 * Count + 1 + (existing ? 1 : 0));
    }
}

TEST_F(SqliteLogbookTest, EachLogbookHasAConnectionOfItsOwnThatGoesWithIt)
{
    const QStringList before = QSqlDatabase::connectionNames();
    {
        const Logbook::Opening one = Logbook::open(fileLocation(path(u"one.sqlite"_s)));
        const Logbook::Opening two = Logbook::open(fileLocation(path(u"two.sqlite"_s)));
        ASSERT_TRUE(one.logbook && two.logbook);
        ASSERT_TRUE(one.logbook->add(someEntry("one's")));
        EXPECT_EQ(one.logbook->entries().size(), 1u);
        EXPECT_TRUE(two.logbook->entries().empty());
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

}  // namespace
}  // namespace keelwise
