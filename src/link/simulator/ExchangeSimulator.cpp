/*
 * Plays the exchange's end of the line protocol: command bytes go in, timed reply pieces come out.
 * receive() gathers a command between '%' and the carriage return, counts it, and hands it to
 * execute(), which checks the frame and passes it on by code to the read, write or reset handler.
 * Reads and writes act on a working memory that starts as a copy of the factory one. The answer
 * then goes through replyPieces(), which adds the configured line faults and delays. A command
 * without an answer yields no piece, so the caller sees silence.
 */
#include "link/simulator/ExchangeSimulator.h"

#include "link/LineFormat.h"
#include "link/simulator/StrictHex.h"

#include <ostream>

namespace keelwise {

namespace {

// The longest command is a 64-byte write (141 characters before the CR); a
// line far beyond that is noise and must not grow without bound.
constexpr int MaxCommandLength = 512;

// Sent without changing the memory. TransferSession::handleReply() has no case for code FF, so
// there its reply time-out stays armed.
const QByteArray RefusedReply = QByteArrayLiteral("!FF");

struct Address {
    int section;
    int address;
    int count;
};

// SS AAAA LL, exactly eight hex digits.
std::optional<Address> parseAddress(QByteArrayView params)
{
    // The size is checked first because sliced() needs its ranges to lie inside the view.
    // "01000140" gives section 1, address 1 and count 64; a count of 0 is refused.
    if (params.size() != 8)
        return std::nullopt;
    const auto section = strictHexValue(params.sliced(0, 2));
    const auto address = strictHexValue(params.sliced(2, 4));
    const auto count = strictHexValue(params.sliced(6, 2));
    if (!section || !address || !count || *count == 0)
        return std::nullopt;
    return Address{*section, *address, *count};
}

QByteArray addressFields(const Address& a)
{
    return Hex2(a.section) + Hex4(a.address) + Hex2(a.count);
}

// Control characters shown as <hex>, so a log line stays one line.
QString printable(QByteArrayView bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

}  // namespace

QByteArray ExchangeSimulator::noiseLine()
{
    // The literal is split before the last 0 because a hex escape takes every hex digit that
    // follows it. It holds no carriage return, so it stays one line.
    return QByteArrayLiteral("\xFF~#?\x7F\x1B" "0");
}

void PrintTo(const SimulatorPiece& piece, std::ostream* out)
{
    *out << "{" << piece.delayMs << " ms, \"" << printable(piece.bytes).toStdString() << "\"}";
}

ExchangeSimulator::ExchangeSimulator(SimulatorMemory factory)
    : factory_(std::move(factory)), memory_(factory_)
{
}

std::optional<QByteArray> ExchangeSimulator::versionField(const QString& text)
{
    const QByteArray field = text.toLatin1();
    // toLatin1() replaces characters it cannot hold, so the text is converted back and compared to
    // catch them.
    if (field.isEmpty() || field.size() > 2 || QString::fromLatin1(field) != text)
        return std::nullopt;
    for (const char c : field) {
        if (c <= ' ' || c > '~')
            return std::nullopt;
    }
    // "5" becomes "05", filling both columns that TransferSession::handleVersionReply() reads; a
    // single non-digit is kept as it is.
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9')
        return "0" + field;
    return field;
}

QList<SimulatorPiece> ExchangeSimulator::receive(QByteArrayView bytes)
{
    QList<SimulatorPiece> pieces;
    for (const char c : bytes) {
        // A '%' starts afresh even in the middle of a command, so a damaged command cannot spoil
        // the next one. State is kept between calls, so a command may arrive in any pieces.
        if (c == '%') {
            if (inCommand_ && pending_.size() > 1)
                log(LogKind::Notice, QStringLiteral("dropped unfinished command: ") + printable(pending_));
            pending_ = "%";
            inCommand_ = true;
            continue;
        }
        if (!inCommand_ || c == '\n')
            continue;
        if (c != '\r') {
            pending_ += c;
            if (pending_.size() > MaxCommandLength) {
                log(LogKind::Notice, QStringLiteral("dropped over-long command"));
                pending_.clear();
                inCommand_ = false;
            }
            continue;
        }
        const QByteArray command = std::exchange(pending_, QByteArray());
        inCommand_ = false;
        // Lost and refused commands count too, so the numbers in faults_.silent and faults_.late
        // are positions in the order of arrival, from 1. Over-long or unfinished ones are not
        // counted.
        ++commands_;
        // A lost command is not executed either: a silent write leaves the memory unchanged.
        if (faults_.silent.count(commands_)) {
            log(LogKind::Traffic, QStringLiteral("< %1 (command %2 lost: silent)").arg(printable(command), QString::number(commands_)));
            continue;
        }
        log(LogKind::Traffic, QStringLiteral("< ") + printable(command));
        if (const auto reply = execute(command)) {
            QList<SimulatorPiece> answer = replyPieces(*reply);
            // Held back: whatever the exchange says next follows it. The
            // log is written now, so it says the answer leaves later.
            QString heldBack;
            if (const auto late = faults_.late.find(commands_); late != faults_.late.end()) {
                // Only the first piece is held back further; replyPieces() always returns at least
                // one.
                answer.front().delayMs += late->second;
                heldBack = QStringLiteral(" (answer %1 held back %2 ms: late)").arg(commands_).arg(late->second);
            }
            log(LogKind::Traffic, QStringLiteral("> ") + printable(*reply) + heldBack);
            pieces += answer;
        }
    }
    return pieces;
}

std::optional<QByteArray> ExchangeSimulator::execute(QByteArrayView command)
{
    // "%" code(2) params "$" data ":", nothing after the colon.
    const qsizetype dollar = command.indexOf('$');
    // "%00$:" is the shortest form: five characters with '$' at index 3. The test on dollar also
    // catches a missing '$' (-1), and together these checks keep the slices below in range.
    if (command.size() < 5 || dollar < 3 || !command.endsWith(':'))
        return RefusedReply;
    const auto code = strictHexValue(command.sliced(1, 2));
    const QByteArrayView params = command.sliced(3, dollar - 3);
    const QByteArrayView data = command.sliced(dollar + 1, command.size() - dollar - 2);
    if (!code || data.contains(':') || data.contains('$'))
        return RefusedReply;
    switch (*code) {
    case 0x00:
        if (!params.isEmpty() || !data.isEmpty())
            return RefusedReply;
        return QByteArrayLiteral("!00HC-") + version_;
    case 0x04:
        return executeRead(params, data);
    case 0x05:
        return executeWrite(params, data);
    case 0x1F:
        return executeReset(params, data);
    default:
        return RefusedReply;
    }
}

std::optional<QByteArray> ExchangeSimulator::executeRead(QByteArrayView params, QByteArrayView data)
{
    const auto a = parseAddress(params);
    if (!a || !data.isEmpty())
        return RefusedReply;
    const auto bytes = memory_.read(a->section, a->address, a->count);
    if (!bytes)
        return RefusedReply;
    return QByteArrayLiteral("!04") + addressFields(*a) + '$' + hexDigits(*bytes);
}

std::optional<QByteArray> ExchangeSimulator::executeWrite(QByteArrayView params, QByteArrayView data)
{
    const auto a = parseAddress(params);
    if (!a || data.size() != 2 * a->count)
        return RefusedReply;
    const auto bytes = strictHexBytes(data);
    // The digits are decoded before the write is tried, so one bad digit refuses the command with
    // the memory untouched.
    if (!bytes || !memory_.write(a->section, a->address, *bytes))
        return RefusedReply;
    return QByteArrayLiteral("!05") + addressFields(*a);
}

std::optional<QByteArray> ExchangeSimulator::executeReset(QByteArrayView params, QByteArrayView data)
{
    if (!params.isEmpty())
        return RefusedReply;
    // Both valid resets return no reply, even when saving fails; only a malformed one is answered.
    if (data == "01") {
        memory_ = factory_;
        log(LogKind::Notice, QStringLiteral("factory configuration restored"));
        return std::nullopt;
    }
    if (data == "10") {
        if (!saveFile_.isEmpty()) {
            const QString error = memory_.save(saveFile_);
            if (error.isEmpty())
                log(LogKind::Notice, QStringLiteral("memory saved to ") + saveFile_);
            else
                log(LogKind::Error, QStringLiteral("cannot save memory to %1: %2").arg(saveFile_, error));
        }
        return std::nullopt;
    }
    return RefusedReply;
}

QList<SimulatorPiece> ExchangeSimulator::replyPieces(const QByteArray& reply) const
{
    const QByteArray lineEnd = faults_.crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    QByteArray prefix;
    if (faults_.garbage)
        prefix += noiseLine() + lineEnd;
    if (faults_.feLine)
        prefix += QByteArrayLiteral("!FE") + lineEnd;
    const QByteArray line = reply + lineEnd;
    if (!faults_.split)
        return {{faults_.delayMs, prefix + line}};
    // The cut falls inside the reply line itself, so its CR comes late.
    const qsizetype cut = std::max<qsizetype>(1, reply.size() / 2);
    return {{faults_.delayMs, prefix + line.left(cut)}, {faults_.splitPauseMs, line.mid(cut)}};
}

void ExchangeSimulator::log(LogKind kind, const QString& text) const
{
    if (log_)
        log_(kind, text);
}

}  // namespace keelwise
