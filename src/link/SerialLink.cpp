#include "link/SerialLink.h"

#include <QSignalBlocker>
#include <QtGlobal>
#include <cerrno>
#ifdef Q_OS_UNIX
#include <poll.h>
#include <termios.h>
#endif

#include "link/LinkMessages.h"
#include "link/PortFailure.h"
#include "link/SerialPorts.h"

namespace keelwise {

namespace {
constexpr int DrainTimeoutMs = 2000;
}  // namespace

SerialLink::SerialLink(QObject* parent) : Link(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, [this] { emit received(port_.readAll()); });
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::onPortError);
}

SerialLink::~SerialLink()
{
    close();
}

bool SerialLink::open(const QString& deviceName)
{
    errorCode_ = 0;
    errorText_.clear();
    openFailure_ = {};
    deviceName_ = deviceName;
    if (port_.isOpen()) {
        restoreLowLatency();
        port_.close();
    }
    // The device itself rather than a link to it: the port's lock file is
    // named after the device, so two names of one adapter share one lock.
    const std::optional<SerialPortEntry> found = findSerialPort(deviceName);
    const QString devicePath = found ? found->devicePath : deviceName;
    port_.setPortName(devicePath);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        fail();
        explainOpenFailure(deviceName, found ? devicePath : QString(), error);
        return false;
    }
    if (!configure())
        return fail();
    requestLowLatency();
    return true;
}

void SerialLink::explainOpenFailure(const QString& deviceName, const QString& devicePath,
                                    QSerialPort::SerialPortError error)
{
    openFailure_ = portOpenFailureMessage(deviceName, devicePath, error);
    if (!openFailure_.isEmpty())
        errorText_ = openFailure_.text;
}

UserMessage SerialLink::openFailureMessage() const
{
    // The exchange's own words first, then what the system said and what
    // the technician can do about it.
    UserMessage message = portErrorMessage(errorCode_);
    const QString explanation = openFailure_.isEmpty() ? errorText_ : openFailure_.text;
    if (!explanation.isEmpty())
        message.text += QStringLiteral("\n\n") + explanation;
    return message;
}

UserMessage SerialLink::lostMessage(const QString& reason, ReturnTry /*returned*/) const
{
    return linkFailedMessage(deviceName_, reason);
}

void SerialLink::requestLowLatency()
{
    // A refusal is no error: the line works, only a little slower.
    lowLatency_.enable(int(port_.handle()));
}

void SerialLink::restoreLowLatency()
{
    lowLatency_.restore(int(port_.handle()));
}

bool SerialLink::configure()
{
    if (!port_.setBaudRate(QSerialPort::Baud9600) || !port_.setDataBits(QSerialPort::Data8)
        || !port_.setParity(QSerialPort::NoParity) || !port_.setStopBits(QSerialPort::OneStop)
        || !port_.setFlowControl(QSerialPort::NoFlowControl))
        return false;
    if (!port_.setRequestToSend(true)) {
        // A pseudo-terminal has no modem lines and refuses the request; a
        // real port would not, so only that refusal is let through.
        if (port_.errorString() != qt_error_string(ENOTTY))
            return false;
        port_.clearError();
    }
    return true;
}

bool SerialLink::fail()
{
    errorCode_ = int(port_.error());
    errorText_ = port_.errorString();
    if (port_.isOpen())
        port_.close();
    return false;
}

bool SerialLink::write(const QByteArray& bytes)
{
    if (!port_.isOpen()) {
        emit failed(QStringLiteral("the port is not open"));
        return false;
    }
    const qint64 written = port_.write(bytes);
    if (written == bytes.size())
        return true;
    const QString reason = written < 0 ? port_.errorString()
                                       : QStringLiteral("only %1 of %2 bytes written").arg(written).arg(bytes.size());
    emit failed(reason);
    return false;
}

void SerialLink::onPortError(QSerialPort::SerialPortError error)
{
    // The errors of a device that went away or refuses to carry data. The
    // others come from opening and setting up (reported by open()) or from
    // the bounded waits while closing (time-outs).
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        if (port_.isOpen())
            emit failed(failureReason(error));
        return;
    default:
        return;
    }
}

QString SerialLink::failureReason(QSerialPort::SerialPortError error) const
{
#ifdef Q_OS_UNIX
    // A read that returns nothing from a readable line means the device hung
    // up; the port's text then still tells of an earlier, unrelated call.
    if (error == QSerialPort::ReadError && port_.handle() >= 0) {
        pollfd line{int(port_.handle()), POLLIN, 0};
        if (::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return QStringLiteral("the line hung up: the device was closed or removed");
    }
#else
    Q_UNUSED(error);
#endif
    return port_.errorString();
}

void SerialLink::discard()
{
    if (!port_.isOpen())
        return;
    // Whatever the failing device says while it is closed is no news.
    const QSignalBlocker quiet(port_);
    port_.close();
}

void SerialLink::close()
{
    if (!port_.isOpen())
        return;
    drainOutput();
    restoreLowLatency();
    port_.close();
}

void SerialLink::drainOutput()
{
    // Hand everything still buffered here to the system. Each wait is
    // bounded, so a wedged device cannot hold the program.
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(DrainTimeoutMs))
            break;
    }
#ifdef Q_OS_UNIX
    // Then wait until the system has put the last character on the line:
    // closing restores the device's old settings (its speed among them) and
    // may cut short what is still in the driver or the adapter. The line
    // runs without flow control, so this ends after the queued characters'
    // line time; a device that went away (an adapter unplugged, the far end
    // of a pseudo-terminal closed) makes it return at once with an error.
    if (port_.handle() >= 0) {
        while (::tcdrain(int(port_.handle())) != 0 && errno == EINTR) {
        }
    }
#endif
}

}  // namespace keelwise
