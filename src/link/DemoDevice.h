#pragma once

#include "link/SerialDeviceChoices.h"
#include "model/UserMessage.h"

#include <QString>
#include <functional>

namespace keelwise {

// The demo exchange: the exchange simulator a program runs for a trainee,
// with no cable and no hardware. The settings hold its word as the chosen
// device; a transfer opens the device the program's demo exchange serves
// now, and knows no more about it.

// The device word the settings hold for it.
QString demoDeviceWord();
// How the program names it: the options window's entry, the status bar,
// the port of a transfer's messages and logbook entries.
QString demoExchangeCaption();
// Its entry in the options window's device list, after the system's
// devices.
SerialDeviceChoice demoExchangeChoice();
// Its own exchange could not be started: `reason` says why.
UserMessage demoExchangeFailedMessage(const QString& reason);

// The program's demo exchange while the object lives: `device` gives the
// device it serves, starting it when needed, or nothing when it cannot.
// The newest one alive serves.
class DemoDeviceSource {
public:
    explicit DemoDeviceSource(std::function<QString()> device);
    ~DemoDeviceSource();

    DemoDeviceSource(const DemoDeviceSource&) = delete;
    DemoDeviceSource& operator=(const DemoDeviceSource&) = delete;

    // Whether the program has a demo exchange: in one without (the command
    // line) the word names a device as any other.
    static bool exists();
    // The device of the newest source alive.
    static QString device();

private:
    std::function<QString()> device_;
};

}  // namespace keelwise
