#pragma once

#include <QString>
#include <optional>

namespace keelwise {

// A port given as socket://HOST:PORT or rfc2217://HOST:PORT: a
// serial-to-network server.
struct NetworkPortAddress {
    QString host;
    quint16 port = 0;
};

// Whether the text names a network port (by its scheme alone).
bool isNetworkPortText(const QString& text);
// The host and port of a network port; nothing when the text names none
// (no host, or no port from 1 to 65535).
std::optional<NetworkPortAddress> networkPortAddress(const QString& text);

enum class ServerAnswer { Answers, Refused, HostNotFound, NoAnswer, OtherError };

struct NetworkProbe {
    ServerAnswer answer = ServerAnswer::OtherError;
    QString systemText;  // the socket's own words when it failed
};

// Opens a TCP connection to the server and closes it at once; nothing is
// sent. Waits at most `timeoutMs`.
NetworkProbe probeNetworkServer(const NetworkPortAddress& address, int timeoutMs = 3000);

}  // namespace keelwise
