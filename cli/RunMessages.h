#pragma once

// What a run said last, for its logbook entry: the command's output passes
// through unchanged, and the last line said on stdout or stderr is kept.
#include "Command.h"

#include <QIODevice>
#include <QString>
#include <QTextStream>

namespace keelwise::cli {

class LastLineTee : public QIODevice {
public:
    // `lines` counts the lines of every tee that shares it.
    LastLineTee(QTextStream& target, quint64& lines);

    QString lastLine() const { return last_; }
    // When the last line came, in lines of all tees; 0 for none.
    quint64 lastLineNumber() const { return lastNumber_; }

protected:
    qint64 writeData(const char* data, qint64 length) override;
    qint64 readData(char* /*data*/, qint64 /*maxLength*/) override { return -1; }

private:
    QTextStream& target_;
    QString pending_;  // the line being written
    QString last_;
    quint64& lines_;
    quint64 lastNumber_ = 0;
};

class RunMessages {
public:
    explicit RunMessages(CommandIo& io);
    RunMessages(const RunMessages&) = delete;
    RunMessages& operator=(const RunMessages&) = delete;

    // Where the run writes.
    CommandIo& io() { return io_; }
    // The run's last words, without the program's name.
    QString lastMessage();

private:
    quint64 lines_ = 0;
    LastLineTee outTee_;
    LastLineTee errTee_;
    QTextStream out_;
    QTextStream err_;
    CommandIo io_;
};

}  // namespace keelwise::cli
