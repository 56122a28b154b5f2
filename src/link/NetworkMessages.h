#pragma once

#include "link/NetworkAddress.h"
#include "model/UserMessage.h"

#include <QString>
#include <optional>

namespace keelwise {

// What the network links tell the user. Each names the address and says
// what to do.

// `problem` says what is wrong with the address (parseNetworkAddress()).
UserMessage malformedAddressMessage(const QString& problem);
UserMessage connectionRefusedMessage(const NetworkAddress& address);
UserMessage hostNotFoundMessage(const NetworkAddress& address);
// No answer within `seconds`, or another failure the system names.
UserMessage connectFailedMessage(const NetworkAddress& address, const QString& reason);
// The server answered with `text` and closed: another client has the line.
UserMessage serverInUseMessage(const NetworkAddress& address, const QString& text);
// The RFC 2217 server would not set the line up; `what` says how.
UserMessage comPortRefusedMessage(const NetworkAddress& address, const QString& what);
// The connection was lost in mid-run. `returnSent`: the try to connect
// again and tell the exchange to return to its last configuration; nothing
// when none was made.
UserMessage connectionLostMessage(const NetworkAddress& address, const QString& reason,
                                  std::optional<bool> returnSent);

}  // namespace keelwise
