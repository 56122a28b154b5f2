#include "link/NetworkLink.h"

#include "link/NetworkMessages.h"

#include <QDeadlineTimer>
#include <QSignalBlocker>
#include <QThread>
#include <QtGlobal>
#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace keelwise {

namespace {

// Telnet options (RFC 856, 858) and the COM port option (RFC 2217).
constexpr unsigned char Binary = 0;
constexpr unsigned char SuppressGoAhead = 3;
constexpr unsigned char ComPort = 44;
// The client's COM port commands; the server answers each with its
// number + 100 and the value it has set.
constexpr char SetBaudRate = 1;
constexpr char SetDataSize = 2;
constexpr char SetParity = 3;
constexpr char SetStopSize = 4;
constexpr char SetControl = 5;
constexpr char PurgeData = 12;
constexpr char ServerOffset = 100;

constexpr quint32 LineBaud = 9600;
constexpr char DataBits8 = 8;
constexpr char NoParity = 1;
constexpr char OneStopBit = 1;
constexpr char NoFlowControl = 1;
constexpr char PurgeBoth = 3;

QByteArray comPortCommand(char command, const QByteArray& value)
{
    return TelnetStream::subnegotiation(ComPort, QByteArray(1, command) + value);
}

QByteArray baudValue(quint32 baud)
{
    QByteArray value(4, 0);
    for (int i = 0; i < 4; ++i)
        value[i] = char((baud >> (8 * (3 - i))) & 0xFF);
    return value;
}

// One setting the line needs and the answer that confirms it.
struct ComPortSetting {
    char command;
    QByteArray value;
    const char* name;
};

std::vector<ComPortSetting> lineSettings()
{
    return {{SetBaudRate, baudValue(LineBaud), "9600 baud"},
            {SetDataSize, QByteArray(1, DataBits8), "8 data bits"},
            {SetParity, QByteArray(1, NoParity), "no parity"},
            {SetStopSize, QByteArray(1, OneStopBit), "1 stop bit"},
            {SetControl, QByteArray(1, NoFlowControl), "no flow control"},
            {PurgeData, QByteArray(1, PurgeBoth), "purging its buffers"}};
}

}  // namespace

NetworkLink::NetworkLink(QObject* parent) : Link(parent)
{
    connect(&socket_, &QTcpSocket::readyRead, this, &NetworkLink::onReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, &NetworkLink::onConnectionEnded);
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_.state() != QAbstractSocket::ConnectedState)
            onConnectionEnded();
    });
}

NetworkLink::~NetworkLink()
{
    close();
}

bool NetworkLink::open(const QString& deviceName)
{
    discard();
    openFailure_ = {};
    QString problem;
    address_ = parseNetworkAddress(deviceName, &problem);
    if (!address_) {
        openFailure_ = malformedAddressMessage(problem.isEmpty() ? deviceName : problem);
        return false;
    }
    // A server still closing the previous connection (a run just ended)
    // answers a new one as in use for a moment: asked again for a little.
    // One that closes without a word may have lost its words to the close,
    // so it is asked again too, and the last words heard are the answer.
    inUseText_.clear();
    const QDeadlineTimer grace(InUseGraceMs);
    while (!connectWithin(ConnectTimeoutMs)) {
        if (!closedAtOnce_ || grace.hasExpired())
            return false;
        QThread::msleep(ReconnectPauseMs / 4);
    }
    open_ = true;
    return true;
}

bool NetworkLink::connectWithin(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    telnet_ = {};
    comPortAnswers_.clear();
    comPortAccepted_ = comPortRefused_ = false;
    closedAtOnce_ = false;
    seenWhileOpening_.clear();
    socket_.connectToHost(address_->host, address_->port);
    if (!socket_.waitForConnected(int(deadline.remainingTime()))) {
        switch (socket_.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            openFailure_ = connectionRefusedMessage(*address_);
            break;
        case QAbstractSocket::HostNotFoundError:
            openFailure_ = hostNotFoundMessage(*address_);
            break;
        case QAbstractSocket::SocketTimeoutError:
            openFailure_ = connectFailedMessage(
                *address_, QStringLiteral("no answer within %1 seconds").arg(timeoutMs / 1000));
            break;
        default:
            openFailure_ = connectFailedMessage(*address_, socket_.errorString());
            break;
        }
        discard();
        return false;
    }
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    acknowledgeQuickly();
    if (address_->kind == NetworkAddress::Kind::Rfc2217) {
        if (!negotiateComPort(int(deadline.remainingTime()))) {
            discard();
            return false;
        }
    } else if (serverInUse()) {
        discard();
        return false;
    }
    return true;
}

bool NetworkLink::serverInUse()
{
    // The exchange speaks only when asked: anything a new connection brings
    // unasked is the server's, and a server that then closes is in use.
    if (!socket_.waitForReadyRead(InUseWatchMs) && socket_.state() == QAbstractSocket::ConnectedState)
        return false;
    if (socket_.state() == QAbstractSocket::ConnectedState)
        socket_.waitForDisconnected(InUseWatchMs * 5);
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        // Stray characters on a line that stays open are dropped.
        seenWhileOpening_.clear();
        return false;
    }
    noteClosedAtOnce();
    return true;
}

// A server that closes a new connection at once: in use when it said why.
void NetworkLink::noteClosedAtOnce()
{
    QByteArray rest = socket_.readAll();
    if (address_->kind == NetworkAddress::Kind::Rfc2217)
        rest = telnet_.feed(rest);
    const QString text = QString::fromLatin1(seenWhileOpening_ + rest).trimmed();
    closedAtOnce_ = true;
    if (!text.isEmpty())
        inUseText_ = text;
    openFailure_ = inUseText_.isEmpty()
        ? connectFailedMessage(*address_, QStringLiteral("the server closed at once"))
        : serverInUseMessage(*address_, inUseText_);
}

bool NetworkLink::negotiateComPort(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    socket_.write(TelnetStream::option(TelnetStream::Will, Binary) + TelnetStream::option(TelnetStream::Do, Binary)
                  + TelnetStream::option(TelnetStream::Will, ComPort));
    const auto waitFor = [&](const auto& done) {
        while (!done() && socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
            socket_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        return done();
    };
    const auto inUse = [&] {
        noteClosedAtOnce();
        return false;
    };
    if (!waitFor([&] { return comPortAccepted_ || comPortRefused_; })) {
        if (socket_.state() != QAbstractSocket::ConnectedState)
            return inUse();
        openFailure_ = comPortRefusedMessage(*address_, QStringLiteral("no answer to the COM port option"));
        return false;
    }
    if (comPortRefused_) {
        openFailure_ = comPortRefusedMessage(*address_, QStringLiteral("it does not offer the COM port option"));
        return false;
    }
    const std::vector<ComPortSetting> settings = lineSettings();
    QByteArray commands;
    for (const ComPortSetting& setting : settings)
        commands += comPortCommand(setting.command, setting.value);
    socket_.write(commands);
    const auto answerTo = [&](const ComPortSetting& setting) -> const TelnetStream::Command* {
        for (const TelnetStream::Command& answer : comPortAnswers_) {
            if (!answer.payload.isEmpty() && answer.payload.at(0) == char(setting.command + ServerOffset))
                return &answer;
        }
        return nullptr;
    };
    waitFor([&] {
        for (const ComPortSetting& setting : settings) {
            if (!answerTo(setting))
                return false;
        }
        return true;
    });
    if (socket_.state() != QAbstractSocket::ConnectedState)
        return inUse();
    for (const ComPortSetting& setting : settings) {
        const TelnetStream::Command* answer = answerTo(setting);
        if (!answer) {
            openFailure_ = comPortRefusedMessage(*address_, QStringLiteral("no answer to setting ")
                                                                + QLatin1String(setting.name));
            return false;
        }
        // Purging is confirmed by the answer alone; a setting by its value.
        if (setting.command != PurgeData && answer->payload.mid(1) != setting.value) {
            openFailure_ = comPortRefusedMessage(*address_, QStringLiteral("it refused ")
                                                                + QLatin1String(setting.name));
            return false;
        }
    }
    seenWhileOpening_.clear();
    return true;
}

void NetworkLink::onReadyRead()
{
    QByteArray chars = socket_.readAll();
    acknowledgeQuickly();
    if (address_ && address_->kind == NetworkAddress::Kind::Rfc2217) {
        chars = telnet_.feed(chars);
        answerOptions();
    }
    if (chars.isEmpty())
        return;
    if (open_)
        emit received(chars);
    else
        seenWhileOpening_ += chars;
}

void NetworkLink::answerOptions()
{
    QByteArray answers;
    for (TelnetStream::Command& command : telnet_.takeCommands()) {
        switch (command.verb) {
        case TelnetStream::Do:
            if (command.option == ComPort)
                comPortAccepted_ = true;
            else if (command.option != Binary)
                answers += TelnetStream::option(TelnetStream::Wont, command.option);
            break;
        case TelnetStream::Dont:
            if (command.option == ComPort)
                comPortRefused_ = true;
            break;
        case TelnetStream::Will:
            // The line's characters pass unchanged in binary mode; going
            // ahead needs no signal. Anything else is declined.
            if (command.option == SuppressGoAhead)
                answers += TelnetStream::option(TelnetStream::Do, command.option);
            else if (command.option != Binary && command.option != ComPort)
                answers += TelnetStream::option(TelnetStream::Dont, command.option);
            break;
        case TelnetStream::Sb:
            if (command.option == ComPort && !open_)
                comPortAnswers_.push_back(std::move(command));
            break;
        default:
            break;
        }
    }
    if (!answers.isEmpty())
        socket_.write(answers);
}

void NetworkLink::onConnectionEnded()
{
    if (!open_)
        return;
    open_ = false;
    const QString reason = socket_.error() == QAbstractSocket::RemoteHostClosedError
            || socket_.error() == QAbstractSocket::UnknownSocketError
        ? QStringLiteral("the server closed the connection")
        : socket_.errorString();
    // Queued: the owner may close or reopen the socket, which is still
    // inside its own notification here.
    QMetaObject::invokeMethod(this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
}

void NetworkLink::acknowledgeQuickly()
{
#ifdef Q_OS_LINUX
    // The system falls back to delayed acknowledgements after a while, so
    // this is asked again after every read.
    const qintptr descriptor = socket_.socketDescriptor();
    if (descriptor >= 0) {
        const int on = 1;
        ::setsockopt(int(descriptor), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    }
#endif
}

bool NetworkLink::write(const QByteArray& bytes)
{
    if (!open_) {
        emit failed(QStringLiteral("the connection is not open"));
        return false;
    }
    const QByteArray sent = address_->kind == NetworkAddress::Kind::Rfc2217 ? TelnetStream::escape(bytes) : bytes;
    const qint64 written = socket_.write(sent);
    if (written == sent.size()) {
        // Out now, not at the next turn of the event loop.
        socket_.flush();
        return true;
    }
    emit failed(written < 0 ? socket_.errorString() : QStringLiteral("only part of the line was taken"));
    return false;
}

void NetworkLink::close()
{
    if (!open_) {
        discard();
        return;
    }
    open_ = false;
    const QSignalBlocker quiet(socket_);
    // Everything written still leaves before the connection closes; each
    // wait is bounded.
    while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(2000)) {
    }
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.waitForDisconnected(2000);
    socket_.abort();
}

void NetworkLink::discard()
{
    open_ = false;
    const QSignalBlocker quiet(socket_);
    socket_.abort();
}

bool NetworkLink::reopenAndSend(const QByteArray& bytes, int timeoutMs)
{
    if (!address_)
        return false;
    discard();
    const UserMessage lost = openFailure_;
    // A server that restarts refuses for a moment: asked again until the
    // time is up.
    const QDeadlineTimer deadline(timeoutMs);
    bool connected = false;
    while (!connected && !deadline.hasExpired()) {
        connected = connectWithin(int(qMax<qint64>(1, deadline.remainingTime())));
        if (!connected)
            QThread::msleep(quint64(qMin<qint64>(ReconnectPauseMs, qMax<qint64>(0, deadline.remainingTime()))));
    }
    openFailure_ = lost;
    if (!connected)
        return false;
    const QByteArray sent = address_->kind == NetworkAddress::Kind::Rfc2217 ? TelnetStream::escape(bytes) : bytes;
    const bool ok = socket_.write(sent) == sent.size() && socket_.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
    open_ = true;
    close();
    return ok;
}

UserMessage NetworkLink::lostMessage(const QString& reason, ReturnTry returned) const
{
    std::optional<bool> sent;
    if (returned != ReturnTry::NotMade)
        sent = returned == ReturnTry::Sent;
    return connectionLostMessage(address_.value_or(NetworkAddress{}), reason, sent);
}

}  // namespace keelwise
