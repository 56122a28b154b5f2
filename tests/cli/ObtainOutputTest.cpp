// The OUTPUT of obtain and new is checked before anything is done: an
// existing file is kept unless --force is given, and a path that cannot
// take the file is refused, naming why, before the exchange is asked for
// anything.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

using keelwise::fixtures::readAll;

// Each test starts with a readable configuration, prepared.hcf, and an empty folder, outdir. The
// first stands for an output that exists, or for a file wrongly used as a folder, and the second
// for a folder named where a file is needed.
class ObtainOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Configuration prepared = fixtures::newConfiguration(2, 1);
        // The name makes this file's content distinctive; the forced obtain later expects the
        // bytes to differ from it.
        prepared.System.ShipName.setText(QStringLiteral("Prepared"));
        ASSERT_TRUE(WriteConfigurationFile(prepared, preparedPath()).ok());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("outdir")));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString preparedPath() const { return path("prepared.hcf"); }

    // Runs obtain against a simulator that logs every command; returns the
    // run and what the simulator saw.
    std::pair<CliRun, QString> obtain(const QStringList& arguments)
    {
        SimulatorProcess simulator({u"--verbose"_s});
        // EXPECT is used because the ASSERT macros return without a value and so cannot be used in
        // a function that returns one. A simulator that is not ready is recorded as a failure, and
        // the run goes on.
        EXPECT_TRUE(simulator.ready());
        const CliRun run = runCli(QStringList{u"obtain"_s, u"--port"_s, simulator.device()} + arguments);
        // Stopping the simulator before reading its log means that the returned text covers the
        // whole run. Tests that expect an empty log depend on this, since text arriving late would
        // be missed.
        simulator.stop();
        return {run, simulator.standardError()};
    }

    QTemporaryDir dir;
};

TEST_F(ObtainOutputTest, AnExistingOutputIsKeptUnlessForced)
{
    const QByteArray before = readAll(preparedPath());
    // No --force here, so the command has to stop at the existing file. Both halves matter: the
    // file keeps its bytes, and the simulator has logged nothing.
    const auto [refused, quietLog] = obtain({preparedPath()});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(preparedPath() + QStringLiteral(" already exists; use --force to replace it")))
        << refused.err.toStdString();
    EXPECT_EQ(readAll(preparedPath()), before);
    EXPECT_TRUE(quietLog.trimmed().isEmpty()) << quietLog.toStdString();  // not even opened

    // The same path with --force. A log that is not empty shows that the exchange really was
    // asked, and that the silence of the first run came from the refusal and not from a simulator
    // that never logs.
    const auto [forced, log] = obtain({u"--force"_s, preparedPath()});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_FALSE(log.trimmed().isEmpty());
    Configuration obtained;
    // Checks that the replacement can be read as a configuration, since different bytes alone
    // could also be a damaged file.
    ASSERT_TRUE(ReadConfigurationFile(obtained, preparedPath()).ok());
    EXPECT_NE(readAll(preparedPath()), before);
}

TEST_F(ObtainOutputTest, AnOutputThatCannotBeWrittenIsRefusedBeforeAnythingIsSent)
{
    // The output is kept apart from the other arguments because the expected message begins with
    // it. The missing folder and outdir are tried with and without --force, which permits
    // replacing a file but cannot make an unusable path usable.
    const struct {
        QStringList arguments;
        QString output;
        QString says;
    } cases[] = {
        {{}, path("no-such-folder/x.hcf"), QStringLiteral("The folder %1 does not exist").arg(path("no-such-folder"))},
        {{u"--force"_s}, path("no-such-folder/x.hcf"), QStringLiteral("The folder %1 does not exist").arg(path("no-such-folder"))},
        {{}, preparedPath() + QStringLiteral("/x.hcf"), QStringLiteral("%1 is not a folder").arg(preparedPath())},
        {{}, path("outdir"), QStringLiteral("It is a folder, not a regular file")},
        {{u"--force"_s}, path("outdir"), QStringLiteral("It is a folder, not a regular file")},
        {{u"--force"_s}, QString(), QStringLiteral("No file name was given")},
    };
    for (const auto& c : cases) {
        const auto [run, log] = obtain(c.arguments + QStringList{c.output});
        EXPECT_EQ(run.exitCode, 2) << c.output.toStdString();
        EXPECT_TRUE(run.err.contains(c.output + QStringLiteral(": ") + c.says)) << run.err.toStdString();
        // Suggesting --force would mislead here, because these paths fail with it as well. The
        // existing-file message must therefore not appear, not even for outdir, which does exist.
        EXPECT_FALSE(run.err.contains(QStringLiteral("--force"))) << run.err.toStdString();
        EXPECT_TRUE(log.trimmed().isEmpty()) << log.toStdString();
    }
    // The refused runs must neither create the missing folder nor leave a partial or temporary
    // file in the existing one.
    EXPECT_FALSE(QFile::exists(path("no-such-folder")));
    EXPECT_TRUE(QDir(path("outdir")).isEmpty());
}

TEST_F(ObtainOutputTest, NewOnAFolderSaysItIsAFolder)
{
    // new must give the folder reason both with and without --force, the same wording that obtain
    // gives for outdir.
    for (const QStringList& arguments : {QStringList{u"new"_s, path("outdir")}, QStringList{u"new"_s, u"--force"_s, path("outdir")}}) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(path("outdir") + QStringLiteral(": It is a folder, not a regular file")))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("--force"))) << run.err.toStdString();
    }
    const CliRun missing = runCli({u"new"_s, path("no-such-folder/x.hcf")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("does not exist"))) << missing.err.toStdString();
    EXPECT_TRUE(QDir(path("outdir")).isEmpty());
}

TEST_F(ObtainOutputTest, ComPortsOutsideTheRangeNameTheRange)
{
    // These are the values just outside both ends of the accepted range, 1 to 8.
    for (const char* port : {"0", "9"}) {
        for (const QStringList& command :
             {QStringList{u"obtain"_s, path("out.hcf")}, QStringList{u"reset"_s, u"--last"_s}}) {
            // Puts the port option directly after the command name and the remaining arguments
            // behind it, for example obtain --com 0 followed by the path of out.hcf, or reset
            // --com 9 --last.
            const CliRun run = runCli(QStringList{command.first(), u"--com"_s, QLatin1String(port)} + command.mid(1));
            EXPECT_EQ(run.exitCode, 2) << port;
            EXPECT_TRUE(run.err.contains(QStringLiteral("An invalid Com Port has been chosen (1 to 8)")))
                << run.err.toStdString();
        }
    }
    // The obtain runs named this output, and a port number out of range must stop them before the
    // file is created.
    EXPECT_FALSE(QFile::exists(path("out.hcf")));
}

}  // namespace
}  // namespace keelwise
