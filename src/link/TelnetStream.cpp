/*
 * Received bytes pass one at a time through a state machine that returns plain characters at once
 * and queues commands until takeCommands() collects them. The state and the half-built command
 * outlast each feed() call, so an object must see one connection's bytes in order. The static
 * functions build outgoing bytes and touch none of that state.
 */
#include "link/TelnetStream.h"

namespace keelwise {

// For example, 41 FF FB 01 42 returns 41 42 and queues one command with verb FB and option 1.
QByteArray TelnetStream::feed(const QByteArray& bytes)
{
    QByteArray chars;
    for (const char byte : bytes) {
        switch (state_) {
        case State::Data:
            if (byte == Iac)
                state_ = State::Command;
            else
                chars += byte;
            break;
        case State::Command:
            if (byte == Iac) {
                chars += Iac;
                state_ = State::Data;
            } else if (byte == Will || byte == Wont || byte == Do || byte == Dont || byte == Sb) {
                // A fresh Command clears the payload of an earlier subnegotiation, which would
                // otherwise lead the next one.
                current_ = Command{byte, 0, {}};
                state_ = State::Option;
            } else {
                // NOP, GA and the like carry nothing for the line.
                state_ = State::Data;
            }
            break;
        case State::Option:
            current_.option = static_cast<unsigned char>(byte);
            if (current_.verb == Sb) {
                state_ = State::Sub;
            } else {
                commands_.push_back(current_);
                state_ = State::Data;
            }
            break;
        case State::Sub:
            if (byte == Iac)
                state_ = State::SubIac;
            else
                current_.payload += byte;
            break;
        case State::SubIac:
            if (byte == Se) {
                commands_.push_back(current_);
                state_ = State::Data;
            } else {
                // IAC IAC inside a subnegotiation is one 0xFF of its payload.
                current_.payload += byte;
                state_ = State::Sub;
            }
            break;
        }
    }
    return chars;
}

std::vector<TelnetStream::Command> TelnetStream::takeCommands()
{
    std::vector<Command> taken;
    // The swap empties the queue, so each command is handed out once.
    taken.swap(commands_);
    return taken;
}

QByteArray TelnetStream::escape(const QByteArray& chars)
{
    if (!chars.contains(Iac))
        return chars;
    QByteArray escaped;
    escaped.reserve(chars.size() + 4);
    for (const char c : chars) {
        escaped += c;
        if (c == Iac)
            escaped += Iac;
    }
    return escaped;
}

QByteArray TelnetStream::option(char verb, unsigned char optionCode)
{
    QByteArray bytes;
    bytes += Iac;
    bytes += verb;
    bytes += char(optionCode);
    return bytes;
}

QByteArray TelnetStream::subnegotiation(unsigned char optionCode, const QByteArray& payload)
{
    QByteArray bytes;
    bytes += Iac;
    bytes += Sb;
    bytes += char(optionCode);
    // Without doubling, an FF in the payload followed by F0 would end the subnegotiation early;
    // payload 01 FF leaves as 01 FF FF.
    bytes += escape(payload);
    bytes += Iac;
    bytes += Se;
    return bytes;
}

}  // namespace keelwise
