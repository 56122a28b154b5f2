/*
 * Keeps a list of the demo sources now alive and answers device requests from the last one in it.
 * A source enters the list when constructed and leaves it when destroyed.
 */
#include "link/DemoDevice.h"

#include "model/BuiltinTables.h"
#include "model/ProgramSettings.h"

#include <algorithm>
#include <vector>

namespace keelwise {

namespace {
std::vector<DemoDeviceSource*>& sources()
{
    // Built on first use, so a source constructed during static initialization still finds a
    // working list.
    static std::vector<DemoDeviceSource*> alive;
    return alive;
}
}  // namespace

QString demoDeviceWord()
{
    return DemoDeviceWord;
}

QString demoExchangeCaption()
{
    return QStringLiteral("Demo exchange (no hardware)");
}

SerialDeviceChoice demoExchangeChoice()
{
    return {demoExchangeCaption(),
            QStringLiteral("The exchange simulator, started by the program: every Transfer command works "
                           "with no cable, and the exchange keeps what it was sent until the program ends")};
}

UserMessage demoExchangeFailedMessage(const QString& reason)
{
    return {QStringLiteral("The demo exchange could not be started:\n%1").arg(reason), AppTitle,
            MessageIcon::Exclamation};
}

DemoDeviceSource::DemoDeviceSource(std::function<QString()> device) : device_(std::move(device))
{
    sources().push_back(this);
}

DemoDeviceSource::~DemoDeviceSource()
{
    // Removed by value, not popped, so sources may die in any order: with A then B alive,
    // destroying A leaves B serving.
    std::erase(sources(), this);
}

bool DemoDeviceSource::exists()
{
    return !sources().empty();
}

QString DemoDeviceSource::device()
{
    // The callback runs on every call and nothing is cached here.
    return exists() ? sources().back()->device_() : QString();
}

}  // namespace keelwise
