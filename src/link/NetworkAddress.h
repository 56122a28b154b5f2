#pragma once

#include <QString>
#include <optional>

namespace keelwise {

// A serial line reached through a serial-to-network server, named as a
// device is: rfc2217://HOST:PORT (Telnet with the COM port option, which
// sets the line up) or socket://HOST:PORT (a raw byte stream, for a
// server set up for the line already).
struct NetworkAddress {
    enum class Kind { Raw, Rfc2217 };
    Kind kind = Kind::Raw;
    QString host;
    quint16 port = 0;

    // As the user writes it: the scheme, host and port.
    QString url() const;
    // "HOST port PORT", for messages.
    QString hostAndPort() const;
};

// Whether `device` is meant as a network address (starts with one of the
// schemes), well formed or not.
bool isNetworkDevice(const QString& device);

// The address `device` names; nothing when it is no network address or a
// malformed one, `problem` then saying what is wrong (empty for no network
// address at all).
std::optional<NetworkAddress> parseNetworkAddress(const QString& device, QString* problem = nullptr);

}  // namespace keelwise
