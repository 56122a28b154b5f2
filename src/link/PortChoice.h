#pragma once

#include "model/ProgramSettings.h"

#include <QString>

namespace keelwise {

constexpr int FirstComPort = 1;
constexpr int LastComPort = 8;
bool isValidComPort(int commPortNumber);

// The device of serial port `commPortNumber` (1..8): the one named by the
// environment variable KEELWISE_COM<n> when it is set, otherwise the
// platform's n-th serial port (/dev/ttyS<n-1>, or COM<n> on Windows).
QString comPortDeviceName(int commPortNumber);

// Which serial port reaches the exchange: a device chosen by name, or a
// port number whose device comPortDeviceName() says. The desktop program's
// settings, the command line's --port and --com, and every transfer hold
// the choice in this one form.
class PortChoice {
public:
    explicit PortChoice(int commPortNumber) : comPort_(commPortNumber) {}
    // Port `commPortNumber`, unless `device` names one (the program's
    // settings: an empty device stands for the port's own).
    PortChoice(int commPortNumber, QString device);
    static PortChoice ofDevice(QString device);
    static PortChoice fromSettings(const ProgramSettings& settings);
    // As the options window shows it: port `commPortNumber` chosen, and the
    // device in the box, which names a device of its own only when it is
    // not that port's; the demo exchange's caption chooses it.
    static PortChoice chosen(int commPortNumber, const QString& device);
    // The demo exchange (link/DemoDevice.h), port `commPortNumber` kept.
    static PortChoice demo(int commPortNumber = FirstComPort);
    // Back into the settings; a device chosen by name keeps the number.
    void storeIn(ProgramSettings& settings) const;

    bool isComPort() const { return !byName_; }
    int comPort() const { return comPort_; }
    // Whether a transfer may use it: any device by name, a number 1..8.
    bool isValid() const { return byName_ || isValidComPort(comPort_); }
    // The demo exchange's word, in a program that has one.
    bool isDemo() const;
    // What a transfer opens: for the demo exchange, the device it serves
    // (started when needed), or its caption when it cannot start.
    QString device() const;
    // What the options window's device box shows, the demo exchange left
    // unstarted.
    QString shownDevice() const;
    // How messages name it: "COM<n>" for a port number, the demo exchange's
    // caption, else the device.
    QString name() const;

private:
    PortChoice() = default;

    int comPort_ = FirstComPort;
    QString device_;
    bool byName_ = false;
};

}  // namespace keelwise
