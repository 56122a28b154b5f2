// keelwise-cli program with its read-back and backup, verify and diff
// --port against helmcentral-sim.
#include "file/ConfigFile.h"
#include "link/simulator/SimulatorMemory.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/ShipToProgram.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

using SafeProgrammingTest = fixtures::ShipToProgram;

// Runs the program command three times against one simulator: whole file, one section, and without
// the read-back. Standard output is compared in full, so one added line would fail the test.
TEST_F(SafeProgrammingTest, ProgramReadsTheExchangeBack)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const CliRun run = runCli({u"program"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Exchange verified: 300 records match\n"));

    const CliRun section =
        runCli({u"program"_s, u"--section"_s, u"pins"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(section.exitCode, 0) << section.err.toStdString();
    // The count covers just the section that was programmed, the 255 PINs, not the 300 records of
    // a full run.
    EXPECT_EQ(section.out, QStringLiteral("Exchange verified: 255 records match\n"));

    const CliRun unverified = runCli({u"program"_s, u"--no-verify"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(unverified.exitCode, 0) << unverified.err.toStdString();
    EXPECT_TRUE(unverified.out.isEmpty()) << unverified.out.toStdString();
}

// One field of the exchange's memory differs from the file: verify and diff
// --port name that record and field, and nothing else.
TEST_F(SafeProgrammingTest, APlantedDifferenceIsFoundAndReported)
{
    // The expected texts are built from this value, so the test does not rely on a particular PIN
    // ID. The planted value is 7 higher and has to fit in one byte.
    const int pinId = config.Extensions[2].PinId;
    // Extension 2's image from address 0040; its byte 11 is the PIN ID.
    SimulatorProcess simulator({u"--memory"_s, memoryFile(config, 1, 0x40 + 11, QByteArray(1, char(pinId + 7)))});
    ASSERT_TRUE(simulator.ready());
    // Holds the bytes of the configuration file before either command runs. If the file cannot be
    // opened the result is empty, and the comparison at the end then fails for a file with
    // contents.
    const QByteArray before = [&] {
        QFile f(configPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const CliRun verify = runCli({u"verify"_s, u"--port"_s, simulator.device(), configPath()});
    // The two commands report the same difference with different exit codes: verify ends with 4
    // and diff with 1, so scripts cannot treat them alike.
    EXPECT_EQ(verify.exitCode, 4) << verify.err.toStdString();
    EXPECT_EQ(verify.out, QStringLiteral("extension 2\n  PIN ID: file %1, exchange %2\n").arg(pinId).arg(pinId + 7));
    EXPECT_TRUE(verify.err.contains(QStringLiteral("differs from the file in 1 of 300 records")))
        << verify.err.toStdString();

    const CliRun diff = runCli({u"diff"_s, configPath(), u"--port"_s, simulator.device(), u"--json"_s});
    EXPECT_EQ(diff.exitCode, 1) << diff.err.toStdString();
    EXPECT_TRUE(diff.out.contains(QStringLiteral("\"record\": \"extension 2\""))) << diff.out.toStdString();
    EXPECT_TRUE(diff.out.contains(QStringLiteral("\"field\": \"PinId\"")));

    QFile after(configPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);  // reading back changes no file
}

// The simulator starts with the file's contents already in its memory and is never programmed, so
// both commands must find agreement by reading alone, and both end with 0.
TEST_F(SafeProgrammingTest, AnExchangeThatHoldsTheFileVerifiesWithoutProgramming)
{
    SimulatorProcess simulator({u"--memory"_s, memoryFile(config)});
    ASSERT_TRUE(simulator.ready());
    const CliRun verify = runCli({u"verify"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString() << verify.out.toStdString();
    EXPECT_EQ(verify.out, QStringLiteral("Exchange verified: 300 records match\n"));
    const CliRun diff = runCli({u"diff"_s, configPath(), u"--port"_s, simulator.device()});
    EXPECT_EQ(diff.exitCode, 0) << diff.out.toStdString();
}

TEST_F(SafeProgrammingTest, TheBackupHoldsWhatTheExchangeHeldBefore)
{
    // A full copy with one name changed. The configuration file still has the new name, so the
    // name found in a backup tells whether it was taken before or after programming.
    Configuration old = config;
    old.Extensions[2].Name.setText(QStringLiteral("Old galley"));
    SimulatorProcess simulator({u"--memory"_s, memoryFile(old)});
    ASSERT_TRUE(simulator.ready());

    const CliRun run =
        runCli({u"program"_s, u"--backup"_s, path("before.hcf"), u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    Configuration backup;
    ASSERT_TRUE(ReadConfigurationFile(backup, path("before.hcf")).ok());
    EXPECT_EQ(backup.Extensions[2].Name.text(), QStringLiteral("Old galley"));
    // The backup holds the PINs as well, not just the extension whose name was changed.
    EXPECT_EQ(backup.Pins[3].PinCode, 2468);

    // The simulator keeps its memory between the two runs, so this one backs up what the first run
    // programmed. With auto, the program picks the file name itself.
    const CliRun automatic =
        runCli({u"program"_s, u"--backup"_s, u"auto"_s, u"--port"_s, simulator.device(), configPath()});
    EXPECT_EQ(automatic.exitCode, 0) << automatic.err.toStdString();
    // The name filter ignores case and does not match before.hcf from the first run. The pattern
    // below then checks the exact spelling, with eight digits, a hyphen and six digits.
    const QStringList backups = QDir(dir.path()).entryList({QStringLiteral("ship.before-*.HCF")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1) << QDir(dir.path()).entryList().join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ship\\.before-\\d{8}-\\d{6}\\.HCF$")).match(backups.first()).hasMatch())
        << backups.first().toStdString();
    ASSERT_TRUE(ReadConfigurationFile(backup, dir.filePath(backups.first())).ok());
    EXPECT_EQ(backup.Extensions[2].Name.text(), QStringLiteral("Galley"));  // the first run's
}

// A backup that cannot be saved, or an exchange that cannot be read, stops
// the run before the first command is sent.
TEST_F(SafeProgrammingTest, NoBackupNoProgramming)
{
    // The first four cases fail on the backup path itself, each for a different reason. The last
    // has a usable path but a simulator that does not answer as it should, so it is the reading
    // that fails.
    const struct {
        QStringList simulator;
        QString backup;
        const char* text;
    } cases[] = {
        // The folder is a regular file: root cannot write there either.
        {{}, configPath() + QStringLiteral("/before.hcf"), "is not a folder"},
        {{}, path("no-such-folder/before.hcf"), "does not exist"},
        {{}, dir.path(), "it is a folder"},
        {{}, configPath(), "it is the file being programmed"},
        {{u"--fault"_s, u"silent=1"_s},
         path("before.hcf"),
         "could not be read; no backup was taken and nothing was sent"},
    };
    for (const auto& c : cases) {
        // Each case gets a simulator of its own, so its log holds the commands of that run and no
        // others.
        SimulatorProcess simulator(c.simulator + QStringList{u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        // With no retries the case of the silent exchange fails without repeated attempts.
        const CliRun run = runCli({u"program"_s, u"--retries"_s, u"0"_s, u"--backup"_s, c.backup, u"--port"_s,
                                   simulator.device(), configPath()});
        EXPECT_EQ(run.exitCode, 5) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.text))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("nothing was sent"))) << run.err.toStdString();
        // The simulator is stopped before its log is read, so that the log is complete when the
        // checks look for commands that must be absent.
        simulator.stop();
        const QString log = simulator.standardError();
        EXPECT_FALSE(log.contains(QStringLiteral("< %05"))) << log.toStdString();
        // A bad backup path must be refused before any command at all. The silent case is exempt,
        // because the exchange has to be asked for its contents before that can fail.
        if (c.simulator.isEmpty()) {
            EXPECT_FALSE(log.contains(QStringLiteral("< %"))) << log.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path("before.hcf")));
    // Hidden files are listed too, so a partly written or temporary backup left in the folder
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"ship.hcf"_s});
}

}  // namespace
}  // namespace keelwise
