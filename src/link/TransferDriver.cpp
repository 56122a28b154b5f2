#include "link/TransferDriver.h"

#include "link/LinkMessages.h"

namespace keelwise {

TransferDriver::TransferDriver(Configuration& config, TransferDisplay& display, QObject* parent)
    : QObject(parent), display_(display), session_(config, *this)
{
    timer_.setSingleShot(true);
    timer_.setInterval(ReplyTimeoutMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (session_.isRunning() && session_.replyTimerArmed())
            report(Event::Kind::ReplyTimedOut, QString::number(timer_.interval()));
        session_.replyTimedOut();
    });
    // Handled queued: a reply may show a message box in which the owner
    // deletes the driver, and then no frame of the port's own notification
    // may be left below it. Characters of an earlier run are dropped.
    connect(&link_, &SerialLink::received, this, [this](const QByteArray& chars) {
        QMetaObject::invokeMethod(
            this,
            [this, run = runs_, chars] {
                if (run == runs_)
                    onReceived(chars);
            },
            Qt::QueuedConnection);
    });
    connect(&link_, &SerialLink::failed, this, &TransferDriver::onLinkFailed);
}

TransferDriver::~TransferDriver()
{
    destroying_ = true;
    session_.abandon();
    closeLink();
}

bool TransferDriver::start(TransferOperation operation, const PortChoice& port, const TransferScope& scope)
{
    if (!port.isValid()) {
        if (!session_.isRunning())
            lastStartRan_ = false;
        const UserMessage message = invalidComPortMessage();
        report(Event::Kind::PortNotOpened, message.text);
        display_.showMessage(message);
        return false;
    }
    return startOnDevice(operation, port.device(), scope);
}

bool TransferDriver::startOnDevice(TransferOperation operation, const QString& deviceName,
                                   const TransferScope& scope)
{
    if (session_.isRunning() || !isValidTransferOperation(operation))
        return false;
    if (scope.only && selectedSections(operation, *scope.only).empty())
        return false;
    outcome_.reset();
    lastStartRan_ = false;
    // A port left open by an earlier run on the same device is used as it is.
    const bool leftOpen = link_.isOpen();
    if (!leftOpen && !link_.open(deviceName)) {
        // The exchange's own words first, then what the system said and
        // what the technician can do about it.
        UserMessage message = portErrorMessage(link_.errorCode());
        const QString explanation = link_.openFailure().isEmpty() ? link_.errorText() : link_.openFailure().text;
        if (!explanation.isEmpty())
            message.text += QStringLiteral("\n\n") + explanation;
        report(Event::Kind::PortNotOpened, deviceName + QStringLiteral(": ") + message.text);
        display_.showMessage(message);
        return false;
    }
    if (!leftOpen)
        report(Event::Kind::PortOpened, deviceName);
    device_ = deviceName;
    resendsWritten_ = 0;
    ++runs_;
    lastStartRan_ = session_.start(operation, scope);
    return lastStartRan_;
}

void TransferDriver::writeLine(const QByteArray& line)
{
    // The session counts a resend just before writing it; any other line
    // (a new command, the untimed return) leaves the count as it was.
    const int resends = session_.resendsOfCommand();
    if (resends > resendsWritten_ && line == session_.lastCommand())
        report(Event::Kind::CommandResent, QString::number(resends));
    resendsWritten_ = resends;
    if (observer_)
        observer_(Direction::Written, line);
    link_.write(line);
}

void TransferDriver::cancel()
{
    // Ctrl+C is polled: a press held down is one cancel.
    if (session_.isRunning() && !session_.cancelRequested())
        report(Event::Kind::CancelPressed);
    session_.cancel();
}

void TransferDriver::closePort()
{
    closeLink();
}

void TransferDriver::closeLink()
{
    if (link_.isOpen())
        report(Event::Kind::PortClosed, device_);
    link_.close();
}

void TransferDriver::report(Event::Kind kind, const QString& detail, TransferOutcome outcome)
{
    if (eventObserver_)
        eventObserver_(Event{kind, detail, outcome});
}

void TransferDriver::startReplyTimer()
{
    timer_.start();
}

void TransferDriver::stopReplyTimer()
{
    timer_.stop();
}

void TransferDriver::showOperation(const QString& text)
{
    if (!destroying_)
        display_.showOperation(text);
}

void TransferDriver::showSection(const QString& text)
{
    if (!destroying_)
        display_.showSection(text);
}

void TransferDriver::showGauge(int percent)
{
    if (!destroying_)
        display_.showGauge(percent);
}

TimeoutAnswer TransferDriver::askTimeout(const UserMessage& question)
{
    return destroying_ ? TimeoutAnswer::Cancel : display_.askTimeout(question);
}

void TransferDriver::showMessage(const UserMessage& message)
{
    if (!destroying_)
        display_.showMessage(message);
}

void TransferDriver::finished(TransferOutcome outcome)
{
    timer_.stop();
    outcome_ = outcome;
    // The port belongs to the run; whatever ended it, release it (after the
    // last command has left).
    closeLink();
    report(Event::Kind::RunEnded, {}, outcome);
    if (destroying_)
        return;
    // Queued, so that the owner may delete the driver in its slot; a later
    // run started meanwhile makes this end stale.
    const quint64 run = runs_;
    QMetaObject::invokeMethod(
        this,
        [this, run, outcome] {
            if (run == runs_ && !session_.isRunning())
                emit runFinished(outcome);
        },
        Qt::QueuedConnection);
}

void TransferDriver::onReceived(const QByteArray& chars)
{
    if (observer_)
        observer_(Direction::Received, chars);
    session_.received(chars);
}

void TransferDriver::onLinkFailed(const QString& reason)
{
    if (!session_.isRunning())
        return;
    // The device is gone: nothing buffered can leave, and waiting for it
    // would only hold the message back.
    report(Event::Kind::PortFailed, reason);
    const bool wasOpen = link_.isOpen();
    link_.discard();
    if (wasOpen)
        report(Event::Kind::PortClosed, device_);
    session_.portFailed(linkFailedMessage(device_, reason));
}

}  // namespace keelwise
