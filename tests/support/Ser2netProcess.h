#pragma once

// Debian's ser2net as a child process, bridging a free loopback port to a
// serial device (the simulator's pseudo-terminal), as a serial-to-network
// server in the equipment room would. Every wait is bounded, and the
// server is stopped when the object goes. When it cannot be started,
// skipReason() says why.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

namespace keelwise::fixtures {

class Ser2netProcess {
public:
    // Raw TCP, Telnet with RFC 2217, or plain Telnet (a server that will
    // not set the line up).
    enum class Accepter { Raw, Rfc2217, TelnetOnly };
    static constexpr int StartTimeoutMs = 10000;

    Ser2netProcess(const QString& device, Accepter accepter, quint16 port = 0)
        : accepter_(accepter), device_(device)
    {
        const QString program = findProgram();
        if (program.isEmpty()) {
            skipReason_ = QStringLiteral("ser2net is not installed (./test.sh installs it)");
            return;
        }
        if (!dir_.isValid()) {
            skipReason_ = QStringLiteral("no temporary folder for the ser2net configuration");
            return;
        }
        port_ = port != 0 ? port : freePort();
        if (port_ == 0) {
            skipReason_ = QStringLiteral("no free loopback port");
            return;
        }
        program_ = program;
        start();
    }
    ~Ser2netProcess() { stop(); }
    Ser2netProcess(const Ser2netProcess&) = delete;
    Ser2netProcess& operator=(const Ser2netProcess&) = delete;

    bool ready() const { return skipReason_.isEmpty(); }
    const QString& skipReason() const { return skipReason_; }
    quint16 port() const { return port_; }
    // The address keelwise opens: rfc2217://127.0.0.1:PORT or socket://...
    QString url() const
    {
        return (accepter_ == Accepter::Raw ? QStringLiteral("socket://") : QStringLiteral("rfc2217://"))
            + QStringLiteral("127.0.0.1:") + QString::number(port_);
    }

    // Starts it again on the same port (after stop()).
    bool start()
    {
        if (program_.isEmpty())
            return false;
        const QString config = dir_.filePath(QStringLiteral("ser2net.yaml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            skipReason_ = QStringLiteral("cannot write ") + config;
            return false;
        }
        const QString accepter = accepter_ == Accepter::Rfc2217  ? QStringLiteral("telnet(rfc2217),tcp")
            : accepter_ == Accepter::TelnetOnly                  ? QStringLiteral("telnet,tcp")
                                                                 : QStringLiteral("tcp");
        file.write(QStringLiteral("connection: &line\n"
                                  "    accepter: %1,127.0.0.1,%2\n"
                                  "    connector: serialdev,%3,9600n81,local\n")
                       .arg(accepter, QString::number(port_), device_)
                       .toUtf8());
        file.close();
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program_, {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-c"), config});
        if (!process_.waitForStarted(StartTimeoutMs)) {
            skipReason_ = QStringLiteral("ser2net did not start: ") + process_.errorString();
            return false;
        }
        // Listening once the port can no longer be bound; watched without
        // connecting, which would open the line.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < StartTimeoutMs && process_.state() == QProcess::Running) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, port_)) {
                skipReason_.clear();
                return true;
            }
            probe.close();
            QThread::msleep(20);
        }
        skipReason_ = QStringLiteral("ser2net did not listen on port %1: %2")
                          .arg(port_)
                          .arg(QString::fromLocal8Bit(process_.readAll()));
        stop();
        return false;
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    static QString findProgram()
    {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("ser2net"));
        if (!found.isEmpty())
            return found;
        return QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }
    static quint16 freePort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
    }

    Accepter accepter_;
    QString device_;
    QString program_;
    QTemporaryDir dir_;
    quint16 port_ = 0;
    QProcess process_;
    QString skipReason_;
};

}  // namespace keelwise::fixtures
