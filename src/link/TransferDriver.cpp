#include "link/TransferDriver.h"

#include "link/LinkMessages.h"
#include "link/NetworkAddress.h"
#include "link/NetworkLink.h"
#include "link/SerialLink.h"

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
    const bool leftOpen = link_ && link_->isOpen();
    if (!leftOpen && !openLink(deviceName)) {
        const UserMessage message = link_->openFailureMessage();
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

bool TransferDriver::openLink(const QString& deviceName)
{
    if (isNetworkDevice(deviceName))
        link_ = std::make_unique<NetworkLink>();
    else
        link_ = std::make_unique<SerialLink>();
    // Handled queued: a reply may show a message box in which the owner
    // deletes the driver, and then no frame of the port's own notification
    // may be left below it. Characters of an earlier run are dropped.
    connect(link_.get(), &Link::received, this, [this](const QByteArray& chars) {
        QMetaObject::invokeMethod(
            this,
            [this, run = runs_, chars] {
                if (run == runs_)
                    onReceived(chars);
            },
            Qt::QueuedConnection);
    });
    connect(link_.get(), &Link::failed, this, &TransferDriver::onLinkFailed);
    return link_->open(deviceName);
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
    link_->write(line);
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
    if (!link_)
        return;
    if (link_->isOpen())
        report(Event::Kind::PortClosed, device_);
    link_->close();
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
    const bool wasOpen = link_->isOpen();
    link_->discard();
    if (wasOpen)
        report(Event::Kind::PortClosed, device_);
    // A network line may be reached again: then the exchange is told to
    // return to its last configuration, as Cancel would.
    Link::ReturnTry returned = Link::ReturnTry::NotMade;
    if (link_->canReopen() && session_.returnsOnCancel()) {
        returned = link_->reopenAndSend(session_.returnCommands(), ReconnectTimeoutMs) ? Link::ReturnTry::Sent
                                                                                       : Link::ReturnTry::Failed;
    }
    session_.portFailed(link_->lostMessage(reason, returned));
}

}  // namespace keelwise
