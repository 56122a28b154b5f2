/*
 * Builds the texts shown when a network link cannot be opened or breaks down. Each public function
 * joins fixed wording with the address and the caller's details, then passes the text through
 * exclamation(), so title and icon are the same throughout. serverAt() gives the shared wording
 * for the server. The failures that come before a run add NothingSent, while the text for a
 * connection lost in mid-run leaves it out. No state is kept and no connection is touched here.
 */
#include "link/NetworkMessages.h"

#include "model/BuiltinTables.h"

namespace keelwise {

namespace {
UserMessage exclamation(const QString& text)
{
    return {text, AppTitle, MessageIcon::Exclamation};
}

// Begins in lower case to fit the middle of a sentence. Callers that open a sentence with it
// overwrite the first letter, so the text has to go on starting with "t".
QString serverAt(const NetworkAddress& address)
{
    return QStringLiteral("the serial server ") + address.url() + QStringLiteral(" (host ")
        + address.hostAndPort() + QStringLiteral(")");
}

// The leading space lets it follow a finished sentence, and the two line breaks start the
// paragraph that says what to do.
const QString NothingSent = QStringLiteral(" Nothing was sent.\n\n");
}  // namespace

UserMessage malformedAddressMessage(const QString& problem)
{
    // `problem` has to read on from "The network address" and bring no full stop, since one is
    // added here.
    return exclamation(QStringLiteral("The network address ") + problem + QStringLiteral("."));
}

UserMessage connectionRefusedMessage(const NetworkAddress& address)
{
    return exclamation(QStringLiteral("The connection to ") + serverAt(address) + QStringLiteral(" was refused.")
                       + NothingSent
                       + QStringLiteral("Check that the serial server runs and listens on port ")
                       + QString::number(address.port) + QStringLiteral(" for this line, then try again."));
}

UserMessage hostNotFoundMessage(const NetworkAddress& address)
{
    return exclamation(QStringLiteral("The host \"") + address.host + QStringLiteral("\" of ") + address.url()
                       + QStringLiteral(" was not found.") + NothingSent
                       + QStringLiteral("Check the host name (or give its IP address) and the network "
                                        "connection, then try again."));
}

UserMessage connectFailedMessage(const NetworkAddress& address, const QString& reason)
{
    return exclamation(QStringLiteral("Could not connect to ") + serverAt(address) + QStringLiteral(" (") + reason
                       + QStringLiteral(").") + NothingSent
                       + QStringLiteral("Check that the server is switched on and the network reaches it, "
                                        "then try again."));
}

UserMessage serverInUseMessage(const NetworkAddress& address, const QString& text)
{
    // Only the first character is replaced, in the temporary string: "the serial server" becomes
    // "The serial server".
    return exclamation(serverAt(address).replace(0, 1, QStringLiteral("T"))
                       + QStringLiteral(" is in use: it answered \"") + text + QStringLiteral("\" and closed.")
                       + NothingSent
                       + QStringLiteral("Another program or computer has this line. Close it there, "
                                        "or wait until it is done, then try again."));
}

UserMessage comPortRefusedMessage(const NetworkAddress& address, const QString& what)
{
    return exclamation(serverAt(address).replace(0, 1, QStringLiteral("T"))
                       + QStringLiteral(" would not set up the line (") + what + QStringLiteral(").") + NothingSent
                       + QStringLiteral("Enable RFC 2217 on the server (ser2net: telnet(rfc2217)), or set its line "
                                        "to 9600 baud, 8 data bits, no parity, 1 stop bit and use socket://")
                       + address.host + QLatin1Char(':') + QString::number(address.port)
                       + QStringLiteral(" instead."));
}

UserMessage connectionLostMessage(const NetworkAddress& address, const QString& reason,
                                  std::optional<bool> returnSent)
{
    QString text = QStringLiteral("The connection to the HelmCentral through ") + serverAt(address)
        + QStringLiteral(" was lost (") + reason + QStringLiteral(").\n\n");
    // This asks whether the optional holds a value, not whether that value is true. Without one no
    // paragraph is added; a held false still adds the warning to check the exchange on board.
    if (returnSent) {
        // The 5 seconds are fixed wording, not read from a timeout, so a change to that wait has
        // to be made here too.
        text += *returnSent ? QStringLiteral("Connected again and told the exchange to return to its last "
                                             "configuration.\n\n")
                            : QStringLiteral("Could not connect again within 5 seconds to tell the exchange to "
                                             "return to its last configuration: check it on board.\n\n");
    }
    text += QStringLiteral("Check that the serial server runs and the network reaches it, then try again.");
    return exclamation(text);
}

}  // namespace keelwise
