// The pieces of a network line that need no server: the addresses a port
// may be given as, and the Telnet layer of an rfc2217:// connection.
#include "link/NetworkAddress.h"
#include "link/TelnetStream.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

TEST(NetworkAddress, SchemesHostsAndPortsAreRead)
{
    const struct {
        QString device;
        NetworkAddress::Kind kind;
        QString host;
        quint16 port;
    } cases[] = {
        {u"socket://server.ship:4001"_s, NetworkAddress::Kind::Raw, u"server.ship"_s, 4001},
        {u"rfc2217://10.0.0.7:2217"_s, NetworkAddress::Kind::Rfc2217, u"10.0.0.7"_s, 2217},
        {u"RFC2217://[::1]:65535"_s, NetworkAddress::Kind::Rfc2217, u"::1"_s, 65535},
    };
    // Each row checks the whole result; the third shows that the scheme is read without regard to
    // case and that the brackets of an IPv6 host are dropped, "[::1]" giving "::1".
    for (const auto& c : cases) {
        QString problem;
        const std::optional<NetworkAddress> address = parseNetworkAddress(c.device, &problem);
        ASSERT_TRUE(address) << problem.toStdString();
        EXPECT_EQ(address->kind, c.kind);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_TRUE(problem.isEmpty());
    }
    // url() writes the address in one form: the scheme in small letters, and the brackets put back
    // around a host that holds colons.
    EXPECT_EQ(parseNetworkAddress(u"RFC2217://[::1]:65535"_s)->url(), u"rfc2217://[::1]:65535"_s);
    // A device path is no network address, and no problem either.
    QString problem = u"x"_s;
    // problem starts as "x", so the empty check below shows that the parser clears the text
    // instead of leaving it alone.
    EXPECT_FALSE(parseNetworkAddress(u"/dev/ttyUSB0"_s, &problem));
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_FALSE(isNetworkDevice(u"/dev/ttyUSB0"_s));
    // The scheme alone makes it a network device, although parsing the same text fails for want of
    // a port.
    EXPECT_TRUE(isNetworkDevice(u"socket://"_s));
}

TEST(NetworkAddress, MalformedOnesSayWhatIsWrong)
{
    const struct {
        QString device;
        QString says;
    } cases[] = {
        {u"socket://"_s, u"the port number is missing"_s},
        {u"rfc2217://host:0"_s, u"\"0\" is no port number"_s},
        {u"socket://[::1:4001"_s, u"closing ]"_s},
        {u"socket://a:b:1"_s, u"\"a:b\" is no host name"_s},
    };
    for (const auto& c : cases) {
        QString problem;
        EXPECT_FALSE(parseNetworkAddress(c.device, &problem)) << c.device.toStdString();
        EXPECT_TRUE(problem.contains(c.says)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(u"socket://HOST:PORT or rfc2217://HOST:PORT"_s)) << problem.toStdString();
    }
}

TEST(TelnetStream, A0xffCharacterTravelsDoubledBothWays)
{
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and A is one.
    const QByteArray line("!01\xff" "A\r", 6);
    const QByteArray escaped = TelnetStream::escape(line);
    EXPECT_EQ(escaped, QByteArray("!01\xff\xff" "A\r", 7));
    EXPECT_EQ(TelnetStream::escape("%00$:\r"), QByteArray("%00$:\r"));

    // Back again, cut anywhere: the same characters, no command.
    for (qsizetype cut = 0; cut <= escaped.size(); ++cut) {
        // A new stream for each cut, so that no state is carried over. At cut 4 the first half
        // ends between the two 0xFF bytes: the stream must hold the first back until the next feed
        // tells whether it is a doubled character or starts a command.
        TelnetStream stream;
        QByteArray chars = stream.feed(escaped.left(cut));
        chars += stream.feed(escaped.mid(cut));
        EXPECT_EQ(chars, line) << "cut at " << cut;
        EXPECT_TRUE(stream.takeCommands().empty());
    }
}

TEST(TelnetStream, CommandsAmongTheCharactersAreTakenOut)
{
    // DO COM-PORT, then a baud-rate answer whose value holds a doubled
    // 0xFF, then WILL SGA, cut in the middle of the subnegotiation.
    const QByteArray received = TelnetStream::option(TelnetStream::Do, 44) + "ab"
        + TelnetStream::subnegotiation(44, QByteArray("\x65\x00\x00\xff\x80", 5)) + "c"
        + TelnetStream::option(TelnetStream::Will, 3);
    TelnetStream stream;
    // Three bytes of DO, two of "ab", then IAC SB 44 and 0x65 make nine, so the first half ends
    // after one byte of the payload.
    QByteArray chars = stream.feed(received.left(9));
    chars += stream.feed(received.mid(9));
    EXPECT_EQ(chars, QByteArray("abc"));
    const std::vector<TelnetStream::Command> commands = stream.takeCommands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].verb, TelnetStream::Do);
    EXPECT_EQ(commands[0].option, 44);
    EXPECT_EQ(commands[1].verb, TelnetStream::Sb);
    // The payload comes back with its 0xFF single again; the explicit length keeps the zero bytes
    // from ending the array early.
    EXPECT_EQ(commands[1].payload, QByteArray("\x65\x00\x00\xff\x80", 5));
    EXPECT_EQ(commands[2].verb, TelnetStream::Will);
    EXPECT_EQ(commands[2].option, 3);
    // The first call handed the commands over, so none may be left to be answered twice.
    EXPECT_TRUE(stream.takeCommands().empty());
}

}  // namespace
}  // namespace keelwise
