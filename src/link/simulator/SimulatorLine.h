#pragma once

#include "link/simulator/ExchangeSimulator.h"
#include "link/simulator/PacedLine.h"
#include "link/simulator/UsbLatencyBuffer.h"

#include <QByteArray>
#include <functional>

namespace keelwise {

// The serial line between a host and the simulated exchange, both ways,
// paced at a set speed, with the USB adapter of the usb-latency fault at the
// host's end.
//
// A host may close its end while its last characters are still on the way
// (a program writes its closing command and closes the port): those still
// reach the exchange and are carried out, as on a real line, but nothing
// the exchange answers can reach the host that left, nor the next one.
class SimulatorLine {
public:
    using Sink = std::function<void(const QByteArray&)>;

    // `toHost` takes the characters that reach the host's end.
    SimulatorLine(ExchangeSimulator& exchange, int usbLatencyMs, Sink toHost);

    SimulatorLine(const SimulatorLine&) = delete;
    SimulatorLine& operator=(const SimulatorLine&) = delete;

    void setBaud(int baud);

    // Characters the host sent.
    void fromHost(const QByteArray& bytes);
    // The host closed its end. Replies on the way to it are dropped at
    // once; `carried` runs once everything it sent has reached the exchange.
    void hostClosed(std::function<void()> carried = {});
    // Nothing on the way in either direction.
    bool isIdle() const { return fromHost_.isIdle() && toHost_.isIdle() && adapter_.heldBytes() == 0; }

private:
    void deliver(const QByteArray& bytes);

    ExchangeSimulator& exchange_;
    UsbLatencyBuffer adapter_;
    PacedLine toHost_;
    PacedLine fromHost_;
    // Closes whose host's characters are still on the way in: while there
    // are any, the characters reaching the exchange come from a host that
    // has gone.
    int closesPending_ = 0;
};

}  // namespace keelwise
