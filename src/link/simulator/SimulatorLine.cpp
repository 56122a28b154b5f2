/*
 * Joins two paced lines, the exchange and the USB adapter into one connection. Host bytes pass
 * fromHost_ into deliver, which feeds the exchange; the reply pieces go through toHost_ and the
 * adapter to the host's sink.
 */
#include "link/simulator/SimulatorLine.h"

namespace keelwise {

SimulatorLine::SimulatorLine(ExchangeSimulator& exchange, int usbLatencyMs, Sink toHost)
    : exchange_(exchange),
      adapter_(usbLatencyMs, std::move(toHost)),
      toHost_([this](const QByteArray& bytes) { adapter_.receive(bytes); }),
      fromHost_([this](const QByteArray& bytes) { deliver(bytes); })
{
}

void SimulatorLine::setBaud(int baud)
{
    toHost_.setBaud(baud);
    fromHost_.setBaud(baud);
}

void SimulatorLine::fromHost(const QByteArray& bytes)
{
    fromHost_.send(0, bytes);
}

void SimulatorLine::deliver(const QByteArray& bytes)
{
    const QList<SimulatorPiece> pieces = exchange_.receive(bytes);
    // Tested only after receive, so the departed host's commands still take effect.
    if (closesPending_ > 0)
        return;  // no one is there to hear the answer
    for (const SimulatorPiece& piece : pieces)
        toHost_.send(piece.delayMs, piece.bytes);
}

void SimulatorLine::hostClosed(std::function<void()> carried)
{
    toHost_.clear();
    adapter_.clear();
    // Counted before afterCarried, which runs the action at once on an idle line. What a next host
    // sends queues behind the action and is answered again.
    ++closesPending_;
    fromHost_.afterCarried([this, carried = std::move(carried)] {
        --closesPending_;
        exchange_.dropPartialCommand();
        if (carried)
            carried();
    });
}

}  // namespace keelwise
