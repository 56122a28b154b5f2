#pragma once

#include <QByteArray>
#include <vector>

namespace keelwise {

// The Telnet layer of a connection (RFC 854): splits what the server sends
// into the line's characters and the Telnet commands among them, and
// escapes the line's characters for sending. A 0xFF character travels
// doubled both ways.
class TelnetStream {
public:
    static constexpr char Iac = char(0xFF);
    static constexpr char Will = char(0xFB);
    static constexpr char Wont = char(0xFC);
    static constexpr char Do = char(0xFD);
    static constexpr char Dont = char(0xFE);
    static constexpr char Sb = char(0xFA);
    static constexpr char Se = char(0xF0);

    // One option command (WILL, WONT, DO, DONT with its option) or one
    // subnegotiation (SB, its option and its unescaped payload).
    struct Command {
        char verb = 0;
        unsigned char option = 0;
        QByteArray payload;
    };

    // Takes the bytes received; returns the line's characters among them
    // and keeps the commands for takeCommands(). A command cut between two
    // pieces is completed by the next.
    QByteArray feed(const QByteArray& bytes);
    std::vector<Command> takeCommands();

    static QByteArray escape(const QByteArray& chars);
    static QByteArray option(char verb, unsigned char option);
    static QByteArray subnegotiation(unsigned char option, const QByteArray& payload);

private:
    enum class State { Data, Command, Option, Sub, SubIac };
    State state_ = State::Data;
    Command current_;
    std::vector<Command> commands_;
};

}  // namespace keelwise
