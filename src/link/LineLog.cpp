/*
 * Records a transfer as timestamped text, one entry per line sent, line received or driver event,
 * in a file or in memory. The driver's observers feed it: sent lines are written at once, while
 * received characters wait in a buffer until a carriage return completes a line. PIN codes are
 * masked unless showing them is switched on, and control characters become visible escapes. Events
 * that end a run or close the port first push out any unfinished line, which keeps the entries in
 * order.
 */
#include "link/LineLog.h"

#include "link/LineFormat.h"

#include <QTime>

#include <algorithm>
#include <cctype>

namespace keelwise {

namespace {

// Characters 13..16 (1-based) of a PIN write or read reply: the first two
// bytes of the image, where the code's four digits sit.
constexpr qsizetype PinCodeFirst = 12;
// Zero-based: "%0504" fills 0 to 4, the address 5 to 8, the length 9 and 10 and "$" 11, so the
// image starts at 12.
constexpr qsizetype PinCodeLength = 4;

bool carriesPinImage(QByteArrayView line)
{
    // first() must not be asked for more characters than the line has; a shorter line then matches
    // neither prefix.
    const QByteArrayView head = line.first(std::min<qsizetype>(line.size(), 5));
    return head == QByteArrayView("%0504") || head == QByteArrayView("!0404");
}

QString outcomeText(TransferOutcome outcome)
{
    switch (outcome) {
    case TransferOutcome::Completed:
        return QStringLiteral("completed");
    case TransferOutcome::Cancelled:
        return QStringLiteral("cancelled");
    case TransferOutcome::NotResponding:
        return QStringLiteral("the exchange is not responding");
    case TransferOutcome::VersionRefused:
        return QStringLiteral("the exchange's version was refused");
    case TransferOutcome::LinkFailed:
        return QStringLiteral("the port failed");
    }
    return {};
}

QString eventText(const TransferDriver::Event& event)
{
    using Kind = TransferDriver::Event::Kind;
    // The meaning of `detail` depends on the kind, for instance milliseconds for a time-out and
    // the attempt number for a resend. The outcome is read for RunEnded alone.
    switch (event.kind) {
    case Kind::PortOpened:
        return QStringLiteral("port opened: ") + event.detail;
    case Kind::PortNotOpened:
        return QStringLiteral("port not opened: ") + event.detail;
    case Kind::PortClosed:
        return QStringLiteral("port closed: ") + event.detail;
    case Kind::ReplyTimedOut:
        return QStringLiteral("time-out: no reply within %1 ms").arg(event.detail);
    case Kind::CommandResent:
        return QStringLiteral("retry %1: the command is sent again").arg(event.detail);
    case Kind::CancelPressed:
        return QStringLiteral("cancel pressed");
    case Kind::PortFailed:
        return QStringLiteral("port failed: ") + event.detail;
    case Kind::RunEnded:
        return QStringLiteral("run ended: ") + outcomeText(event.outcome);
    }
    return {};
}

}  // namespace

QByteArray maskPinCode(QByteArrayView line)
{
    QByteArray masked = line.toByteArray();
    if (!carriesPinImage(line))
        return masked;
    // A line cut off inside the code is masked as far as it goes: with 14 characters, positions 12
    // and 13 are starred.
    const qsizetype end = std::min(masked.size(), PinCodeFirst + PinCodeLength);
    for (qsizetype i = PinCodeFirst; i < end; ++i) {
        // Non-hex characters stay readable, so a carriage return or a garbled character in these
        // positions still shows in the log.
        if (std::isxdigit(static_cast<unsigned char>(masked.at(i))))
            masked[i] = '*';
    }
    return masked;
}

QByteArray visibleChars(QByteArrayView chars)
{
    QByteArray text;
    text.reserve(chars.size() + 8);
    for (const char c : chars) {
        // Where char is signed, a byte such as 0xE9 would be negative and print wrongly; as
        // unsigned it gives \xE9. A backslash is doubled below so that a received one can't be
        // mistaken for an escape.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\t')
            text += "\\t";
        else if (c == '\\')
            text += "\\\\";
        else if (byte < 0x20 || byte >= 0x7F)
            text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            text += c;
    }
    return text;
}

bool LineLog::openFile(const QString& path)
{
    file_.setFileName(path);
    // An existing file is emptied. When the open fails, toFile_ stays false and entries collect in
    // memory.
    toFile_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    errorText_ = toFile_ ? QString() : file_.errorString();
    return toFile_;
}

void LineLog::keepInMemory()
{
    file_.close();
    toFile_ = false;
}

void LineLog::attach(const std::shared_ptr<LineLog>& log, TransferDriver& driver)
{
    // Each observer holds its own shared pointer, so the log lives at least as long as the driver
    // keeps them.
    driver.setTrafficObserver([log](TransferDriver::Direction direction, const QByteArray& chars) {
        if (direction == TransferDriver::Direction::Written)
            log->sent(chars);
        else
            log->received(chars);
    });
    driver.setEventObserver([log](const TransferDriver::Event& event) { log->event(event); });
}

void LineLog::sent(QByteArrayView line)
{
    // Each call is taken as one whole line; unlike received characters, nothing is buffered.
    writeEntry('>', showPins_ ? line.toByteArray() : maskPinCode(line));
}

void LineLog::received(QByteArrayView chars)
{
    pending_.append(chars);
    qsizetype end = 0;
    // One chunk may hold part of a line or several: "!04" waits, and the rest up to the carriage
    // return completes it. Masking needs the whole line, since the prefix and the code may arrive
    // in different chunks.
    while ((end = pending_.indexOf('\r')) >= 0) {
        // A view into pending_, so the entry must be written before remove() shifts the buffer.
        const QByteArrayView line = QByteArrayView(pending_).first(end + 1);
        writeEntry('<', showPins_ ? line.toByteArray() : maskPinCode(line));
        pending_.remove(0, end + 1);
    }
}

void LineLog::flushReceived()
{
    if (pending_.isEmpty())
        return;
    writeEntry('<', showPins_ ? pending_ : maskPinCode(pending_));
    pending_.clear();
}

void LineLog::event(const TransferDriver::Event& event)
{
    // What the exchange sent before the run ended belongs before its end.
    if (event.kind == TransferDriver::Event::Kind::RunEnded || event.kind == TransferDriver::Event::Kind::PortClosed)
        flushReceived();
    // Other kinds, such as time-outs and resends, leave the flag alone: a run that completes after
    // retries does not count as failed.
    if (event.kind == TransferDriver::Event::Kind::PortNotOpened)
        lastRunFailed_ = true;
    else if (event.kind == TransferDriver::Event::Kind::PortOpened)
        lastRunFailed_ = false;
    else if (event.kind == TransferDriver::Event::Kind::RunEnded)
        lastRunFailed_ = event.outcome != TransferOutcome::Completed;
    writeEntry('!', eventText(event).toUtf8());
}

void LineLog::writeEntry(char mark, QByteArrayView text)
{
    QByteArray entry = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    entry += ' ';
    entry += mark;
    entry += ' ';
    // Events are the program's own words (UTF-8); lines are shown byte by byte.
    entry += mark == '!' ? text.toByteArray().replace('\n', "\\n").replace('\r', "\\r") : visibleChars(text);
    entry += '\n';
    if (toFile_) {
        file_.write(entry);
        // Flushed after every entry, so that the file can be followed during a run and entries
        // don't sit in the program's own buffer.
        file_.flush();
    } else {
        memory_ += entry;
    }
}

}  // namespace keelwise
