#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace keelwise {

namespace {
constexpr int FarEndPollMs = 5;
// Replies are short; more than this unread means no one is reading.
constexpr qsizetype MaxOutgoing = 64 * 1024;

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}
}  // namespace

PseudoTerminal::PseudoTerminal(QObject* parent) : QObject(parent)
{
    farEndPoll_.setInterval(FarEndPollMs);
    connect(&farEndPoll_, &QTimer::timeout, this, &PseudoTerminal::checkFarEnd);
}

PseudoTerminal::~PseudoTerminal()
{
    readNotifier_.reset();
    writeNotifier_.reset();
    if (master_ >= 0)
        ::close(master_);
}

QString PseudoTerminal::open()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return systemError("posix_openpt");
    if (::grantpt(master_) != 0)
        return systemError("grantpt");
    if (::unlockpt(master_) != 0)
        return systemError("unlockpt");
    const char* name = ::ptsname(master_);
    if (!name)
        return systemError("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);
    // Both ends of a Linux pty share one set of terminal settings: raw here
    // means no echo and no CR/LF translation for whoever opens the slave.
    termios settings{};
    if (::tcgetattr(master_, &settings) != 0)
        return systemError("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(master_, TCSANOW, &settings) != 0)
        return systemError("tcsetattr");

    readNotifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &PseudoTerminal::readAvailable);
    writeNotifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &PseudoTerminal::writePending);
    return {};
}

bool PseudoTerminal::drainInput(bool* gotBytes)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            if (gotBytes)
                *gotBytes = true;
            emit received(QByteArray(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void PseudoTerminal::readAvailable()
{
    if (!drainInput())
        hangUp();  // EIO (or end of file): no one holds the slave open
}

void PseudoTerminal::write(const QByteArray& bytes)
{
    if (hungUp_ || master_ < 0)
        return;
    if (outgoing_.size() + bytes.size() > MaxOutgoing)
        return;
    outgoing_ += bytes;
    writePending();
}

void PseudoTerminal::writePending()
{
    while (!outgoing_.isEmpty()) {
        const ssize_t n = ::write(master_, outgoing_.constData(), size_t(outgoing_.size()));
        if (n > 0) {
            outgoing_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            writeNotifier_->setEnabled(true);
            return;
        }
        outgoing_.clear();  // the far end is gone; the read side notices
        break;
    }
    writeNotifier_->setEnabled(false);
}

void PseudoTerminal::hangUp()
{
    hungUp_ = true;
    readNotifier_->setEnabled(false);
    writeNotifier_->setEnabled(false);
    outgoing_.clear();
    emit farEndClosed();
    discardUnreadInput();
    farEndPoll_.start();
}

void PseudoTerminal::discardUnreadInput()
{
    // Bytes written to the master stay in the slave's input queue across a
    // close; only a flush through the slave itself empties it.
    const int slave = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0)
        return;
    ::tcflush(slave, TCIFLUSH);
    ::close(slave);
}

void PseudoTerminal::checkFarEnd()
{
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return;
    if (p.revents & POLLHUP) {
        // A client can open, write and close between two polls; what it
        // wrote is still waiting and is carried out, though no answer can
        // reach it: it has closed again.
        bool gotBytes = false;
        if (p.revents & POLLIN)
            drainInput(&gotBytes);
        if (gotBytes)
            emit farEndClosed();
        return;
    }
    farEndPoll_.stop();
    hungUp_ = false;
    readNotifier_->setEnabled(true);
}

}  // namespace keelwise
