#pragma once

#include <QString>
#include <map>
#include <set>

namespace keelwise {

// Misbehaviour of the simulated exchange, switched on for tests. Any
// combination may be active at once.
struct SimulatorFaults {
    bool feLine = false;     // "fe": a code FE line before each reply
    bool crlf = false;       // "crlf": lines end with CR LF instead of CR
    bool split = false;      // "split[=MS]": each reply in two pieces
    int splitPauseMs = 50;   //   with this pause between them
    bool garbage = false;    // "garbage": a line of line noise before each reply
    int delayMs = 0;         // "delay=MS": wait before each reply
    std::set<int> silent;    // "silent=K": no answer to the K-th command (from 1)
    int usbLatencyMs = 0;    // "usb-latency=MS": replies held as a USB adapter holds them
    std::map<int, int> late; // "late=K:MS": the answer to the K-th command MS ms late

    bool operator==(const SimulatorFaults&) const = default;
};

// Adds one fault given as on the command line ("fe", "crlf", "split",
// "split=MS", "silent=K", "late=K:MS", "garbage", "delay=MS", "usb-latency=MS"). Returns the reason when
// the text names no fault or has a bad value; `faults` is unchanged then.
QString addFault(SimulatorFaults& faults, const QString& text);

}  // namespace keelwise
