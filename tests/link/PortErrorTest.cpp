// Port errors that say what to do, each on a real node: a missing device, a
// device the user may not open, and one another program holds. Nothing is
// sent in any of them.
#include "link/LinkMessages.h"
#include "link/SerialLink.h"
#include "link/SerialPorts.h"
#include "support/CliRunner.h"
#include "support/ReachableCopy.h"
#include "support/SimulatorProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <QThread>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

QStringList existingPortLines()
{
    QStringList lines;
    for (const SerialPortEntry& entry : serialPorts())
        lines << describeSerialPort(entry);
    return lines;
}

TEST(PortErrors, NoSuchDeviceListsTheSerialDevicesThatExist)
{
    QTemporaryDir dir;
    const QString dangling = dir.filePath(QStringLiteral("usb-Unplugged_Adapter-if00-port0"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("ttyUSB9")), dangling));
    for (const QString& name : {QStringLiteral("/dev/ttyKeelwiseMissing7"), dangling}) {
        SerialLink link;
        EXPECT_FALSE(link.open(name));
        EXPECT_FALSE(link.isOpen());
        const UserMessage expected = noSuchDeviceMessage(name, existingPortLines());
        EXPECT_EQ(link.openFailure().text, expected.text) << name.toStdString();
        EXPECT_EQ(link.errorText(), expected.text);
        EXPECT_TRUE(expected.text.startsWith(QStringLiteral("There is no serial device ") + name + QLatin1Char('.')));
        for (const QString& line : existingPortLines())
            EXPECT_TRUE(expected.text.contains(line)) << line.toStdString();
    }
}

// A file or a folder named as the port (a slip: the configuration given to
// --port) is said to be no serial device, and left as it was.
TEST(PortErrors, AFileOrFolderIsNoSerialDevice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ship.hcf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    for (const QString& name : {file, dir.path()}) {
        SerialLink link;
        EXPECT_FALSE(link.open(name));
        EXPECT_EQ(link.openFailure().text, notSerialDeviceMessage(name, existingPortLines()).text) << name.toStdString();
        EXPECT_TRUE(link.openFailure().text.startsWith(name + QStringLiteral(" is not a serial device.")));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

// The exchange saves its memory when told to return to the last user
// configuration: the file appears only if that command reached it.
class PortErrorOverSimulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.ready());
    }
    fixtures::CliRun resetLast() const
    {
        return fixtures::runCli({QStringLiteral("reset"), QStringLiteral("--last"), QStringLiteral("--port"), sim.device()});
    }
    bool commandArrived() const { return fixtures::waitForFile(savePath(), 1000); }
    QString savePath() const { return dir.filePath(QStringLiteral("memory.txt")); }

    QTemporaryDir dir;
    SimulatorProcess sim{{QStringLiteral("--save"), dir.filePath(QStringLiteral("memory.txt"))}};
};

TEST_F(PortErrorOverSimulator, BusyDeviceIsNamedAndNothingIsSent)
{
    {
        SerialLink holder;
        ASSERT_TRUE(holder.open(sim.device()));
        SerialLink second;
        EXPECT_FALSE(second.open(sim.device()));
        EXPECT_EQ(second.openFailure().text, deviceBusyMessage(sim.device()).text);

        const fixtures::CliRun run = resetLast();
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(deviceBusyMessage(sim.device()).text)) << run.err.toStdString();
        EXPECT_FALSE(commandArrived());
    }
    // Released, the same command gets through.
    EXPECT_EQ(resetLast().exitCode, 0);
    EXPECT_TRUE(commandArrived());
}

// keelwise-cli reset --last on the simulator's device as the user nobody
// (as root) or as ourselves; the run's status and stderr.
struct DeniedRun {
    int exitCode = -1;
    QString err;
};

// Root runs the program as nobody, an unprivileged user: from a copy under
// /tmp, since the build folder may lie in a folder nobody cannot enter.
// Skips the test, saying why, when nobody cannot run even that copy.
class PermissionDenied {
public:
    void prepare()
    {
        if (!root)
            return;
        ASSERT_NE(nobody, nullptr);
        copy.emplace(QStringLiteral(KEELWISE_CLI));
        ASSERT_TRUE(copy->isValid()) << copy->error().toStdString();
        // Where nobody keeps its logbook.
        const QByteArray logbookFolder = QFile::encodeName(copy->folder() + QStringLiteral("/logbook"));
        ASSERT_EQ(mkdir(logbookFolder.constData(), 0700), 0);
        ASSERT_EQ(chown(logbookFolder.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        const DeniedRun version = run({QStringLiteral("--version")});
        if (version.exitCode != 0)
            GTEST_SKIP() << "nobody cannot run " << copy->path().toStdString() << " (status " << version.exitCode
                         << "): " << version.err.toStdString();
    }

    DeniedRun run(const QStringList& arguments)
    {
        QProcess cli;
        if (root) {
            const uid_t uid = nobody->pw_uid;
            const gid_t gid = nobody->pw_gid;
            cli.setChildProcessModifier([uid, gid] {
                if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                    _exit(99);
            });
            cli.setWorkingDirectory(copy->folder());
            // A logbook the user may write.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("KEELWISE_LOGBOOK"),
                               copy->folder() + QStringLiteral("/logbook/logbook.sqlite"));
            cli.setProcessEnvironment(environment);
        }
        cli.start(root ? copy->path() : QStringLiteral(KEELWISE_CLI), arguments);
        DeniedRun result;
        if (!cli.waitForFinished(30000)) {
            ADD_FAILURE() << "keelwise-cli did not finish";
            return result;
        }
        result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        result.err = QString::fromLocal8Bit(cli.readAllStandardError());
        return result;
    }
    DeniedRun resetLast(const QString& device)
    {
        return run({QStringLiteral("reset"), QStringLiteral("--last"), QStringLiteral("--port"), device});
    }

    const bool root = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    std::optional<fixtures::ReachableCopy> copy;
};

TEST_F(PortErrorOverSimulator, PermissionDeniedNamesTheNodesGroupAndHowToJoinIt)
{
    PermissionDenied user;
    user.prepare();
    if (IsSkipped() || HasFatalFailure())
        return;
    const bool root = user.root;
    const QByteArray node = QFile::encodeName(sim.device());
    const group* dialout = getgrnam("dialout");
    if (root) {
        // An unprivileged user outside the node's group, as on a fresh laptop.
        if (dialout) {
            ASSERT_EQ(chown(node.constData(), 0, dialout->gr_gid), 0);
        }
        ASSERT_EQ(chmod(node.constData(), 0660), 0);
    } else {
        // Our own node closed to everyone: no group can help.
        ASSERT_EQ(chmod(node.constData(), 0), 0);
    }
    struct stat status {};
    ASSERT_EQ(stat(node.constData(), &status), 0);
    const group* owner = getgrgid(status.st_gid);
    ASSERT_NE(owner, nullptr);
    const QString groupName = QString::fromLocal8Bit(owner->gr_name);
    const QString expected = permissionDeniedMessage(sim.device(), root ? groupName : QString()).text;
    EXPECT_EQ(expected.contains(QStringLiteral("sudo usermod -aG ") + groupName + QStringLiteral(" $USER")), root);

    const DeniedRun cli = user.resetLast(sim.device());
    EXPECT_EQ(cli.exitCode, 2) << cli.err.toStdString();
    EXPECT_TRUE(cli.err.contains(expected)) << cli.err.toStdString();
    EXPECT_FALSE(commandArrived());
}

// A node only its owner may open: joining its group would not help, so the
// message names the owner instead.
TEST_F(PortErrorOverSimulator, PermissionDeniedOnAnOwnerOnlyNodeNamesItsOwner)
{
    PermissionDenied user;
    if (!user.root)
        GTEST_SKIP() << "needs root to give the node to root and run the program as another user";
    user.prepare();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QByteArray node = QFile::encodeName(sim.device());
    ASSERT_EQ(chown(node.constData(), 0, 0), 0);
    ASSERT_EQ(chmod(node.constData(), 0600), 0);
    const DeniedRun cli = user.resetLast(sim.device());
    EXPECT_EQ(cli.exitCode, 2) << cli.err.toStdString();
    EXPECT_TRUE(cli.err.contains(ownerOnlyDeviceMessage(sim.device(), QStringLiteral("root")).text))
        << cli.err.toStdString();
    EXPECT_FALSE(cli.err.contains(QStringLiteral("usermod"))) << cli.err.toStdString();
    EXPECT_FALSE(commandArrived());
}

}  // namespace
}  // namespace keelwise
