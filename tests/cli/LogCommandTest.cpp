// The logbook through keelwise-cli: every run with the exchange leaves an
// entry, and log lists, shows, compares and restores them.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

// Drives keelwise-cli against a simulated exchange and checks what its logbook keeps of each run.
// Runs that go through cli() share one SQLite logbook in the test's temporary folder, and
// entries() reads it back as JSON with the newest entry first. The tests build on that order: they
// make runs first, then take entry ids from the list and hand them to the log subcommands. The
// last two tests call runCli directly where they need another logbook, a changed child environment
// or a limited file size.
class LogCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        config = fixtures::newConfiguration(3, 1);
        config.System.ShipName.setText(u"MV Keel"_s);
        config.Pins[3].Enabled = FlagOn;
        config.Pins[3].PinCode = 2468;
        // The file is the written form of the config member, so a test can program this file and
        // later derive a changed configuration from the same values.
        ASSERT_TRUE(WriteConfigurationFile(config, configPath()).ok());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString configPath() const { return path(u"ship.hcf"_s); }
    QString logbookPath() const { return path(u"logbook.sqlite"_s); }

    // keelwise-cli with this test's logbook.
    CliRun cli(QStringList arguments) const
    {
        // The list is taken by value, so the caller's stays as it was. With the option added to
        // each call, a KEELWISE_LOGBOOK set in the developer's environment does not decide where
        // the entries go.
        arguments << u"--logbook"_s << logbookPath();
        return runCli(arguments);
    }
    QJsonArray entries(const QStringList& more = {}) const
    {
        const CliRun run = cli(QStringList{u"log"_s, u"--json"_s} + more);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Output that is no JSON array becomes an empty one, so a broken listing shows up in the
        // callers as a wrong size, not as a crash.
        return QJsonDocument::fromJson(run.out.toUtf8()).array();
    }

    QTemporaryDir dir;
    // Kept beside the file so that a test can copy it and change single fields.
    Configuration config;
};

TEST_F(LogCommandTest, EveryRunWithTheExchangeIsOneEntryWithWhatItCarries)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const QString port = simulator.device();
    struct Case {
        QStringList arguments;
        int exit;
        QString operation;
        QString outcome;
        bool read;
        bool sent;
        QString ship;
    };
    // The order matters, because the simulator keeps its memory from one case to the next. The
    // first run programs it, so verify and diff find no differences; after the factory reset the
    // very same verify ends with 4 and "differences". The program entry holds a configuration read
    // because of its --backup.
    const std::vector<Case> cases{
        {{u"program"_s, u"--backup"_s, path(u"before.hcf"_s), configPath()}, 0, u"program"_s, u"ok"_s, true, true, u"MV Keel"_s},
        {{u"verify"_s, configPath()}, 0, u"verify"_s, u"ok"_s, true, false, u"MV Keel"_s},
        {{u"diff"_s, configPath()}, 0, u"diff"_s, u"ok"_s, true, false, u"MV Keel"_s},
        {{u"obtain"_s, u"--base"_s, configPath(), path(u"got.hcf"_s)}, 0, u"obtain"_s, u"ok"_s, true, false, u"MV Keel"_s},
        {{u"reset"_s, u"--last"_s}, 0, u"reset-last"_s, u"ok"_s, false, false, QString()},
        {{u"reset"_s, u"--factory"_s}, 0, u"reset-factory"_s, u"ok"_s, false, false, QString()},
        {{u"verify"_s, configPath()}, 4, u"verify"_s, u"differences"_s, true, false, u"MV Keel"_s},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = cli(c.arguments + QStringList{u"--port"_s, port});
        // Fatal, since the later cases build on the exchange's state and on the number of entries
        // so far.
        ASSERT_EQ(run.exitCode, c.exit) << run.err.toStdString();
        const QJsonArray all = entries();
        // Exactly one entry more per run: after the third case, with i at 2, the list holds 3. The
        // size also makes sure that first() has an entry to return.
        ASSERT_EQ(all.size(), qsizetype(i + 1));
        const QJsonObject newest = all.first().toObject();
        EXPECT_EQ(newest[u"operation"_s].toString(), c.operation);
        EXPECT_EQ(newest[u"outcome"_s].toString(), c.outcome);
        EXPECT_EQ(newest[u"exit"_s].toInt(), c.exit);
        EXPECT_EQ(newest[u"port"_s].toString(), port);
        EXPECT_EQ(newest[u"ship"_s].toString(), c.ship);
        EXPECT_EQ(newest.contains(u"read"_s), c.read);
        // The keys are tested for presence, not for content: an entry without a configuration
        // leaves the key out.
        EXPECT_EQ(newest.contains(u"sent"_s), c.sent);
        EXPECT_TRUE(newest[u"simulator"_s].toBool());
        EXPECT_FALSE(newest[u"user"_s].toString().isEmpty());
        EXPECT_FALSE(newest[u"message"_s].toString().isEmpty());
        EXPECT_TRUE(QDateTime::fromString(newest[u"time"_s].toString(), Qt::ISODate).isValid());
        if (c.operation != u"reset-last"_s && c.operation != u"reset-factory"_s) {
            EXPECT_FALSE(newest[u"exchangeVersion"_s].toString().isEmpty());
        }
    }
    // Newest first, and one ship's entries only.
    const QJsonArray all = entries();
    EXPECT_GT(all.first().toObject()[u"id"_s].toInt(), all.last().toObject()[u"id"_s].toInt());
    // Of the seven runs the two resets carry no ship name, which leaves five.
    EXPECT_EQ(entries({u"--ship"_s, u"MV Keel"_s}).size(), 5);
}

TEST_F(LogCommandTest, ShowDiffAndRestoreAnEntry)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    // No --backup here, so this entry holds only what was sent. The missing read configuration is
    // needed further down, where --read must fail for it.
    ASSERT_EQ(cli({u"program"_s, u"--port"_s, simulator.device(), configPath()}).exitCode, 0);
    Configuration changed = config;
    changed.Extensions[2].Name.setText(u"Galley"_s);
    changed.Pins[3].PinCode = 1357;
    ASSERT_TRUE(WriteConfigurationFile(changed, path(u"changed.hcf"_s)).ok());
    // With the backup the entry also holds what the exchange had before, that is the first run's
    // configuration. The comparisons by show and by the service report rest on it.
    ASSERT_EQ(cli({u"program"_s, u"--backup"_s, u"auto"_s, u"--port"_s, simulator.device(), path(u"changed.hcf"_s)})
                  .exitCode,
              0);
    const QJsonArray all = entries();
    ASSERT_EQ(all.size(), 2);
    // The newest entry comes first, so the last element is the first run. The ids are taken from
    // the list instead of being assumed to be 1 and 2.
    const QString first = QString::number(all.last().toObject()[u"id"_s].toInt());
    const QString second = QString::number(all.first().toObject()[u"id"_s].toInt());

    const CliRun showFirst = cli({u"log"_s, u"show"_s, first});
    ASSERT_EQ(showFirst.exitCode, 0) << showFirst.err.toStdString();
    EXPECT_TRUE(showFirst.out.contains(u"The ship has no earlier entry."_s)) << showFirst.out.toStdString();

    // Against the configuration read before the run, PIN codes masked.
    const CliRun show = cli({u"log"_s, u"show"_s, second});
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_TRUE(show.out.contains(u"against the configuration read before the run"_s)) << show.out.toStdString();
    EXPECT_TRUE(show.out.contains(u"Galley"_s));
    EXPECT_TRUE(show.out.contains(u"****"_s));
    // Both the new code 1357 and the old 2468 must stay hidden, since a changed PIN has a value on
    // each side of the comparison.
    EXPECT_FALSE(show.out.contains(u"1357"_s));
    EXPECT_FALSE(show.out.contains(u"2468"_s));
    EXPECT_TRUE(cli({u"log"_s, u"show"_s, second, u"--show-pins"_s}).out.contains(u"1357"_s));

    const CliRun diff = cli({u"log"_s, u"diff"_s, first, second});
    // Differences end with 1, equal configurations with 0, as when an entry is compared with
    // itself below.
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_TRUE(diff.out.contains(u"Galley"_s)) << diff.out.toStdString();
    EXPECT_FALSE(diff.out.contains(u"1357"_s));
    EXPECT_EQ(cli({u"log"_s, u"diff"_s, first, first}).exitCode, 0);
    // What the second run read before it sent: --read; the first read nothing.
    EXPECT_EQ(cli({u"log"_s, u"diff"_s, u"--read"_s, second, second}).exitCode, 0);
    const CliRun noneRead = cli({u"log"_s, u"diff"_s, u"--read"_s, first, second});
    // Status 2 keeps a comparison that could not be made apart from one that found differences.
    EXPECT_EQ(noneRead.exitCode, 2);
    EXPECT_TRUE(noneRead.err.contains(u"entry %1 holds no configuration read"_s.arg(first))) << noneRead.err.toStdString();

    // The service report of the second run: its changes, the PIN masked.
    ASSERT_EQ(cli({u"log"_s, u"report"_s, second, u"-o"_s, path(u"service.pdf"_s)}).exitCode, 0);
    // The report is checked through its extracted text, so this test needs pdftotext on the
    // machine; when it cannot be started, waitForFinished returns false and the test fails here.
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-raw"_s, path(u"service.pdf"_s), u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString report = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(report.contains(u"MV Keel"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Galley"_s));
    EXPECT_TRUE(report.contains(u"verified"_s));
    EXPECT_FALSE(report.contains(u"1357"_s));

    // Byte for byte what was sent; an existing file only with --force.
    ASSERT_EQ(cli({u"log"_s, u"restore"_s, second, path(u"restored.hcf"_s)}).exitCode, 0);
    EXPECT_EQ(fixtures::readAll(path(u"restored.hcf"_s)), fixtures::readAll(path(u"changed.hcf"_s)));
    // The first entry is restored over the second one's file on purpose: their contents differ, so
    // an overwrite in spite of the refusal would show in the comparison that follows.
    const CliRun again = cli({u"log"_s, u"restore"_s, first, path(u"restored.hcf"_s)});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.err.contains(u"--force"_s));
    EXPECT_EQ(fixtures::readAll(path(u"restored.hcf"_s)), fixtures::readAll(path(u"changed.hcf"_s)));
    ASSERT_EQ(cli({u"log"_s, u"restore"_s, u"--force"_s, first, path(u"restored.hcf"_s)}).exitCode, 0);
    EXPECT_EQ(fixtures::readAll(path(u"restored.hcf"_s)), fixtures::readAll(configPath()));
}

TEST_F(LogCommandTest, BadLogCommandsAreUsageErrors)
{
    // The plain listing of a new, empty logbook succeeds, so the logbook itself can be opened and
    // is not what makes the commands below fail.
    ASSERT_EQ(cli({u"log"_s}).exitCode, 0);
    // In turn: an unknown subcommand, no entry number, one that is no number, one that does not
    // exist, a comparison with only one side, and a restore and a report without an output file.
    const std::vector<QStringList> cases{
        {u"log"_s, u"shows"_s, u"1"_s},
        {u"log"_s, u"show"_s},
        {u"log"_s, u"show"_s, u"x"_s},
        {u"log"_s, u"show"_s, u"99"_s},
        {u"log"_s, u"diff"_s, u"1"_s},
        {u"log"_s, u"restore"_s, u"1"_s},
        {u"log"_s, u"report"_s, u"1"_s},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// A logbook that cannot be used stops the run before anything is sent.
TEST_F(LogCommandTest, AnUnusableLogbookStopsProgrammingBeforeAnythingIsSent)
{
    fixtures::writeAll(path(u"not-a-logbook.sqlite"_s), QByteArray(4096, 'x'));
    // A plain file in the place of the parent folder means that the path below it can be neither
    // opened nor created.
    fixtures::writeAll(path(u"blocker"_s), "a file where a folder should be");
    struct Case {
        const char* name;
        QStringList logbook;
        std::function<void()> childSetup;
        int exit;
    };
    const std::vector<Case> cases{
        {"damaged", {u"--logbook"_s, path(u"not-a-logbook.sqlite"_s)}, {}, 2},
        {"no folder", {u"--logbook"_s, path(u"blocker/logbook.sqlite"_s)}, {}, 2},
        // The disk is full: the logbook cannot be set up, or it can but
        // the run's first record cannot be written.
        {"full", {u"--logbook"_s, path(u"full.sqlite"_s)}, fixtures::fileSizeLimit(4096), 2},
        {"full at the first record", {u"--logbook"_s, path(u"full-later.sqlite"_s)}, fixtures::fileSizeLimit(40 * 1024), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator for each case, so that its log speaks of this run alone.
        SimulatorProcess simulator({u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        const CliRun run = runCli(QStringList{u"program"_s, u"--port"_s, simulator.device(), configPath()} + c.logbook,
                                  -1, c.childSetup);
        EXPECT_EQ(run.exitCode, c.exit) << run.err.toStdString();
        // The last element of the logbook arguments is the path, so the message must name the file
        // that could not be used.
        EXPECT_TRUE(run.err.contains(c.logbook.last())) << run.err.toStdString();
        simulator.stop();
        EXPECT_FALSE(simulator.standardError().contains(u"< %"_s)) << simulator.standardError().toStdString();
    }
    // The damaged file must come through byte for byte: it may be something else of the user's,
    // named by mistake.
    EXPECT_EQ(fixtures::readAll(path(u"not-a-logbook.sqlite"_s)), QByteArray(4096, 'x'));
}

TEST_F(LogCommandTest, TheVariableNamesTheLogbookAndTheOptionWins)
{
    const QString fromVariable = path(u"variable.sqlite"_s);
    // The path is captured by value, and setenv copies its text, so the temporary from encodeName
    // may end with the statement. The final 1 replaces a value that is already set.
    const auto withVariable = [fromVariable] { ::setenv("KEELWISE_LOGBOOK", QFile::encodeName(fromVariable).constData(), 1); };
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    ASSERT_EQ(runCli({u"reset"_s, u"--last"_s, u"--port"_s, simulator.device()}, -1, withVariable).exitCode, 0);
    ASSERT_EQ(runCli({u"reset"_s, u"--last"_s, u"--port"_s, simulator.device(), u"--logbook"_s, logbookPath()}, -1,
                     withVariable)
                  .exitCode,
              0);
    const CliRun list = runCli({u"log"_s, u"--json"_s}, -1, withVariable);
    // One entry in each logbook shows that the runs went to different files. Had the option lost
    // to the variable, this list would hold 2 entries and the other none.
    EXPECT_EQ(QJsonDocument::fromJson(list.out.toUtf8()).array().size(), 1);
    EXPECT_EQ(entries().size(), 1);
}

}  // namespace
}  // namespace keelwise
