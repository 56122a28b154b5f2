// keelwise-cli ports: the serial devices of this computer, one a line, USB
// adapters first. Every name it shows is accepted by --port.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"

#include "link/SerialPorts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace keelwise::cli {
namespace {

// An id is written as four lowercase hex digits padded with zeros, so 0x403 becomes "0403". A
// missing id becomes JSON null, which keeps the key in the object and can't be mistaken for id 0,
// shown as "0000".
QJsonValue hexId(const std::optional<quint16>& id)
{
    return id ? QJsonValue(QStringLiteral("%1").arg(*id, 4, 16, QLatin1Char('0'))) : QJsonValue();
}

QJsonObject portToJson(const SerialPortEntry& entry)
{
    // The keys are the same for each port. A port without a by-id name gets null there, while the
    // other texts are passed on as they are, so an empty description stays an empty string.
    return {
        {QStringLiteral("device"), entry.devicePath},
        {QStringLiteral("byId"), entry.byIdPath.isEmpty() ? QJsonValue() : QJsonValue(entry.byIdPath)},
        {QStringLiteral("description"), entry.description},
        {QStringLiteral("manufacturer"), entry.manufacturer},
        {QStringLiteral("serialNumber"), entry.serialNumber},
        {QStringLiteral("usb"), entry.isUsb()},
        {QStringLiteral("vendorId"), hexId(entry.vendorId)},
        {QStringLiteral("productId"), hexId(entry.productId)},
        {QStringLiteral("withoutHardware"), entry.withoutHardware},
    };
}

// What --help says.
CommandHelp portsHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Lists the serial devices of this computer, one a line, USB adapters first: the device, the\n"
        "USB vendor and product id, description, manufacturer, serial number and the stable\n"
        "/dev/serial/by-id name. Any of the names shown may be given to --port.");
    return help;
}

class PortsCommand final : public FileCommand {
public:
    PortsCommand()
        : FileCommand(QStringLiteral("ports"), QStringLiteral("List the serial devices of this computer"),
                      portsHelp(), {0, QStringLiteral("ports takes no arguments")})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override { parser.addOptions({all_, json_}); }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption all_{QStringLiteral("all"),
                                  QStringLiteral("Also list built-in ports with no hardware behind them.")};
    const QCommandLineOption json_{QStringLiteral("json"), QStringLiteral("Print the list as JSON.")};
};

int PortsCommand::run(const QCommandLineParser& parser, const QStringList& /*files*/, CommandIo& io)
{
    // The ports are read once and the filter works on that same list. Both lists then describe one
    // moment, which lets the difference of their sizes below count the ports left out.
    const QList<SerialPortEntry> everything = serialPorts(PortSelection::All);
    const QList<SerialPortEntry> shown =
        parser.isSet(all_) ? everything : arrangeSerialPorts(everything, PortSelection::WithHardware);
    // JSON output carries no notes on stderr: a reader sees an empty array when nothing is found,
    // and the withoutHardware key when --all is given.
    if (parser.isSet(json_)) {
        QJsonArray list;
        for (const SerialPortEntry& entry : shown)
            list.append(portToJson(entry));
        io.out << QJsonDocument(list).toJson(QJsonDocument::Indented);
    } else {
        for (const SerialPortEntry& entry : shown)
            io.out << describeSerialPort(entry) << '\n';
        // The notes go to stderr, so a pipe receives port lines only. Both can appear: with four
        // built-in ports and no adapter, this one is followed by the count of 4.
        if (shown.isEmpty())
            io.err << "keelwise-cli: no serial devices found\n";
        // With --all the two lists are equal and the count is 0, so the note is dropped.
        if (const qsizetype hidden = everything.size() - shown.size(); hidden > 0)
            io.err << "keelwise-cli: " << hidden << " built-in port(s) without hardware left out (--all shows them)\n";
    }
    io.out.flush();
    io.err.flush();
    // Finding no port is an answer and not a failure, hence the same status.
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makePortsCommand()
{
    return std::make_unique<PortsCommand>();
}

}  // namespace keelwise::cli
