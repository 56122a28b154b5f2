/*
 * Runs the simulator as a child process and takes the device name from the first line it prints.
 * device() goes through start() when no child is ready, and the name is stored only once that line
 * has come, so a child still starting does not count as running. stop() empties the name again.
 * Starting and stopping block the calling thread.
 */
#include "link/simulator/DemoExchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace keelwise {

DemoExchange::DemoExchange(QObject* parent, QString program) : QObject(parent), program_(std::move(program))
{
    setObjectName(QStringLiteral("demoExchange"));
#ifdef Q_OS_LINUX
    // Should the program itself die without stopping it, the exchange goes
    // too rather than serve a pseudo-terminal no one will open.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
}

DemoExchange::~DemoExchange()
{
    stop();
}

QString DemoExchange::simulatorBesideProgram()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helmcentral-sim.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helmcentral-sim");
#endif
}

bool DemoExchange::isRunning() const
{
    return process_.state() == QProcess::Running && !device_.isEmpty();
}

QString DemoExchange::device()
{
    if (!isRunning() && !start())
        return {};
    return device_;
}

bool DemoExchange::start()
{
    // Ends a leftover child first, because QProcess will not start a second one while the first
    // runs, and drops the name of one that exited by itself.
    stop();
    error_.clear();
    if (!QFileInfo(program_).isExecutable()) {
        error_ = QStringLiteral("%1 is not there.").arg(QDir::toNativeSeparators(program_));
        return false;
    }
    process_.start(program_, {});
    if (!process_.waitForStarted(StartTimeoutMs)) {
        error_ = process_.errorString();
        return false;
    }
    // Its first line names the device.
    QElapsedTimer clock;
    clock.start();
    // Output can arrive in parts, so this waits in slices of up to 100 ms until a whole line is
    // there, the child has ended or 10000 ms have passed.
    while (!process_.canReadLine() && process_.state() == QProcess::Running && clock.elapsed() < StartTimeoutMs)
        process_.waitForReadyRead(100);
    const QString first = QString::fromLocal8Bit(process_.readLine()).trimmed();
    if (first.isEmpty()) {
        const QString said = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
        error_ = said.isEmpty() ? QStringLiteral("%1 named no device.").arg(QFileInfo(program_).fileName()) : said;
        stop();
        return false;
    }
    device_ = first;
    return true;
}

void DemoExchange::stop()
{
    device_.clear();
    if (process_.state() == QProcess::NotRunning)
        return;
    // This only asks the child to end; after 5000 ms it is killed.
    process_.terminate();
    if (process_.waitForFinished(StopTimeoutMs))
        return;
    process_.kill();
    process_.waitForFinished(StopTimeoutMs);
}

}  // namespace keelwise
