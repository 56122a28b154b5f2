#pragma once

// helmcentral-sim as a child process on its own pseudo-terminal. Every wait
// is bounded, and the process is stopped when the object goes.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace keelwise::fixtures {

class SimulatorProcess {
public:
    static constexpr int StartTimeoutMs = 10000;

    // `childSetup` runs in the child before the program starts.
    explicit SimulatorProcess(const QStringList& arguments, const std::function<void()>& childSetup = {})
    {
        if (childSetup)
            process_.setChildProcessModifier(childSetup);
        process_.start(QStringLiteral(KEELWISE_SIMULATOR), arguments);
        if (!process_.waitForStarted(StartTimeoutMs)) {
            ADD_FAILURE() << "helmcentral-sim did not start";
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < StartTimeoutMs) {
            if (!process_.waitForReadyRead(100) && process_.state() != QProcess::Running)
                break;
        }
        const QString first = QString::fromLocal8Bit(process_.readLine()).trimmed();
        if (!first.startsWith(QStringLiteral("/dev/"))) {
            ADD_FAILURE() << "helmcentral-sim printed no device: " << first.toStdString() << " "
                          << process_.readAllStandardError().toStdString();
            return;
        }
        device_ = first;
    }

    ~SimulatorProcess() { stop(); }

    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    const QString& device() const { return device_; }
    // What it wrote on stderr so far (every command with --verbose); all of
    // it once stopped.
    QString standardError()
    {
        error_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return error_;
    }
    // Waits until stderr shows `text`, at most `timeoutMs`.
    bool waitForStandardError(const QString& text, int timeoutMs = StartTimeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!standardError().contains(text) && clock.elapsed() < timeoutMs) {
            if (!process_.waitForReadyRead(20) && process_.state() != QProcess::Running)
                break;
        }
        return standardError().contains(text);
    }
    bool ready() const { return !device_.isEmpty(); }
    // Reads stderr, waiting at most `waitMs` for more: a long --verbose run
    // must not fill the pipe and hold the simulator.
    void readStandardError(int waitMs)
    {
        process_.waitForReadyRead(waitMs);
        standardError();
    }

    // SIGTERM; the exit code, or -1 when it had to be killed.
    int stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        process_.terminate();
        if (process_.waitForFinished(5000))
            return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        process_.kill();
        process_.waitForFinished(5000);
        return -1;
    }

private:
    QProcess process_;
    QString device_;
    QString error_;
};

// The simulator writes its memory file when told to return to the last user
// configuration; waits for it, at most `timeoutMs`.
inline bool waitForFile(const QString& path, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) && clock.elapsed() < timeoutMs)
        QThread::msleep(10);
    return QFileInfo::exists(path);
}

}  // namespace keelwise::fixtures
