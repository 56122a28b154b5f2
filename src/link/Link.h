#pragma once

#include "model/UserMessage.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace keelwise {

// A line to the exchange, whatever carries it: the serial port, or a
// serial-to-network server. The transfer driver runs every session over
// this interface and knows no transport.
class Link : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the line to `deviceName` and sets it up; on failure it is
    // closed again and openFailureMessage() says why.
    virtual bool open(const QString& deviceName) = 0;
    virtual bool isOpen() const = 0;
    // What to show about the last failed open.
    virtual UserMessage openFailureMessage() const = 0;
    // The system's words for the last failed open.
    virtual QString errorText() const = 0;
    // What to show when the open line failed in mid-run with `reason`;
    // `returned` tells how the try to return the exchange to its last
    // configuration ended (none made when the transport cannot make one).
    enum class ReturnTry { NotMade, Sent, Failed };
    virtual UserMessage lostMessage(const QString& reason, ReturnTry returned) const = 0;
    // After a failure: opens the line once more and writes `bytes`,
    // waiting at most `timeoutMs` in all. Only a transport that can be
    // reached again after a failure does it; false otherwise.
    virtual bool reopenAndSend(const QByteArray& /*bytes*/, int /*timeoutMs*/) { return false; }
    virtual bool canReopen() const { return false; }

    // Hands the bytes to the line; false (after failed()) when it is not
    // open or takes fewer than all of them.
    virtual bool write(const QByteArray& bytes) = 0;
    // Closes once everything written has left.
    virtual void close() = 0;
    // Closes at once, dropping anything not yet sent.
    virtual void discard() = 0;

signals:
    void received(const QByteArray& chars);
    // The open line failed; `reason` is the system's words.
    void failed(const QString& reason);
};

}  // namespace keelwise
