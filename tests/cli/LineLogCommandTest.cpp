// keelwise-cli --trace against helmcentral-sim: the line log of real runs.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"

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

// Runs keelwise-cli with --trace against a simulated exchange and reads the line log that each run
// leaves behind. The fixture writes a fresh configuration with one known PIN code into a temporary
// folder, and entries() turns a log file into a list of lines without time stamps, which the tests
// then compare by position, count or pattern. The cases cover a resent command, the masking of PIN
// codes, a port that cannot be opened, and trace options that are refused.
class LineLogCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // or configuration file that was never made.
        ASSERT_TRUE(dir.isValid());
        Configuration config = fixtures::newConfiguration(3, 1);
        config.Pins[3].Enabled = FlagOn;
        config.Pins[3].PinCode = 2468;  // 68 24 in the image
        ASSERT_TRUE(WriteConfigurationFile(config, configPath()).ok());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString configPath() const { return path("ship.hcf"); }

    // The log's lines, each checked for its time stamp and mark, without them.
    static QStringList entries(const QString& file)
    {
        QFile log(file);
        // EXPECT does not end the function: a log that cannot be opened gives an empty list, which
        // the callers' checks on size or count then report too.
        EXPECT_TRUE(log.open(QIODevice::ReadOnly)) << file.toStdString();
        const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const QRegularExpression stamp(u"^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d [<>!] "_s);
        QStringList texts;
        for (const QString& line : lines) {
            EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
            // The stamp "hh:mm:ss.zzz" and its space take 13 characters, so what remains starts
            // with the mark, as in "> %05..." or "! run ended: completed".
            texts.append(line.mid(13));
        }
        return texts;
    }

    QTemporaryDir dir;
};

// The simulator leaves the third command unanswered; with --retries 1 it is
// sent again and the run completes.
TEST_F(LineLogCommandTest, ShowsTheTimeOutAndTheRetryInOrder)
{
    SimulatorProcess simulator({u"--fault"_s, u"silent=3"_s});
    ASSERT_TRUE(simulator.ready());
    // Without the read-back the run is a single transfer, so the log has one "port opened" at its
    // head and one "run ended" at its foot.
    const CliRun run = runCli({u"program"_s, u"--no-verify"_s, u"--retries"_s, u"1"_s, u"--port"_s,
                               simulator.device(), u"--trace"_s, path("line.log"), configPath()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList log = entries(path("line.log"));
    ASSERT_GE(log.size(), 8);
    EXPECT_EQ(log.first(), u"! port opened: "_s + simulator.device());
    EXPECT_EQ(log.at(1), u"> %00$:\\r"_s);
    EXPECT_TRUE(log.at(2).startsWith(u"< !00HC-"_s) && log.at(2).endsWith(u"\\r"_s)) << log.at(2).toStdString();
    const qsizetype timeout = log.indexOf(u"! time-out: no reply within 2000 ms"_s);
    // indexOf gives -1 when there is no such line, which fails here as well. Beyond 3, the line
    // before the time-out lies past the opening and the first command with its reply.
    ASSERT_GT(timeout, 3);
    // The third command, unanswered, then the same line once more.
    const QString third = log.at(timeout - 1);
    EXPECT_TRUE(third.startsWith(u"> %05"_s)) << third.toStdString();
    EXPECT_EQ(log.at(timeout + 1), u"! retry 1: the command is sent again"_s);
    EXPECT_EQ(log.at(timeout + 2), third);
    EXPECT_TRUE(log.at(timeout + 3).startsWith(u"< !05"_s)) << log.at(timeout + 3).toStdString();
    // One time-out in the whole log means that the resend was answered and no later command was
    // lost.
    EXPECT_EQ(log.count(u"! time-out: no reply within 2000 ms"_s), 1);
    EXPECT_EQ(log.at(log.size() - 2), u"! port closed: "_s + simulator.device());
    EXPECT_EQ(log.last(), u"! run ended: completed"_s);
}

// A programming run with its backup and its read-back: three transfers in one file.
TEST_F(LineLogCommandTest, MasksPinCodesInWritesAndReadRepliesUnlessAsked)
{
    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const CliRun program = runCli({u"program"_s, u"--backup"_s, path("before.hcf"), u"--port"_s, simulator.device(),
                                   u"--trace"_s, path("masked.log"), configPath()});
    ASSERT_EQ(program.exitCode, 0) << program.err.toStdString();
    const QStringList masked = entries(path("masked.log"));
    EXPECT_EQ(masked.count(u"! run ended: completed"_s), 3);
    // Record 3 is at 0090; its image starts with the code.
    const QString write = u"> %05040090"_s;
    const QString reply = u"< !04040090"_s;
    int pinLines = 0;
    for (const QString& line : masked) {
        if (line.startsWith(write) || line.startsWith(reply)) {
            ++pinLines;
            // Both prefixes are 11 characters long and two more follow, so the "$" stands at index
            // 13 and the masked code at 14 to 17.
            EXPECT_EQ(line.mid(13, 5), u"$****"_s) << line.toStdString();
        }
    }
    // The count keeps the loop from passing without having met a PIN line: the backup's reply, the
    // write and the read-back's reply make three.
    EXPECT_EQ(pinLines, 3) << "written, and read back before and after";
    EXPECT_FALSE(masked.join(u'\n').contains(u"90$6824"_s));

    // The same simulator still holds the programmed code, so this reply must show 6824 now that
    // --trace-pins is given.
    const CliRun obtain = runCli({u"obtain"_s, u"--port"_s, simulator.device(), u"--trace"_s, path("shown.log"),
                                  u"--trace-pins"_s, path("back.hcf")});
    ASSERT_EQ(obtain.exitCode, 0) << obtain.err.toStdString();
    const QStringList shown = entries(path("shown.log"));
    EXPECT_EQ(shown.filter(QRegularExpression(u"^< !04040090..\\$6824"_s)).size(), 1) << shown.join(u'\n').toStdString();
}

TEST_F(LineLogCommandTest, IsWrittenWhenThePortCannotBeOpened)
{
    const QString missing = path("no-such-tty");
    const CliRun run = runCli({u"program"_s, u"--port"_s, missing, u"--trace"_s, path("line.log"), configPath()});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    const QStringList log = entries(path("line.log"));
    // A single line also means that no "run ended" follows a port that never opened.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(u"! port not opened: "_s + missing)) << log.first().toStdString();
}

TEST_F(LineLogCommandTest, RefusesAFolderAndNeedsAFileForThePins)
{
    // The check at the end searches the simulator's log for commands, so it depends on --verbose
    // to have them written there.
    SimulatorProcess simulator({u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    const CliRun folder =
        runCli({u"reset"_s, u"--last"_s, u"--port"_s, simulator.device(), u"--trace"_s, dir.path()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_TRUE(folder.err.contains(dir.path())) << folder.err.toStdString();
    const CliRun pins = runCli({u"reset"_s, u"--last"_s, u"--port"_s, simulator.device(), u"--trace-pins"_s});
    EXPECT_EQ(pins.exitCode, 2);
    EXPECT_TRUE(pins.err.contains(u"--trace-pins needs --trace FILE"_s)) << pins.err.toStdString();
    simulator.stop();
    EXPECT_FALSE(simulator.standardError().contains(u"%"_s)) << "nothing was sent";
}

}  // namespace
}  // namespace keelwise
