#pragma once

#include "link/DemoDevice.h"

#include <QObject>
#include <QProcess>
#include <QString>

namespace keelwise {

// The demo exchange of a program's run: helmcentral-sim, found beside the
// program, as a child process on a pseudo-terminal of its own. It starts
// the first time its device is wanted, keeps its memory for the rest of
// the run, writes no files, and is stopped when the object goes. While the
// object lives, a transfer to the demo exchange (PortChoice::demo) opens
// its device.
//
// A child process rather than the simulator inside the program: its line
// runs on its own clock, so the transfer's bounded blocking waits on the
// program's thread (draining the port before a close) cannot hold up the
// replies, and it is the very program the bench and the tests use.
class DemoExchange : public QObject {
    Q_OBJECT
public:
    static constexpr int StartTimeoutMs = 10000;
    static constexpr int StopTimeoutMs = 5000;

    // `program`: the simulator to run; by default the one beside the
    // program.
    explicit DemoExchange(QObject* parent = nullptr, QString program = simulatorBesideProgram());
    ~DemoExchange() override;

    static QString simulatorBesideProgram();

    // The device it serves, started now when it is not running; empty when
    // it cannot be (error() says why).
    QString device();
    bool isRunning() const;
    // The child's process id while it runs, else 0.
    qint64 processId() const { return process_.processId(); }
    QString error() const { return error_; }
    // Ends the child, and with it the pseudo-terminal and the memory.
    void stop();

private:
    bool start();

    QString program_;
    QProcess process_;
    QString device_;
    QString error_;
    DemoDeviceSource source_{[this] { return device(); }};
};

}  // namespace keelwise
