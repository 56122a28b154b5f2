/*
 * Recognises network port texts, takes host and port out of them and tries a blocking TCP
 * connection. networkPortAddress() first asks isNetworkPortText(), so both accept the same
 * schemes, and its result is what probeNetworkServer() connects to.
 */
#include "link/NetworkPortProbe.h"

#include <QTcpSocket>
#include <QUrl>

namespace keelwise {

bool isNetworkPortText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QStringLiteral("socket://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QStringLiteral("rfc2217://"), Qt::CaseInsensitive);
}

std::optional<NetworkPortAddress> networkPortAddress(const QString& text)
{
    if (!isNetworkPortText(text))
        return std::nullopt;
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // port() gives -1 when the text has none, so the range test below refuses that as well, and
    // the cast to quint16 loses nothing.
    const int port = url.port();
    if (!url.isValid() || url.host().isEmpty() || port < 1 || port > 65535)
        return std::nullopt;
    return NetworkPortAddress{url.host(), quint16(port)};
}

NetworkProbe probeNetworkServer(const NetworkPortAddress& address, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(address.host, address.port);
    if (socket.waitForConnected(timeoutMs)) {
        socket.abort();
        return {ServerAnswer::Answers, {}};
    }
    // OtherError stands unless the switch finds a closer answer; the socket's error and words are
    // taken before abort().
    NetworkProbe probe{ServerAnswer::OtherError, socket.errorString()};
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        probe.answer = ServerAnswer::Refused;
        break;
    case QAbstractSocket::HostNotFoundError:
        probe.answer = ServerAnswer::HostNotFound;
        break;
    case QAbstractSocket::SocketTimeoutError:
        probe.answer = ServerAnswer::NoAnswer;
        break;
    default:
        break;
    }
    socket.abort();
    return probe;
}

}  // namespace keelwise
