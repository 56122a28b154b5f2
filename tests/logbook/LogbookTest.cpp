// The logbook's behaviour, the same on both back ends: an SQLite file and a
// database on a real PostgreSQL server.
#include "support/LogbookBackEnds.h"

#include "logbook/Logbook.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace Qt::StringLiterals;
using fixtures::LogbookBackEnd;

// Every byte value, NUL included, so that nothing is taken as text.
QByteArray everyByte(char first)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(first + i));
    return bytes;
}

LogEntry entryOf(const QString& ship, LogOperation operation, LogOutcome outcome)
{
    LogEntry entry;
    entry.time = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589), Qt::UTC);
    entry.ship = ship;
    entry.operation = operation;
    entry.outcome = outcome;
    entry.port = u"/dev/ttyUSB0"_s;
    return entry;
}

void expectSameEntry(const LogEntry& stored, const LogEntry& given)
{
    EXPECT_EQ(stored.time, given.time);
    EXPECT_EQ(stored.time.timeSpec(), Qt::UTC);
    EXPECT_EQ(stored.ship, given.ship);
    EXPECT_EQ(stored.operation, given.operation);
    EXPECT_EQ(stored.port, given.port);
    EXPECT_EQ(stored.exchangeVersion, given.exchangeVersion);
    for (const auto& [kept, sent] : {std::pair{stored.before, given.before}, std::pair{stored.sent, given.sent}}) {
        ASSERT_EQ(kept.has_value(), sent.has_value());
        if (kept) {
            EXPECT_EQ(kept->bytes, sent->bytes);
            EXPECT_EQ(kept->sha256, StoredConfiguration::of(sent->bytes).sha256);
        }
    }
    EXPECT_EQ(stored.verify, given.verify);
    EXPECT_EQ(stored.outcome, given.outcome);
    EXPECT_EQ(stored.exitStatus, given.exitStatus);
    EXPECT_EQ(stored.message, given.message);
    EXPECT_EQ(stored.user, given.user);
    EXPECT_EQ(stored.host, given.host);
    EXPECT_EQ(stored.programVersion, given.programVersion);
    EXPECT_EQ(stored.simulator, given.simulator);
    EXPECT_EQ(stored.programmed, given.programmed);
    EXPECT_EQ(stored.recordsWritten, given.recordsWritten);
}

std::vector<qint64> idsOf(const std::vector<LogEntry>& entries)
{
    std::vector<qint64> ids;
    for (const LogEntry& entry : entries)
        ids.push_back(entry.id);
    return ids;
}

class LogbookTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!backEnd.skipReason().isEmpty())
            GTEST_SKIP() << backEnd.skipReason().toStdString();
        logbook = openLogbook();
        ASSERT_TRUE(logbook);
    }

    std::unique_ptr<Logbook> openLogbook() const
    {
        Logbook::Opening opening = Logbook::open(backEnd.location());
        EXPECT_TRUE(opening.logbook) << opening.failure.toStdString();
        return std::move(opening.logbook);
    }

    qint64 add(const LogEntry& entry)
    {
        const std::optional<qint64> id = logbook->add(entry);
        EXPECT_TRUE(id) << logbook->lastError().toStdString();
        return id.value_or(-1);
    }

    LogbookBackEnd backEnd{GetParam()};
    std::unique_ptr<Logbook> logbook;
};

TEST_P(LogbookTest, AnEntryComesBackWithEveryField)
{
    LogEntry full = entryOf(u"MV Nordlys"_s, LogOperation::ChangesOnly, LogOutcome::Differences);
    full.exchangeVersion = u"HC-2000 V3.12"_s;
    full.before = StoredConfiguration::of(everyByte(0));
    full.sent = StoredConfiguration::of(everyByte(7));
    full.verify = u"2 records differ"_s;
    full.exitStatus = 4;
    full.message = u"The read-back differs: Extension 3, System"_s;
    full.user = u"Åse"_s;
    full.host = u"bridge-pc"_s;
    full.programVersion = u"1.1.3"_s;
    full.simulator = true;
    full.programmed = true;
    full.recordsWritten = {u"Extension 3"_s, u"System"_s};

    // A reset: no ship, no configuration, nothing but the words.
    LogEntry bare = entryOf(QString(), LogOperation::ResetFactory, LogOutcome::Failed);
    bare.port = QString();

    for (const LogEntry& given : {full, bare}) {
        const qint64 id = add(given);
        const std::optional<LogEntry> stored = logbook->entry(id);
        ASSERT_TRUE(stored) << logbook->lastError().toStdString();
        EXPECT_EQ(stored->id, id);
        expectSameEntry(*stored, given);
    }
    EXPECT_FALSE(logbook->entry(12345));
}

TEST_P(LogbookTest, EachDistinctConfigurationIsStoredOnce)
{
    const QByteArray a = everyByte(1);
    const QByteArray b = everyByte(2);
    LogEntry first = entryOf(u"Alpha"_s, LogOperation::Program, LogOutcome::Ok);
    first.before = StoredConfiguration::of(a);
    first.sent = StoredConfiguration::of(b);
    LogEntry second = first;
    second.before = StoredConfiguration::of(b);
    LogEntry third = entryOf(u"Beta"_s, LogOperation::Obtain, LogOutcome::Ok);
    third.before = StoredConfiguration::of(a);
    for (const LogEntry& entry : {first, second, third})
        add(entry);

    const auto raw = fixtures::rawConnection(backEnd.location());
    EXPECT_EQ(fixtures::valueOf(raw->database(), u"SELECT COUNT(*) FROM configurations"_s).toInt(), 2);
    EXPECT_EQ(fixtures::valueOf(raw->database(), u"SELECT COUNT(*) FROM entries"_s).toInt(), 3);
    EXPECT_EQ(logbook->entry(3)->before->bytes, a);
    EXPECT_EQ(logbook->entry(2)->before->bytes, b);
}

TEST_P(LogbookTest, EntriesComeNewestFirstAndOfOneShipWhenAsked)
{
    LogEntry alpha = entryOf(u"Alpha"_s, LogOperation::Obtain, LogOutcome::Ok);
    alpha.before = StoredConfiguration::of("alpha's");
    const qint64 a1 = add(alpha);
    const qint64 b1 = add(entryOf(u"Beta"_s, LogOperation::Verify, LogOutcome::Ok));
    const qint64 a2 = add(alpha);
    const qint64 reset = add(entryOf(QString(), LogOperation::ResetLastUser, LogOutcome::Ok));

    EXPECT_EQ(idsOf(logbook->entries()), (std::vector{reset, a2, b1, a1}));
    EXPECT_EQ(idsOf(logbook->entries(u"Alpha"_s)), (std::vector{a2, a1}));
    EXPECT_EQ(idsOf(logbook->entries(QString())), (std::vector{reset}));
    EXPECT_TRUE(logbook->entries(u"Gamma"_s).empty());

    // Lists carry the hashes only.
    const LogEntry listed = logbook->entries(u"Alpha"_s).front();
    ASSERT_TRUE(listed.before);
    EXPECT_EQ(listed.before->sha256, StoredConfiguration::of("alpha's").sha256);
    EXPECT_TRUE(listed.before->bytes.isEmpty());
    EXPECT_EQ(listed.operation, LogOperation::Obtain);
}

TEST_P(LogbookTest, ThePreviousEntryAndTheDriftBaselineAreChosenByWhatTheEntriesHold)
{
    struct Step {
        const char* what;
        QString ship;
        LogOperation operation;
        LogOutcome outcome;
        const char* before;  // nullptr: none
        const char* sent;
        bool programmed;
    };
    const std::vector<Step> steps{
        {"completed programming", u"Alpha"_s, LogOperation::Program, LogOutcome::Ok, "on board", "first", true},
        {"another ship", u"Beta"_s, LogOperation::Program, LogOutcome::Ok, nullptr, "beta", true},
        {"refused on drift", u"Alpha"_s, LogOperation::ChangesOnly, LogOutcome::Drift, "drifted", nullptr, false},
        {"dry run", u"Alpha"_s, LogOperation::ChangesOnly, LogOutcome::DryRun, "drifted", nullptr, false},
        {"stopped part-way", u"Alpha"_s, LogOperation::ChangesOnly, LogOutcome::Cancelled, "drifted", "half", false},
        {"failed before reading", u"Alpha"_s, LogOperation::Verify, LogOutcome::Failed, nullptr, nullptr, false},
    };
    std::vector<qint64> ids;
    for (const Step& step : steps) {
        LogEntry entry = entryOf(step.ship, step.operation, step.outcome);
        if (step.before)
            entry.before = StoredConfiguration::of(step.before);
        if (step.sent)
            entry.sent = StoredConfiguration::of(step.sent);
        entry.programmed = step.programmed;
        ids.push_back(add(entry));
    }

    const std::optional<LogEntry> baseline = logbook->driftBaseline(u"Alpha"_s);
    ASSERT_TRUE(baseline);
    EXPECT_EQ(baseline->id, ids[0]);
    EXPECT_EQ(baseline->sent->bytes, QByteArray("first"));
    EXPECT_EQ(logbook->driftBaseline(u"Beta"_s)->id, ids[1]);
    EXPECT_FALSE(logbook->driftBaseline(u"Gamma"_s));

    struct Previous {
        QString ship;
        qint64 before;
        std::optional<qint64> expected;
    };
    for (const Previous& c : std::vector<Previous>{
             {u"Alpha"_s, ids[5] + 100, ids[4]},  // the latest without a configuration does not count
             {u"Alpha"_s, ids[5], ids[4]},
             {u"Alpha"_s, ids[4], ids[3]},
             {u"Alpha"_s, ids[2], ids[0]},  // another ship's entry between
             {u"Alpha"_s, ids[0], std::nullopt},
             {u"Beta"_s, ids[1], std::nullopt},
         }) {
        const std::optional<LogEntry> previous = logbook->previousEntry(c.ship, c.before);
        ASSERT_EQ(previous.has_value(), c.expected.has_value()) << c.ship.toStdString() << " before " << c.before;
        if (previous) {
            EXPECT_EQ(previous->id, *c.expected);
            EXPECT_FALSE(previous->before->bytes.isEmpty());  // with its bytes
        }
    }

    // A later completed run, changes only, is the new baseline.
    LogEntry later = entryOf(u"Alpha"_s, LogOperation::ChangesOnly, LogOutcome::Ok);
    later.before = StoredConfiguration::of("drifted");
    later.sent = StoredConfiguration::of("second");
    later.programmed = true;
    const qint64 laterId = add(later);
    EXPECT_EQ(logbook->driftBaseline(u"Alpha"_s)->id, laterId);
    EXPECT_EQ(logbook->driftBaseline(u"Alpha"_s)->sent->bytes, QByteArray("second"));
}

TEST_P(LogbookTest, AnUpdateReplacesTheEntryWithItsOutcome)
{
    LogEntry started = entryOf(u"Alpha"_s, LogOperation::Program, LogOutcome::Failed);
    started.before = StoredConfiguration::of("read first");
    started.message = u"Programming…"_s;
    const qint64 id = add(started);

    LogEntry finished = started;
    finished.id = id;
    finished.sent = StoredConfiguration::of("sent then");
    finished.outcome = LogOutcome::Ok;
    finished.verify = u"The exchange holds the file"_s;
    finished.message = u"Done"_s;
    finished.programmed = true;
    finished.recordsWritten = {u"Extension 1"_s};
    ASSERT_TRUE(logbook->update(finished)) << logbook->lastError().toStdString();

    EXPECT_EQ(logbook->entries().size(), 1u);
    const std::optional<LogEntry> stored = logbook->entry(id);
    ASSERT_TRUE(stored);
    expectSameEntry(*stored, finished);

    finished.id = id + 1;
    EXPECT_FALSE(logbook->update(finished));
    EXPECT_TRUE(logbook->lastError().contains(backEnd.location().displayName())) << logbook->lastError().toStdString();
}

TEST_P(LogbookTest, ALogbookOpenedAgainKeepsItsEntriesAndSchema)
{
    LogEntry entry = entryOf(u"Alpha"_s, LogOperation::Obtain, LogOutcome::Ok);
    entry.before = StoredConfiguration::of("kept");
    const qint64 id = add(entry);
    logbook.reset();

    logbook = openLogbook();
    ASSERT_TRUE(logbook);
    EXPECT_EQ(idsOf(logbook->entries()), std::vector{id});
    EXPECT_EQ(logbook->entry(id)->before->bytes, QByteArray("kept"));
    EXPECT_GT(add(entry), id);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LogbookTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& kind) { return kind.param; });

}  // namespace
}  // namespace keelwise
