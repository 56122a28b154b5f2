#pragma once

#include "link/Link.h"
#include "link/LowLatencyMode.h"
#include "link/PortChoice.h"  // the port numbers, which the link's users name with it
#include "model/UserMessage.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

namespace keelwise {

// The exchange's serial line: 9600 baud, 8 data bits, no parity, 1 stop
// bit, no flow control, RTS asserted while open.
class SerialLink : public Link {
    Q_OBJECT

public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // Opens and sets up the device, any name that findSerialPort() knows
    // (the /dev/serial/by-id names too), and asks for low-latency mode
    // before anything is sent. On failure the port is closed again and
    // errorCode() says why.
    bool open(const QString& deviceName) override;
    bool isOpen() const override { return port_.isOpen(); }
    // The port's error code (QSerialPort::SerialPortError) of the last
    // failed open.
    int errorCode() const { return errorCode_; }
    QString errorText() const override { return errorText_; }
    // What to tell the user about the last failed open when the cause is
    // one they can mend (no such device, permission, busy); empty
    // otherwise. errorText() then carries the same text.
    const UserMessage& openFailure() const { return openFailure_; }
    // The exchange's words with the error code, then the explanation.
    UserMessage openFailureMessage() const override;
    UserMessage lostMessage(const QString& reason, ReturnTry returned) const override;

    // How the driver answered the request for low-latency mode.
    LowLatencyMode::Outcome lowLatency() const { return lowLatency_.outcome(); }
    int lowLatencyRefusal() const { return lowLatency_.refusal(); }
    // Replaces the driver requests of low-latency mode (tests).
    void setSerialInfoCall(LowLatencyMode::SerialInfoCall call) { lowLatency_ = LowLatencyMode(std::move(call)); }

    // Hands the bytes to the port; false (after failed()) when the port is
    // not open or takes fewer than all of them.
    bool write(const QByteArray& bytes) override;
    // Closes once everything written has left through the line, so that a
    // last command written just before still reaches the exchange.
    void close() override;
    // Closes at once, dropping anything not yet sent: for a port that has
    // failed, where waiting would only delay the message.
    void discard() override;

    // failed(): the device went away (a USB adapter unplugged), or a read
    // or write was refused.

private:
    bool configure();
    void explainOpenFailure(const QString& deviceName, const QString& devicePath, QSerialPort::SerialPortError error);
    void requestLowLatency();
    void restoreLowLatency();
    bool fail();
    void drainOutput();
    void onPortError(QSerialPort::SerialPortError error);
    QString failureReason(QSerialPort::SerialPortError error) const;

    QString deviceName_;
    QSerialPort port_;
    int errorCode_ = 0;
    QString errorText_;
    UserMessage openFailure_;
    LowLatencyMode lowLatency_;
};

}  // namespace keelwise
