#pragma once

#include "link/TransferDriver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <memory>

namespace keelwise {

// A line with its PIN code hidden: in a PIN write command ("%05" 04 ...)
// and in a PIN read reply ("!04" 04 ...) the code's hex digits (the image's
// first two bytes, characters 13..16 of the line) become '*', keeping their
// length. Every other line comes back as it is.
QByteArray maskPinCode(QByteArrayView line);

// Characters as a log shows them on one line: CR as \r, LF as \n, TAB as
// \t, a backslash as \\, any other control or non-ASCII byte as \xNN.
QByteArray visibleChars(QByteArrayView chars);

// What went over the line during transfers and what happened to the runs,
// one event a line: local time HH:MM:SS.mmm, then '>' for a line sent, '<'
// for a line received or '!' for an event, then the text. Each line is
// written and flushed as it happens, so a crash still leaves the log.
//
// Received characters are logged in lines ending at CR, as the session
// reads them; an unfinished line is logged when the rest arrives or when
// the run ends. PIN codes are masked unless showPins is set.
class LineLog {
public:
    explicit LineLog(bool showPins = false) : showPins_(showPins) {}
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    // Writes to the file `path`, replacing it. False (errorText() says why)
    // when it cannot be created.
    bool openFile(const QString& path);
    bool isOpen() const { return toFile_; }
    // Keeps the log in memory instead (contents()).
    void keepInMemory();
    QString errorText() const { return errorText_; }
    // The log so far, when kept in memory.
    const QByteArray& contents() const { return memory_; }

    // Logs every line and event of the driver's runs from now on, as the
    // driver's traffic and event observers (replacing any set before). The
    // log is kept alive by them.
    static void attach(const std::shared_ptr<LineLog>& log, TransferDriver& driver);

    // The last run logged did not complete: the port would not open, or the
    // run ended otherwise than completed.
    bool lastRunFailed() const { return lastRunFailed_; }

    void sent(QByteArrayView line);
    void received(QByteArrayView chars);
    void event(const TransferDriver::Event& event);
    // Logs an unfinished received line, if any.
    void flushReceived();

private:
    void writeEntry(char mark, QByteArrayView text);

    bool showPins_;
    bool toFile_ = false;
    QFile file_;
    QByteArray memory_;
    QByteArray pending_;  // received characters not yet ended by CR
    QString errorText_;
    bool lastRunFailed_ = false;
};

}  // namespace keelwise
