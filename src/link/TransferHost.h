#pragma once

#include "model/UserMessage.h"

#include <QByteArray>
#include <QString>

namespace keelwise {

enum class TimeoutAnswer { Retry, Cancel };

// How a transfer ended.
enum class TransferOutcome {
    Completed,       // the operation ran to its end
    Cancelled,       // Cancel was pressed (and acted on)
    NotResponding,   // the time-out question was answered Cancel
    VersionRefused,  // the exchange's version does not fit
    LinkFailed,      // the port failed (device gone, write refused)
};

// What a transfer session needs from its owner: the desktop program's
// transfer window or the command-line tool. The session itself knows no
// widget, port or timer.
//
// The display calls (showOperation .. showMessage) may run an event loop:
// a message box, or progress that lets pending input run. Replies, the
// time-out, Cancel and port failures may then reach the session from
// inside them, and the owner may even destroy the session; the session
// copes with all of it.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    // Writes one complete command line (carriage return included). A write
    // the port refuses is reported through TransferSession::portFailed(),
    // from inside this call or later.
    virtual void writeLine(const QByteArray& line) = 0;
    // Arms (or restarts) the 2000 ms reply time-out; the owner calls
    // TransferSession::replyTimedOut() when it fires.
    virtual void startReplyTimer() = 0;
    virtual void stopReplyTimer() = 0;

    virtual void showOperation(const QString& text) = 0;  // the operation line
    virtual void showSection(const QString& text) = 0;    // the section line
    virtual void showGauge(int percent) = 0;              // 0..100

    // The time-out question, with Retry and Cancel.
    virtual TimeoutAnswer askTimeout(const UserMessage& question) = 0;
    virtual void showMessage(const UserMessage& message) = 0;

    // Closes the port once everything written has been sent.
    virtual void closePort() = 0;
    // The run is over; nothing more will be written. Called once per run,
    // as the session's last call for that run.
    virtual void finished(TransferOutcome outcome) = 0;
};

}  // namespace keelwise
