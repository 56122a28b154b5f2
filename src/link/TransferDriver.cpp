#include "link/TransferDriver.h"

#include "link/LinkMessages.h"

namespace keelwise {

TransferDriver::TransferDriver(Configuration& config, TransferDisplay& display, QObject* parent)
    : QObject(parent), display_(display), session_(config, *this)
{
    timer_.setSingleShot(true);
    timer_.setInterval(ReplyTimeoutMs);
    connect(&timer_, &QTimer::timeout, this, [this] { session_.replyTimedOut(); });
    connect(&link_, &SerialLink::received, this, &TransferDriver::onReceived);
}

TransferDriver::~TransferDriver() = default;

bool TransferDriver::start(int operation, const QString& deviceName)
{
    if (session_.isRunning() || !isValidTransferOperation(operation))
        return false;
    outcome_.reset();
    // A port left open by an earlier run on the same device is used as it is.
    if (!link_.isOpen() && !link_.open(deviceName)) {
        display_.showMessage(portErrorMessage(link_.errorCode()));
        return false;
    }
    return session_.start(operation);
}

bool TransferDriver::startOnComPort(int operation, int commPortNumber)
{
    if (!isValidComPort(commPortNumber)) {
        display_.showMessage(invalidComPortMessage());
        return false;
    }
    return start(operation, comPortDeviceName(commPortNumber));
}

void TransferDriver::writeLine(const QByteArray& line)
{
    if (observer_)
        observer_(Direction::Written, line);
    link_.write(line);
}

void TransferDriver::startReplyTimer()
{
    timer_.start();
}

void TransferDriver::stopReplyTimer()
{
    timer_.stop();
}

void TransferDriver::finished(TransferOutcome outcome)
{
    timer_.stop();
    outcome_ = outcome;
    // The port belongs to the run; whatever ended it, release it (after the
    // last command has left).
    link_.close();
    emit runFinished(outcome);
}

void TransferDriver::onReceived(const QByteArray& chars)
{
    if (observer_)
        observer_(Direction::Received, chars);
    session_.received(chars);
}

}  // namespace keelwise
