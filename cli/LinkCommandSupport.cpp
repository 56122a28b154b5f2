#include "LinkCommandSupport.h"

#include "CliSupport.h"
#include "ProgressLine.h"
#include "link/NetworkAddress.h"
#include "link/TransferDriver.h"
#include "safety/TransferToEnd.h"

#include <array>
#include <csignal>

namespace keelwise::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int)
{
    interrupted = 1;
}

// Ctrl+C presses Cancel for as long as a transfer runs, and so do a
// termination request and a hang-up (a closed ssh session): killed in
// mid-run, the program would leave the exchange half programmed. A signal
// the caller ignores (nohup) stays ignored. The defaults come back
// afterwards.
class InterruptAsCancel {
public:
    InterruptAsCancel()
    {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < Signals.size(); ++i) {
            sigaction(Signals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN)
                sigaction(Signals[i], &action, nullptr);
        }
    }
    ~InterruptAsCancel()
    {
        for (std::size_t i = 0; i < Signals.size(); ++i)
            sigaction(Signals[i], &previous_[i], nullptr);
    }
    InterruptAsCancel(const InterruptAsCancel&) = delete;
    InterruptAsCancel& operator=(const InterruptAsCancel&) = delete;

    static bool pressed() { return interrupted != 0; }

private:
    static constexpr std::array<int, 3> Signals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> previous_ {};
};

// The transfer window's lines on stderr, the progress line only when
// someone is watching it.
class ConsoleDisplay : public TransferDisplay {
public:
    ConsoleDisplay(QString device, int retries, CommandIo& io)
        : io_(io), device_(std::move(device)), retries_(retries), line_(io.err, io.errIsTerminal)
    {
    }
    ConsoleDisplay(const ConsoleDisplay&) = delete;
    ConsoleDisplay& operator=(const ConsoleDisplay&) = delete;

    void showOperation(const QString& text) override
    {
        operation_ = text;
        redraw();
    }
    void showSection(const QString& text) override
    {
        section_ = text;
        redraw();
    }
    void showGauge(int percent) override
    {
        if (percent == percent_)
            return;
        percent_ = percent;
        redraw();
    }

    TimeoutAnswer askTimeout(const UserMessage& question) override
    {
        line_.end();
        // The budget is per command: it starts afresh with every reply.
        const TransferDriver* driver = transfer_ ? transfer_->runningDriver() : nullptr;
        const int resends = driver ? driver->resendsOfCommand() : retries_;
        if (!InterruptAsCancel::pressed() && resends < retries_) {
            io_.err << "keelwise-cli: " << device_ << ": no reply, sending the command again (" << resends + 1
                    << " of " << retries_ << ")" << Qt::endl;
            return TimeoutAnswer::Retry;
        }
        printMessage(io_, question, device_);
        return TimeoutAnswer::Cancel;
    }

    void watch(const TransferToEnd& transfer) { transfer_ = &transfer; }

    void showMessage(const UserMessage& message) override
    {
        line_.end();
        printMessage(io_, message, device_);
    }

    // The window's gauge drops back to 0 at the end; the console says how
    // the run ended instead.
    void showEnd(bool completed)
    {
        line_.endWith(operation_ + (completed ? QStringLiteral(" done") : QStringLiteral(" stopped")));
    }

private:
    void redraw()
    {
        if (operation_.isEmpty())
            return;
        QString line = operation_;
        if (!section_.isEmpty())
            line += QStringLiteral(" ") + section_;
        line += QStringLiteral(" %1%").arg(percent_, 3);
        line_.show(line);
    }

    CommandIo& io_;
    QString device_;
    int retries_;
    ProgressLine line_;
    const TransferToEnd* transfer_ = nullptr;
    QString operation_;
    QString section_;
    int percent_ = 0;
};

}  // namespace

void LinkOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption(port);
    parser.addOption(com);
    parser.addOption(retries);
    parser.addOption(timeout);
    parser.addOption(trace);
    parser.addOption(tracePins);
}

std::optional<LinkTarget> linkTarget(const QCommandLineParser& parser, const LinkOptions& options, CommandIo& io)
{
    const bool hasPort = parser.isSet(options.port);
    const bool hasCom = parser.isSet(options.com);
    if (hasPort == hasCom) {
        usageError(io, QStringLiteral("give either --port DEVICE or --com N"));
        return std::nullopt;
    }
    std::optional<PortChoice> port;
    if (hasPort) {
        const QString device = parser.value(options.port);
        if (device.isEmpty()) {
            usageError(io, QStringLiteral("--port needs a device"));
            return std::nullopt;
        }
        port = PortChoice::ofDevice(device);
    } else {
        bool ok = false;
        const int number = parser.value(options.com).toInt(&ok);
        if (!ok) {
            usageError(io, QStringLiteral("--com needs a port number"));
            return std::nullopt;
        }
        // Out-of-range numbers reach the link, which has its own message.
        port = PortChoice(number);
    }
    // A network address the link could not reach is a usage error: the
    // user wrote it (or KEELWISE_COM<N> holds it).
    QString addressProblem;
    if (!port->isDemo() && !parseNetworkAddress(port->device(), &addressProblem) && !addressProblem.isEmpty()) {
        usageError(io, addressProblem);
        return std::nullopt;
    }
    LinkTarget target{*port, 3, {}, {}, TransferDriver::ReplyTimeoutMs};
    bool ok = false;
    target.retries = parser.value(options.retries).toInt(&ok);
    if (!ok || target.retries < 0) {
        usageError(io, QStringLiteral("--retries needs a number of 0 or more"));
        return std::nullopt;
    }
    target.timeoutMs = parser.value(options.timeout).toInt(&ok);
    if (!ok || target.timeoutMs < TransferDriver::MinReplyTimeoutMs || target.timeoutMs > TransferDriver::MaxReplyTimeoutMs) {
        usageError(io, QStringLiteral("--timeout needs milliseconds from %1 to %2")
                           .arg(TransferDriver::MinReplyTimeoutMs)
                           .arg(TransferDriver::MaxReplyTimeoutMs));
        return std::nullopt;
    }
    if (parser.isSet(options.tracePins) && !parser.isSet(options.trace)) {
        usageError(io, QStringLiteral("--trace-pins needs --trace FILE"));
        return std::nullopt;
    }
    if (parser.isSet(options.trace)) {
        target.tracePath = parser.value(options.trace);
        if (target.tracePath.isEmpty()) {
            usageError(io, QStringLiteral("--trace needs a file"));
            return std::nullopt;
        }
        // Refused before anything is sent: a folder, a device, a FIFO.
        if (!checkOutputFile(io, target.tracePath, true))
            return std::nullopt;
        target.lineLog = std::make_shared<LineLog>(parser.isSet(options.tracePins));
    }
    return target;
}

TransferEnd ConsoleTransfers::run(Configuration& config, TransferOperation operation, ObtainTally* tally,
                                  const TransferScope& scope)
{
    // Each transfer starts with Ctrl+C unpressed and a progress line of its
    // own.
    InterruptAsCancel interrupt;
    ConsoleDisplay display(target_.port.name(), target_.retries, io_);
    TransferToEnd transfer(display, target_.port);
    transfer.setCancelRequest(&InterruptAsCancel::pressed);
    transfer.setReplyTimeout(target_.timeoutMs);
    if (!attachLineLog(transfer))
        return TransferEnd::PortNotOpened;
    display.watch(transfer);
    const TransferEnd end = transfer.run(config, operation, tally, scope);
    lastOutcome_ = transfer.lastOutcome();
    lastVersionReply_ = transfer.lastVersionReply();
    if (end != TransferEnd::PortNotOpened)
        display.showEnd(end == TransferEnd::Completed);
    // Every other end of a run has its message already; off a terminal,
    // where no progress line says "stopped", a cancelled run needs one too.
    if (end == TransferEnd::Stopped && transfer.lastOutcome() == TransferOutcome::Cancelled && !io_.errIsTerminal)
        io_.err << "keelwise-cli: " << target_.port.name() << ": cancelled" << Qt::endl;
    return end;
}

bool ConsoleTransfers::attachLineLog(TransferToEnd& transfer)
{
    const std::shared_ptr<LineLog>& log = target_.lineLog;
    if (!log)
        return true;
    if (!log->isOpen() && !log->openFile(target_.tracePath)) {
        io_.err << "keelwise-cli: " << target_.tracePath << ": " << log->errorText() << Qt::endl;
        return false;
    }
    transfer.setDriverSetup([log](TransferDriver& driver) { LineLog::attach(log, driver); });
    return true;
}

int exitStatus(TransferEnd end)
{
    switch (end) {
    case TransferEnd::Completed:
        return ExitOk;
    case TransferEnd::PortNotOpened:
        return ExitUsage;
    case TransferEnd::Stopped:
        break;
    }
    return ExitNoAnswer;
}

int runTransfer(Configuration& config, TransferOperation operation, const LinkTarget& target, CommandIo& io)
{
    ConsoleTransfers transfers(target, io);
    return exitStatus(transfers.run(config, operation));
}

}  // namespace keelwise::cli
