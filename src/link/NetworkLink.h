#pragma once

#include "link/Link.h"
#include "link/NetworkAddress.h"
#include "link/TelnetStream.h"

#include <QTcpSocket>
#include <optional>

namespace keelwise {

// The exchange's serial line through a serial-to-network server: a raw
// TCP byte stream (socket://) or Telnet with the COM port option of
// RFC 2217 (rfc2217://), which sets the server's line to 9600 baud, 8 data
// bits, no parity, 1 stop bit, no flow control, and purges its buffers.
//
// Replies come back in small pieces, so the socket sends at once (no
// Nagle) and acknowledges at once (quick acknowledgements on Linux): a
// piece must not wait for a delayed acknowledgement.
class NetworkLink : public Link {
    Q_OBJECT

public:
    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr int NegotiationTimeoutMs = 3000;
    // How long a new connection is watched for a server that answers with
    // a line of text and closes (one already in use).
    static constexpr int InUseWatchMs = 100;
    // Between the tries to reach a lost server again.
    static constexpr int ReconnectPauseMs = 200;
    // How long a server that says it is in use, or closes at once, is
    // asked again on open.
    static constexpr int InUseGraceMs = 1500;

    explicit NetworkLink(QObject* parent = nullptr);
    ~NetworkLink() override;

    bool open(const QString& deviceName) override;
    bool isOpen() const override { return open_; }
    UserMessage openFailureMessage() const override { return openFailure_; }
    QString errorText() const override { return openFailure_.text; }
    UserMessage lostMessage(const QString& reason, ReturnTry returned) const override;
    bool canReopen() const override { return address_.has_value(); }
    bool reopenAndSend(const QByteArray& bytes, int timeoutMs) override;

    bool write(const QByteArray& bytes) override;
    void close() override;
    void discard() override;

private:
    bool connectWithin(int timeoutMs);
    bool negotiateComPort(int timeoutMs);
    bool serverInUse();
    void noteClosedAtOnce();
    void onReadyRead();
    void answerOptions();
    void onConnectionEnded();
    void acknowledgeQuickly();

    QTcpSocket socket_;
    std::optional<NetworkAddress> address_;
    bool open_ = false;
    UserMessage openFailure_;
    TelnetStream telnet_;
    // The COM port option's answers while the line is set up.
    std::vector<TelnetStream::Command> comPortAnswers_;
    bool comPortAccepted_ = false;
    bool comPortRefused_ = false;
    bool closedAtOnce_ = false;  // the last connect was closed by the server at once
    QString inUseText_;          // what a server in use said, while opening
    QByteArray seenWhileOpening_;
};

}  // namespace keelwise
