/*
 * Holds a port as a number or a device name and turns it into what is opened, shown or stored.
 * byName_ decides which member counts: when it is set, device_ is the port and comPort_ is only
 * carried along. The demo exchange is a device name too, so it passes through the settings without
 * a field of its own.
 */
#include "link/PortChoice.h"

#include "link/DemoDevice.h"

#include <QByteArray>
#include <QtGlobal>

namespace keelwise {

bool isValidComPort(int commPortNumber)
{
    return commPortNumber >= FirstComPort && commPortNumber <= LastComPort;
}

QString comPortDeviceName(int commPortNumber)
{
    const QByteArray variable = "KEELWISE_COM" + QByteArray::number(commPortNumber);
    // An empty variable names no device.
    if (!qEnvironmentVariableIsEmpty(variable.constData()))
        return qEnvironmentVariable(variable.constData());
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(commPortNumber);
#else
    return QStringLiteral("/dev/ttyS%1").arg(commPortNumber - 1);
#endif
}

// byName_ has to test the member device_, as the parameter has already been moved from. This
// relies on device_ being declared before byName_.
PortChoice::PortChoice(int commPortNumber, QString device)
    : comPort_(commPortNumber), device_(std::move(device)), byName_(!device_.isEmpty())
{
}

PortChoice PortChoice::ofDevice(QString device)
{
    PortChoice choice;
    choice.device_ = std::move(device);
    // Set even for an empty name, which therefore does not fall back to a port number as it does
    // in the constructor.
    choice.byName_ = true;
    return choice;
}

PortChoice PortChoice::fromSettings(const ProgramSettings& settings)
{
    return PortChoice(settings.CommPortNumber, settings.CommPortDevice);
}

PortChoice PortChoice::chosen(int commPortNumber, const QString& device)
{
    if (device == demoExchangeCaption())
        return demo(commPortNumber);
    // A text equal to the port's own device is dropped, so the choice stays a port number and
    // follows later changes of its environment variable.
    return PortChoice(commPortNumber, device == comPortDeviceName(commPortNumber) ? QString() : device);
}

void PortChoice::storeIn(ProgramSettings& settings) const
{
    settings.CommPortNumber = std::int16_t(comPort_);
    settings.CommPortDevice = byName_ ? device_ : QString();
}

PortChoice PortChoice::demo(int commPortNumber)
{
    return PortChoice(commPortNumber, demoDeviceWord());
}

bool PortChoice::isDemo() const
{
    // In a program without a demo source the word is treated as an ordinary device name.
    return byName_ && device_ == demoDeviceWord() && DemoDeviceSource::exists();
}

QString PortChoice::device() const
{
    if (isDemo()) {
        // One that could not be started is opened by its caption, which
        // then names it in the message that no such device is there.
        const QString served = DemoDeviceSource::device();
        return served.isEmpty() ? demoExchangeCaption() : served;
    }
    return byName_ ? device_ : comPortDeviceName(comPort_);
}

QString PortChoice::shownDevice() const
{
    return isDemo() ? demoExchangeCaption() : device();
}

QString PortChoice::name() const
{
    if (isDemo())
        return demoExchangeCaption();
    return byName_ ? device_ : QStringLiteral("COM%1").arg(comPort_);
}

}  // namespace keelwise
