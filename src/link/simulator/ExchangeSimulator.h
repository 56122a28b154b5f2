#pragma once

#include "link/simulator/SimulatorFaults.h"
#include "link/simulator/SimulatorMemory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <iosfwd>
#include <optional>

namespace keelwise {

// Bytes the simulated exchange sends, after a pause counted from the end of
// the piece before (or, for the first piece of a reply, from the command).
struct SimulatorPiece {
    int delayMs = 0;
    QByteArray bytes;

    bool operator==(const SimulatorPiece&) const = default;
};

void PrintTo(const SimulatorPiece& piece, std::ostream* out);

// The HelmCentral as the link sees it: it takes the characters received on
// the line and returns what the exchange sends back. Timing is left to the
// caller, which sends each piece after its pause.
//
// Commands: "%" code params "$" data ":" CR. A "%" always starts a new
// command (whatever came before it on the line is dropped), line feeds are
// ignored, and characters outside a command are line noise. Every complete
// command line counts as a command (for silent=K and late=K:MS), answered
// or not.
//   %00$:              version reply "!00HC-" + version (positions 7..8)
//   %04 SS AAAA LL $:  read reply "!04" SS AAAA LL "$" + the bytes as hex
//   %05 SS AAAA LL $ data :   stores the bytes, reply "!05" SS AAAA LL
//   %1F$01:            factory memory again; no reply
//   %1F$10:            take up the memory as the user configuration (and
//                      save it when a save file is set); no reply
// A command the exchange cannot carry out (unknown code, malformed fields,
// a range outside its section, data not matching the count) changes nothing
// and is answered "!FF", which the program ignores as any unknown reply.
class ExchangeSimulator {
public:
    explicit ExchangeSimulator(SimulatorMemory factory);

    // The version field: one or two printable characters, a single digit
    // padded with "0". Nothing for anything else.
    static std::optional<QByteArray> versionField(const QString& text);
    void setVersion(const QByteArray& field) { version_ = field; }
    void setFaults(const SimulatorFaults& faults) { faults_ = faults; }
    // Written on every "return to last user configuration" command.
    void setSaveFile(const QString& path) { saveFile_ = path; }
    // Traffic: one line per command and reply; Notice: what the exchange
    // did besides; Error: a save that failed.
    enum class LogKind { Traffic, Notice, Error };
    void setLog(std::function<void(LogKind, const QString&)> log) { log_ = std::move(log); }

    void setMemory(const SimulatorMemory& memory) { memory_ = memory; }
    const SimulatorMemory& memory() const { return memory_; }
    int commandsReceived() const { return commands_; }

    // The pieces to send for the characters received, in order.
    QList<SimulatorPiece> receive(QByteArrayView bytes);
    // Forgets a half-received command (the far end went away): what comes
    // next is line noise until a "%" starts a new one.
    void dropPartialCommand()
    {
        pending_.clear();
        inCommand_ = false;
    }

    // The line of noise sent before a reply under the garbage fault.
    static QByteArray noiseLine();

private:
    // The reply line without its line end; nothing when there is none.
    std::optional<QByteArray> execute(QByteArrayView command);
    std::optional<QByteArray> executeRead(QByteArrayView params, QByteArrayView data);
    std::optional<QByteArray> executeWrite(QByteArrayView params, QByteArrayView data);
    std::optional<QByteArray> executeReset(QByteArrayView params, QByteArrayView data);
    QList<SimulatorPiece> replyPieces(const QByteArray& reply) const;
    void log(LogKind kind, const QString& text) const;

    SimulatorMemory factory_;
    SimulatorMemory memory_;
    QByteArray version_ = "01";
    SimulatorFaults faults_;
    QString saveFile_;
    std::function<void(LogKind, const QString&)> log_;
    QByteArray pending_;
    bool inCommand_ = false;
    int commands_ = 0;
};

}  // namespace keelwise
