/*
 * Runs the simulator for a test and hands over the device name that it prints as its first line.
 * The constructor starts the process and waits for that line. On failure it records a test failure
 * and leaves the name empty, which ready() then tells the test.
 */
#pragma once

// helmcentral-sim as a child process on its own pseudo-terminal. Every wait
// is bounded, and the process is stopped when the object goes.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace keelwise::linktest {

class SimulatorProcess {
public:
    explicit SimulatorProcess(const QStringList& arguments)
    {
        process_.start(QStringLiteral(KEELWISE_SIMULATOR), arguments);
        if (!process_.waitForStarted(5000)) {
            ADD_FAILURE() << "helmcentral-sim did not start";
            return;
        }
        QElapsedTimer clock;
        clock.start();
        // A wake-up may bring only part of a line, so the loop waits again with what is left of
        // the 10 seconds: after 4000 ms, 6000 remain.
        while (!process_.canReadLine() && clock.elapsed() < 10000) {
            if (!process_.waitForReadyRead(10000 - int(clock.elapsed())))
                break;
        }
        if (!process_.canReadLine()) {
            ADD_FAILURE() << "helmcentral-sim printed no device: "
                          << process_.readAllStandardError().toStdString();
            return;
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    ~SimulatorProcess()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    const QString& device() const { return device_; }
    bool ready() const { return !device_.isEmpty(); }

private:
    QProcess process_;
    QString device_;
};

}  // namespace keelwise::linktest
