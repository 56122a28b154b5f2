/*
 * Passes a run's output on to the command's streams and keeps the last line that was not blank.
 * Both tees number their lines from one shared counter, so comparing two numbers tells which
 * stream spoke last.
 */
#include "RunMessages.h"

namespace keelwise::cli {

LastLineTee::LastLineTee(QTextStream& target, quint64& lines) : target_(target), lines_(lines)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 LastLineTee::writeData(const char* data, qint64 length)
{
    const QString text = QString::fromUtf8(data, length);
    target_ << text;
    target_.flush();
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            if (!pending_.trimmed().isEmpty()) {
                last_ = pending_.trimmed();
                lastNumber_ = ++lines_;
            }
            pending_.clear();
        } else if (c == QLatin1Char('\r')) {
            // A progress line drawn again over itself.
            pending_.clear();
        } else {
            pending_ += c;
        }
    }
    return length;
}

RunMessages::RunMessages(CommandIo& io)
    : outTee_(io.out, lines_), errTee_(io.err, lines_), out_(&outTee_), err_(&errTee_), io_{out_, err_, io.errIsTerminal}
{
}

// The streams are flushed first because text still in their buffers has not reached a tee. A line
// counts once its newline has come; with none, the result is empty.
QString RunMessages::lastMessage()
{
    out_.flush();
    err_.flush();
    QString line = errTee_.lastLineNumber() > outTee_.lastLineNumber() ? errTee_.lastLine() : outTee_.lastLine();
    const QString program = QStringLiteral("keelwise-cli: ");
    if (line.startsWith(program))
        line.remove(0, program.size());
    return line;
}

}  // namespace keelwise::cli
