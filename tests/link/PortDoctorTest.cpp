// The port doctor on real nodes: the simulator's pseudo-terminal held open
// by another process (found in the real /proc), lock files in a folder of
// the test's own, a node the user may not open, and network servers on
// loopback. Programs that take adapters are found in a /proc of the test's
// own, so that the computer's own ModemManager or brltty do not matter.
#include "link/LinkMessages.h"
#include "link/PortDoctor.h"
#include "support/ReachableCopy.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

// Keeps the findings of one severity, in their order. The tests on the real /proc count with it,
// because a ModemManager running on the computer may add a warning of its own there.
QList<PortFinding> findingsOf(const PortCheck& check, FindingSeverity severity)
{
    QList<PortFinding> found;
    for (const PortFinding& finding : check.findings) {
        if (finding.severity == severity)
            found << finding;
    }
    return found;
}

// Makes the missing folders first and replaces what the file held. The result is false when the
// file can't be opened or is written short, so that callers can assert it; the file is closed on
// return, before a check reads it.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A pid no process has: one that ran and ended.
qint64 endedPid()
{
    QProcess done;
    done.start(QStringLiteral("true"), {});
    if (!done.waitForStarted(5000))
        return 0;
    // Read while the QProcess still counts as running, since processId() is 0 afterwards. Waiting
    // for the end also collects the child, which would otherwise stay in /proc as a zombie. A
    // result of 0 means failure, and callers assert that the pid is greater.
    const qint64 pid = done.processId();
    return done.waitForFinished(5000) ? pid : 0;
}

// A /proc, lock folders and programs of the test's own around the
// simulator's device.
class PortDoctorOverSimulator : public ::testing::Test {
public:
    // Runs before each test on a fresh fixture, so no lock file or process entry passes from one
    // test to the next. The proc and lock folders are made empty; the brltty path is only named,
    // which means not installed until a case writes the file.
    void SetUp() override
    {
        ASSERT_TRUE(sim.ready());
        ASSERT_TRUE(dir.isValid());
        sources.procRoot = dir.filePath(QStringLiteral("proc"));
        sources.lockFolders = {dir.filePath(QStringLiteral("lock"))};
        sources.brlttyPrograms = {dir.filePath(QStringLiteral("bin/brltty"))};
        ASSERT_TRUE(QDir().mkpath(sources.procRoot));
        ASSERT_TRUE(QDir().mkpath(sources.lockFolders.first()));
    }
    // Enters a process the way Linux shows it: a folder named by the pid, whose comm file holds
    // the program's name and a newline.
    bool addProcess(qint64 pid, const QByteArray& command)
    {
        return writeFile(sources.procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/comm"),
                         command + '\n');
    }
    // The lock's name is made from the last part of the device path: /dev/pts/5 gives LCK..5 in
    // the test's lock folder.
    QString lockFile() const
    {
        return sources.lockFolders.first() + QStringLiteral("/LCK..") + QFileInfo(sim.device()).fileName();
    }

    SimulatorProcess sim{{}};
    QTemporaryDir dir;
    PortDoctorSources sources;
};

TEST_F(PortDoctorOverSimulator, EachFindingWithItsSeverityAndTheVerdict)
{
    const QString device = sim.device();
    struct Case {
        const char* name;
        // The fixture is passed in because the functions are written without capturing this. They
        // reach its members through a reference to the base class, which works because those are
        // public; protected ones would be refused here.
        std::function<bool(PortDoctorOverSimulator&)> arrange;
        FindingSeverity severity;
        // Looked for in both texts joined, so a word may stand in either.
        QStringList words;  // in the finding's text and what to do
    };
    const qint64 dead = endedPid();
    ASSERT_GT(dead, 0);
    const QList<Case> cases = {
        {"ModemManager running",
         [](PortDoctorOverSimulator& t) { return t.addProcess(4242, "ModemManager"); },
         FindingSeverity::Warning,
         {QStringLiteral("ModemManager is running (process 4242)"), QStringLiteral("ID_MM_DEVICE_IGNORE")}},
        {"brltty installed",
         [](PortDoctorOverSimulator& t) { return writeFile(t.sources.brlttyPrograms.first(), "#!/bin/sh\n"); },
         FindingSeverity::Warning,
         {QStringLiteral("brltty is installed (") + sources.brlttyPrograms.first() + QLatin1Char(')'),
          QStringLiteral("USB-serial")}},
        {"brltty running",
         [](PortDoctorOverSimulator& t) { return t.addProcess(77, "brltty"); },
         FindingSeverity::Warning,
         {QStringLiteral("brltty is running (process 77)")}},
        {"stale lock",
         [dead](PortDoctorOverSimulator& t) {
             // The pid is set to the right in ten characters and followed by a newline, the usual
             // form of a serial lock file: 4242 would become six spaces and 4242.
             return writeFile(t.lockFile(), QByteArray::number(dead).rightJustified(10, ' ') + '\n');
         },
         FindingSeverity::Warning,
         {lockFile(), QStringLiteral("names process ") + QString::number(dead) + QStringLiteral(", which no longer runs"),
          QStringLiteral("may be removed"), QStringLiteral("rm ") + lockFile()}},
        {"lock of a running program",
         [](PortDoctorOverSimulator& t) {
             // Process 5151 is entered in the test's own /proc, so the name minicom in the finding
             // can come from nowhere else.
             return t.addProcess(5151, "minicom") && writeFile(t.lockFile(), "      5151\n");
         },
         FindingSeverity::StopsThePort,
         {QStringLiteral("locked by the program \"minicom\" (process 5151)"), lockFile()}},
    };

    // Nothing wrong: ready, without a word more.
    const PortCheck clean = PortDoctor(sources).check(device);
    // The starting point for the cases: with empty folders the device gives no finding, so the one
    // finding expected below comes from what the case arranged.
    EXPECT_TRUE(clean.findings.isEmpty()) << clean.report().toStdString();
    EXPECT_EQ(clean.verdict(), PortVerdict::Ready);
    EXPECT_EQ(clean.report(), device + QStringLiteral(": ready\n"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the empty state, or the ModemManager of the first case would be a second finding
        // in the next. Removing the folder takes procRoot itself away, so it is made again. The
        // results of the removals are not looked at, since a file that no case has written yet
        // can't be removed.
        QDir(sources.procRoot).removeRecursively();
        QDir().mkpath(sources.procRoot);
        QFile::remove(lockFile());
        QFile::remove(sources.brlttyPrograms.first());
        ASSERT_TRUE(c.arrange(*this));
        const PortCheck check = PortDoctor(sources).check(device);
        // Must be an assertion that ends the test, because first() may not be called on an empty
        // list.
        ASSERT_EQ(check.findings.size(), 1) << check.report().toStdString();
        const PortFinding& finding = check.findings.first();
        EXPECT_EQ(finding.severity, c.severity);
        EXPECT_FALSE(finding.whatToDo.isEmpty());
        for (const QString& word : c.words)
            EXPECT_TRUE((finding.what + finding.whatToDo).contains(word)) << word.toStdString() << "\n"
                                                                            << check.report().toStdString();
        // The worst finding decides the verdict: the lock of a running program gives NotReady,
        // while the four warnings leave the port usable.
        const bool stops = c.severity == FindingSeverity::StopsThePort;
        EXPECT_EQ(check.verdict(), stops ? PortVerdict::NotReady : PortVerdict::ReadyWithWarnings);
        // The verdict is the report's last line, after the findings.
        EXPECT_TRUE(check.report().endsWith(device + (stops ? QStringLiteral(": not ready\n")
                                                            : QStringLiteral(": ready, with warnings\n"))))
            << check.report().toStdString();
        EXPECT_TRUE(check.report().contains(finding.what));
    }
}

// The simulator holds the pseudo-terminal's master; a second program with
// the device open is found in the real /proc by its pid and name, and the
// finding goes with it.
TEST_F(PortDoctorOverSimulator, AProcessHoldingTheDeviceOpenIsNamedFromProc)
{
    // Only the process list is the real one; the lock folders and the brltty path stay the test's
    // own.
    PortDoctorSources real = sources;
    real.procRoot = QStringLiteral("/proc");
    QProcess holder;
    // Giving the device as standard input makes sleep hold it open without ever reading from it.
    // The 60 seconds merely have to outlast the check, as the process is killed afterwards.
    holder.setStandardInputFile(sim.device());
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    const QString pid = QString::number(holder.processId());

    const PortCheck held = PortDoctor(real).check(sim.device());
    const QList<PortFinding> stops = findingsOf(held, FindingSeverity::StopsThePort);
    // Exactly one, so the simulator's hold on the master side must not be counted as a program
    // using the device.
    ASSERT_EQ(stops.size(), 1) << held.report().toStdString();
    EXPECT_EQ(stops.first().what, sim.device() + QStringLiteral(" is open in the program \"sleep\" (process ") + pid
                                      + QStringLiteral(")."));
    EXPECT_TRUE(stops.first().whatToDo.contains(QStringLiteral("kill ") + pid));
    EXPECT_EQ(held.verdict(), PortVerdict::NotReady);
    EXPECT_TRUE(held.report().endsWith(sim.device() + QStringLiteral(": not ready\n")));

    holder.kill();
    // Once the process has ended its descriptors are closed; without this wait the second check
    // could still find it.
    ASSERT_TRUE(holder.waitForFinished(5000));
    const PortCheck free = PortDoctor(real).check(sim.device());
    EXPECT_TRUE(findingsOf(free, FindingSeverity::StopsThePort).isEmpty()) << free.report().toStdString();
}

// Lock files judged by the real /proc: one naming a process that ended is
// stale and may be removed; one naming a running process stops the port.
TEST_F(PortDoctorOverSimulator, ALockIsStaleWhenItsProcessHasEndedInTheRealProc)
{
    PortDoctorSources real = sources;
    real.procRoot = QStringLiteral("/proc");
    const qint64 dead = endedPid();
    ASSERT_GT(dead, 0);
    ASSERT_TRUE(writeFile(lockFile(), QByteArray::number(dead).rightJustified(10, ' ') + '\n'));
    const PortCheck stale = PortDoctor(real).check(sim.device());
    // A stale lock must not stop the port; other warnings may stand beside it, so the total is not
    // counted.
    EXPECT_TRUE(findingsOf(stale, FindingSeverity::StopsThePort).isEmpty()) << stale.report().toStdString();
    EXPECT_TRUE(stale.report().contains(QStringLiteral("Warning: The lock file ") + lockFile() + QStringLiteral(" names process ")
                                        + QString::number(dead) + QStringLiteral(", which no longer runs")))
        << stale.report().toStdString();
    // Holds whether or not the computer's own programs add further warnings.
    EXPECT_EQ(stale.verdict(), PortVerdict::ReadyWithWarnings);

    QProcess locker;
    locker.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(locker.waitForStarted(5000));
    // Replaces the stale lock. Here the pid stands without padding and more lines follow, so the
    // reader must accept both forms and take the pid from the first line.
    ASSERT_TRUE(writeFile(lockFile(), QByteArray::number(locker.processId()) + "\nsleep\nhost\n"));
    const PortCheck locked = PortDoctor(real).check(sim.device());
    const QList<PortFinding> stops = findingsOf(locked, FindingSeverity::StopsThePort);
    ASSERT_EQ(stops.size(), 1) << locked.report().toStdString();
    EXPECT_TRUE(stops.first().what.contains(QStringLiteral("locked by the program \"sleep\" (process ")
                                            + QString::number(locker.processId()) + QLatin1Char(')')))
        << locked.report().toStdString();
    EXPECT_EQ(locked.verdict(), PortVerdict::NotReady);
    locker.kill();
    // Collects the child before the QProcess goes out of scope; destroying it while the program
    // still runs would bring a warning from Qt.
    locker.waitForFinished(5000);
}

// A node the user may not open: as root, the check runs as nobody (outside
// the node's group); otherwise on our own node closed to everyone.
TEST_F(PortDoctorOverSimulator, ANodeTheUserMayNotOpenStopsThePortAndNamesTheGroupToJoin)
{
    const QByteArray node = QFile::encodeName(sim.device());
    // Root opens a node whatever its mode says, so taking the rights away proves nothing there;
    // that is why root goes on to the second half and runs the check as another user.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(node.constData(), 0), 0);
        const PortCheck check = PortDoctor(sources).check(sim.device());
        ASSERT_EQ(check.findings.size(), 1) << check.report().toStdString();
        // With mode 0 no group has access, so the message is built without a group to join. The
        // finding divides that message in two: what is its beginning and whatToDo its end.
        const QString expected = permissionDeniedMessage(sim.device(), {}).text;
        EXPECT_EQ(check.findings.first().severity, FindingSeverity::StopsThePort);
        EXPECT_TRUE(expected.startsWith(check.findings.first().what));
        EXPECT_TRUE(expected.endsWith(check.findings.first().whatToDo));
        EXPECT_EQ(check.verdict(), PortVerdict::NotReady);
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    const group* dialout = getgrnam("dialout");
    if (!nobody || !dialout)
        GTEST_SKIP() << "needs the user nobody and the group dialout";
    // The program is run from a copy in a folder that nobody can enter, which the build folder may
    // not be.
    fixtures::ReachableCopy copy(QStringLiteral(KEELWISE_CLI));
    ASSERT_TRUE(copy.isValid()) << copy.error().toStdString();
    // Owner root, group dialout and mode 0660 shut out nobody, who is neither, but would let in a
    // member of dialout. Joining the group is therefore the right advice, and the output must give
    // it.
    ASSERT_EQ(chown(node.constData(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(node.constData(), 0660), 0);

    QProcess cli;
    // Plain numbers are copied out because the function below runs in the child between fork and
    // exec, where looking up users is best avoided.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    cli.setChildProcessModifier([uid, gid] {
        // The order matters: after setuid the process no longer has the right to change its
        // groups. setgroups drops those inherited from root, one of which might open the node.
        // _exit leaves without running the parent's exit handlers in the child, and 99 marks this
        // failure.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(99);
    });
    // The folder the test runs in may be closed to nobody.
    cli.setWorkingDirectory(copy.folder());
    cli.start(copy.path(), {QStringLiteral("ports"), QStringLiteral("--check"), sim.device()});
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(cli.readAllStandardOutput());
    // The identity could not be changed, as may happen in a container, which says nothing about
    // the port check: skip instead of failing.
    if (cli.exitCode() == 99)
        GTEST_SKIP() << "cannot become nobody here";
    EXPECT_EQ(cli.exitCode(), 1) << out.toStdString() << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Stops the port: You may not use the serial device ") + sim.device()))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("sudo usermod -aG dialout $USER"))) << out.toStdString();
    EXPECT_TRUE(out.endsWith(sim.device() + QStringLiteral(": not ready\n"))) << out.toStdString();
}

// A missing device, and a file given in its place, stop the port with the
// words a failed open has.
TEST(PortDoctor, AMissingDeviceOrAFileIsNotReady)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ship.hcf"));
    ASSERT_TRUE(writeFile(file, "x"));
    for (const QString& name : {QStringLiteral("/dev/ttyKeelwiseMissing7"), file, dir.path()}) {
        // Uses the default sources, yet a single finding is expected: a name that is no serial
        // device must end the check before warnings about other programs are added.
        const PortCheck check = PortDoctor().check(name);
        ASSERT_EQ(check.findings.size(), 1) << check.report().toStdString();
        EXPECT_EQ(check.findings.first().severity, FindingSeverity::StopsThePort);
        // A file and a folder exist but are the wrong kind of node, so they get another sentence
        // than a name that does not exist.
        const QString expected = name == file || name == dir.path()
            ? name + QStringLiteral(" is not a serial device.")
            : QStringLiteral("There is no serial device ") + name + QLatin1Char('.');
        EXPECT_EQ(check.findings.first().what, expected);
        EXPECT_EQ(check.verdictLine(), name + QStringLiteral(": not ready"));
    }
}

// A network port: a server that answers is ready, by either scheme; a
// closed port, a host that is not known and a text without a port are not.
TEST(PortDoctor, ANetworkPortIsReadyWhenItsServerAnswers)
{
    QTcpServer server;
    // No port is given, so the system picks a free one, read back on the next line.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("127.0.0.1:") + QString::number(server.serverPort());
    for (const QString& scheme : {QStringLiteral("socket://"), QStringLiteral("rfc2217://")}) {
        const PortCheck check = PortDoctor().check(scheme + address);
        EXPECT_TRUE(check.findings.isEmpty()) << check.report().toStdString();
        EXPECT_EQ(check.verdictLine(), scheme + address + QStringLiteral(": ready"));
    }
    // Now nothing listens on the address, and the first case below can use it again as a port that
    // refuses.
    server.close();

    struct Case {
        QString port;
        QString what;
    };
    // Names under .invalid are reserved and never resolve. For that case only the host is looked
    // for, not the wording around it. The last address has no port, so there is no server to try.
    const QList<Case> cases = {
        {QStringLiteral("socket://") + address, QStringLiteral("The server ") + address
                                                    + QStringLiteral(" refused the connection.")},
        {QStringLiteral("rfc2217://keelwise-no-such-host.invalid:2000"), QStringLiteral("keelwise-no-such-host.invalid")},
        {QStringLiteral("socket://127.0.0.1"), QStringLiteral("socket://127.0.0.1 names no server.")},
    };
    for (const Case& c : cases) {
        const PortCheck check = PortDoctor().check(c.port);
        ASSERT_EQ(check.findings.size(), 1) << c.port.toStdString();
        EXPECT_EQ(check.findings.first().severity, FindingSeverity::StopsThePort);
        EXPECT_TRUE(check.findings.first().what.contains(c.what)) << check.report().toStdString();
        EXPECT_FALSE(check.findings.first().whatToDo.isEmpty());
        EXPECT_EQ(check.verdict(), PortVerdict::NotReady);
    }
}

}  // namespace
}  // namespace keelwise
