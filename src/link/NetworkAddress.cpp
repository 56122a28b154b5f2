/*
 * Recognises device names that start with a network scheme, takes them apart into host and port,
 * and builds the display forms back from those parts. The two scheme constants serve both
 * directions, so what is printed can be parsed again. Parsing stops at the first fault found and
 * reports it through one shared refusal path that adds the expected form.
 */
#include "link/NetworkAddress.h"

#include <QHostAddress>

namespace keelwise {

namespace {
const QString RawScheme = QStringLiteral("socket://");
const QString Rfc2217Scheme = QStringLiteral("rfc2217://");

QString formHint()
{
    return QStringLiteral("write it as socket://HOST:PORT or rfc2217://HOST:PORT, PORT 1..65535");
}
}  // namespace

QString NetworkAddress::url() const
{
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return (kind == Kind::Rfc2217 ? Rfc2217Scheme : RawScheme) + shownHost + QLatin1Char(':') + QString::number(port);
}

QString NetworkAddress::hostAndPort() const
{
    return host + QStringLiteral(" port ") + QString::number(port);
}

bool isNetworkDevice(const QString& device)
{
    return device.startsWith(RawScheme, Qt::CaseInsensitive) || device.startsWith(Rfc2217Scheme, Qt::CaseInsensitive);
}

std::optional<NetworkAddress> parseNetworkAddress(const QString& device, QString* problem)
{
    if (problem)
        problem->clear();
    if (!isNetworkDevice(device))
        return std::nullopt;
    const auto refuse = [&](const QString& what) -> std::optional<NetworkAddress> {
        if (problem)
            *problem = device + QStringLiteral(": ") + what + QStringLiteral("; ") + formHint();
        return std::nullopt;
    };
    NetworkAddress address;
    address.kind = device.startsWith(Rfc2217Scheme, Qt::CaseInsensitive) ? NetworkAddress::Kind::Rfc2217
                                                                          : NetworkAddress::Kind::Raw;
    // Cut by length, because the scheme may have been typed in any letter case.
    const QString rest = device.mid(address.kind == NetworkAddress::Kind::Rfc2217 ? Rfc2217Scheme.size()
                                                                                  : RawScheme.size());
    QString host;
    QString port;
    if (rest.startsWith(QLatin1Char('['))) {
        // An IPv6 address in brackets, as in any URL.
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        // With nothing after the bracket mid() is empty, so [::1] alone is refused as well.
        if (close < 0 || rest.mid(close + 1, 1) != QStringLiteral(":"))
            return refuse(QStringLiteral("the host has no closing ] and :PORT"));
        host = rest.mid(1, close - 1);
        port = rest.mid(close + 2);
    } else {
        // The last colon splits, so ::1:4000 without brackets becomes host ::1 and port 4000.
        const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            return refuse(QStringLiteral("the port number is missing"));
        host = rest.left(colon);
        port = rest.mid(colon + 1);
    }
    if (host.isEmpty())
        return refuse(QStringLiteral("the host is missing"));
    const bool ipv6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    // A colon is accepted only within a valid IPv6 address: a:b:4000 leaves host a:b, which is
    // refused.
    if (host.contains(QLatin1Char('/')) || host.contains(QLatin1Char(' ')) || (host.contains(QLatin1Char(':')) && !ipv6))
        return refuse(QStringLiteral("\"") + host + QStringLiteral("\" is no host name"));
    bool ok = false;
    const uint number = port.toUInt(&ok);
    if (port.isEmpty())
        return refuse(QStringLiteral("the port number is missing"));
    // toUInt() accepts a leading sign or space, so the digit test is what refuses +80. The range
    // check keeps the cast to quint16 lossless.
    if (!ok || number < 1 || number > 65535 || !port.front().isDigit())
        return refuse(QStringLiteral("\"") + port + QStringLiteral("\" is no port number"));
    address.host = host;
    address.port = quint16(number);
    return address;
}

}  // namespace keelwise
