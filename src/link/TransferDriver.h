#pragma once

#include "link/PortChoice.h"
#include "link/Link.h"
#include "link/TransferHost.h"
#include "link/TransferOperation.h"
#include "link/TransferSession.h"
#include "model/Configuration.h"
#include "model/UserMessage.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace keelwise {

// What a front end shows of a transfer: the transfer window of the desktop
// program, or stderr in the command-line tool.
class TransferDisplay {
public:
    virtual ~TransferDisplay() = default;
    virtual void showOperation(const QString& /*text*/) {}
    virtual void showSection(const QString& /*text*/) {}
    virtual void showGauge(int /*percent*/) {}
    virtual TimeoutAnswer askTimeout(const UserMessage& question) = 0;
    virtual void showMessage(const UserMessage& message) = 0;
};

// Runs one transfer session over the serial port or a network line (the
// device name decides, link/Link.h), with the reply time-out
// on a timer. The desktop transfer window and the command-line tool both
// drive the exchange through it.
//
// runFinished() reaches the owner queued, after the run has ended, so the
// owner may delete the driver in its slot. Deleting the driver in mid-run
// ends the run as Cancel does (a programming run returns the exchange to
// its last configuration) and releases the port; the configuration must
// outlive the driver.
class TransferDriver : public QObject, private TransferHost {
    Q_OBJECT

public:
    static constexpr int ReplyTimeoutMs = 2000;
    // The reply time-outs a user may choose (network links answer slower).
    static constexpr int MinReplyTimeoutMs = 100;
    static constexpr int MaxReplyTimeoutMs = 60000;
    // How long a lost network line is tried again to send the return.
    static constexpr int ReconnectTimeoutMs = 5000;

    TransferDriver(Configuration& config, TransferDisplay& display, QObject* parent = nullptr);
    ~TransferDriver() override;

    // Opens the port's device and starts the operation. When the port
    // cannot be opened the port-error message is shown, nothing is sent,
    // and false is returned; runFinished() is not emitted then. A port
    // number outside 1..8 gives the invalid-port message. `scope` may limit
    // the run (TransferSession::start); a selection the operation cannot
    // take is refused before the port is opened.
    bool start(TransferOperation operation, const PortChoice& port, const TransferScope& scope = {});

    void cancel();
    // Times the command outstanding has been sent again; 0 for each new one.
    int resendsOfCommand() const { return session_.resendsOfCommand(); }
    bool isRunning() const { return session_.isRunning(); }
    std::optional<TransferOutcome> outcome() const { return outcome_; }
    const TransferSession& session() const { return session_; }
    // The records the last run started decoded into the configuration
    // (TransferSession::recordsRead()); 0 when the last start ran nothing.
    int recordsRead() const { return lastStartRan_ ? session_.recordsRead() : 0; }
    // The exchange's version reply in the last run started, as received;
    // empty when none came (a reset, no answer, nothing run).
    QString versionReply() const
    {
        return lastStartRan_ ? QString::fromLatin1(session_.versionReply()) : QString();
    }
    // The system's words for the last failure to open the port.
    QString portErrorText() const { return link_ ? link_->errorText() : QString(); }

    // The reply time-out: 2000 ms unless set (slower network links, and
    // shorter ones in tests).
    void setReplyTimeout(int milliseconds) { timer_.setInterval(milliseconds); }

    // Sees every chunk written to and read from the port (measurements).
    enum class Direction { Written, Received };
    using TrafficObserver = std::function<void(Direction, const QByteArray&)>;
    void setTrafficObserver(TrafficObserver observer) { observer_ = std::move(observer); }

    // Sees what happens to the run besides its lines (the line log).
    struct Event {
        enum class Kind { PortOpened, PortNotOpened, PortClosed, ReplyTimedOut, CommandResent, CancelPressed,
                          PortFailed, RunEnded };
        Kind kind;
        // The device, what the system said, the time-out (ms) or the resend's number.
        QString detail;
        TransferOutcome outcome = TransferOutcome::Completed;  // RunEnded only
    };
    using EventObserver = std::function<void(const Event&)>;
    void setEventObserver(EventObserver observer) { eventObserver_ = std::move(observer); }

signals:
    void runFinished(keelwise::TransferOutcome outcome);

private:
    bool startOnDevice(TransferOperation operation, const QString& deviceName, const TransferScope& scope);

    void writeLine(const QByteArray& line) override;
    void startReplyTimer() override;
    void stopReplyTimer() override;
    // The display calls return at once while the driver is being destroyed:
    // the display may be the half-destroyed window that owns the driver.
    void showOperation(const QString& text) override;
    void showSection(const QString& text) override;
    void showGauge(int percent) override;
    TimeoutAnswer askTimeout(const UserMessage& question) override;
    void showMessage(const UserMessage& message) override;
    void closePort() override;
    void finished(TransferOutcome outcome) override;

    void onReceived(const QByteArray& chars);
    void onLinkFailed(const QString& reason);
    bool openLink(const QString& deviceName);

    TransferDisplay& display_;
    bool destroying_ = false;
    QString device_;
    quint64 runs_ = 0;  // runs started, to drop a queued end of an earlier run
    bool lastStartRan_ = false;
    std::unique_ptr<Link> link_;  // the serial port or a network link, by the device name
    QTimer timer_;
    TransferSession session_;
    std::optional<TransferOutcome> outcome_;
    TrafficObserver observer_;
    EventObserver eventObserver_;
    int resendsWritten_ = 0;  // resends of the command outstanding already written
    void report(Event::Kind kind, const QString& detail = {}, TransferOutcome outcome = TransferOutcome::Completed);
    void closeLink();
};

}  // namespace keelwise
