#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>

namespace keelwise {

// The exchange's end of a pseudo-terminal: the slave device is the serial
// port a program opens. Raw mode, non-blocking, driven by socket notifiers.
//
// A pty master reports an error on every read while no one holds the slave
// open, so after the far end closes the device the terminal stops reading
// and looks every few milliseconds for it to come back. Bytes sent meanwhile
// are dropped, as on a real line with no one listening, and whatever the
// last user left unread is discarded so that the next one starts clean.
class PseudoTerminal : public QObject {
    Q_OBJECT

public:
    explicit PseudoTerminal(QObject* parent = nullptr);
    ~PseudoTerminal() override;

    // Opens a new pty; the reason on failure, else empty.
    QString open();
    QString slavePath() const { return slavePath_; }

    void write(const QByteArray& bytes);

signals:
    void received(const QByteArray& bytes);
    // The far end closed the device, after everything it wrote was
    // received. Also sent again for a client that opened, wrote and closed
    // the device while it was closed.
    void farEndClosed();

private:
    void readAvailable();
    // Reads everything waiting; false when the far end has closed.
    // `gotBytes`, when given, is set when anything was read.
    bool drainInput(bool* gotBytes = nullptr);
    void writePending();
    void hangUp();
    void checkFarEnd();
    void discardUnreadInput();

    int master_ = -1;
    QString slavePath_;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    QTimer farEndPoll_;
    QByteArray outgoing_;
    bool hungUp_ = false;
};

}  // namespace keelwise
