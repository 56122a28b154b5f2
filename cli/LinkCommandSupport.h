#pragma once

// What the commands that talk to the exchange (program, obtain, reset)
// share: the port options, the answers to the time-out question, progress
// on stderr, Ctrl+C as Cancel and the exit statuses.
#include "Command.h"

#include "link/LineLog.h"
#include "link/PortChoice.h"
#include "link/TransferHost.h"
#include "link/RecordImages.h"
#include "model/Configuration.h"
#include "safety/TransferRunner.h"
#include "safety/TransferToEnd.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <memory>
#include <optional>

namespace keelwise::cli {

// The exchange did not answer, refused the version, or the run was
// cancelled.
constexpr int ExitNoAnswer = 3;

struct LinkOptions {
    QCommandLineOption port{QStringLiteral("port"),
                            QStringLiteral("The serial device of the exchange, or a serial server on the network: "
                                           "rfc2217://HOST:PORT (Telnet, RFC 2217) or socket://HOST:PORT (raw TCP)."),
                            QStringLiteral("DEVICE")};
    QCommandLineOption com{QStringLiteral("com"),
                           QStringLiteral("Serial port number 1..8 (KEELWISE_COM<N> names its device, "
                                          "otherwise the platform's N-th serial port)."),
                           QStringLiteral("N")};
    QCommandLineOption retries{QStringLiteral("retries"),
                               QStringLiteral("Times to repeat a command the exchange does not answer "
                                              "within the reply time-out (--timeout, default 2000 ms) "
                                              "(default 3)."),
                               QStringLiteral("N"), QStringLiteral("3")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             QStringLiteral("Write every line sent and received, time-outs, retries and the "
                                            "port's open and close to FILE as the run goes (replaced)."),
                             QStringLiteral("FILE")};
    QCommandLineOption tracePins{QStringLiteral("trace-pins"),
                                 QStringLiteral("Show the PIN codes in the --trace file (masked otherwise).")};
    QCommandLineOption timeout{QStringLiteral("timeout"),
                               QStringLiteral("Milliseconds to wait for each reply, 100..60000 (default 2000); "
                                              "more for a slow network link."),
                               QStringLiteral("MS"), QStringLiteral("2000")};

    void addTo(QCommandLineParser& parser) const;
};

// Where and how to reach the exchange.
struct LinkTarget {
    PortChoice port;  // --port or --com
    int retries = 3;
    // --trace: one line log for every transfer of the command; the file is
    // created when the first transfer starts.
    QString tracePath;
    std::shared_ptr<LineLog> lineLog;
    int timeoutMs = 2000;  // --timeout
};

// Reads the link options; prints the usage error and returns nothing when
// they are missing or wrong.
std::optional<LinkTarget> linkTarget(const QCommandLineParser& parser, const LinkOptions& options, CommandIo& io);

// The transfers of a command, each shown on stderr as the transfer window
// shows it, Ctrl+C pressing Cancel.
class ConsoleTransfers : public TransferRunner {
public:
    ConsoleTransfers(LinkTarget target, CommandIo& io) : target_(std::move(target)), io_(io) {}
    TransferEnd run(Configuration& config, TransferOperation operation, ObtainTally* tally = nullptr,
                    const TransferScope& scope = {}) override;
    QString lastVersionReply() const override { return lastVersionReply_; }

    // How the last transfer ended in the session's terms (cancelled, ...).
    std::optional<TransferOutcome> lastOutcome() const { return lastOutcome_; }

private:
    // Opens the --trace file at the command's first transfer; false (said
    // on stderr) when it cannot be written.
    bool attachLineLog(TransferToEnd& transfer);

    LinkTarget target_;
    CommandIo& io_;
    std::optional<TransferOutcome> lastOutcome_;
    QString lastVersionReply_;
};

// 0 done, 2 the port could not be opened, 3 no answer, version refused or
// cancelled.
int exitStatus(TransferEnd end);

// Runs one transfer operation on `config` and returns its exit status.
int runTransfer(Configuration& config, TransferOperation operation, const LinkTarget& target, CommandIo& io);

}  // namespace keelwise::cli
