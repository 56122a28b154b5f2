// keelwise-cli ports: the serial devices of this computer, one a line, USB
// adapters first. Every name it shows is accepted by --port. With --check,
// what stands between the program and a port, from the core's port doctor.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"

#include "link/PortDoctor.h"
#include "link/SerialPorts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace keelwise::cli {
namespace {

// Four lower-case hexadecimal digits, padded with zeros: 0x403 becomes "0403". An id that is not
// there becomes JSON null, which a reader can tell from an id of zero, "0000".
QJsonValue hexId(const std::optional<quint16>& id)
{
    return id ? QJsonValue(QStringLiteral("%1").arg(*id, 4, 16, QLatin1Char('0'))) : QJsonValue();
}

// A missing by-id path is written as null, while an empty description, manufacturer or serial
// number stays an empty string. The keys are what scripts reading --json depend on.
QJsonObject portToJson(const SerialPortEntry& entry)
{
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
        "/dev/serial/by-id name. Any of the names shown may be given to --port.\n\n"
        "With --check [DEVICE], checks the port (every port listed when no DEVICE is given) for what stands\n"
        "between the program and it: processes that have it open, a stale lock file, whether you may open it\n"
        "and the group to join, ModemManager and brltty, and for socket:// and rfc2217:// ports whether the\n"
        "server answers. Each finding says what to do; then a line \"DEVICE: ready\", \"DEVICE: ready, with\n"
        "warnings\" or \"DEVICE: not ready\".");
    help.exitStatuses = {{ExitOk, QStringLiteral("done (with --check: every port checked is ready, perhaps with warnings)")},
                         {ExitFindings, QStringLiteral("a finding stops a port (--check)")},
                         {ExitUsage, QStringLiteral("usage error")}};
    return help;
}

// Two commands in one: run() lists the ports itself and hands over to check() when --check is set.
// The base class gets an empty file rule, and run() counts the arguments, because the number
// allowed depends on --check.
class PortsCommand final : public FileCommand {
public:
    PortsCommand()
        : FileCommand(QStringLiteral("ports"), QStringLiteral("List the serial devices of this computer"),
                      portsHelp(), {})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOptions({all_, json_, check_});
        parser.addPositionalArgument(QStringLiteral("DEVICE"), QStringLiteral("With --check: the port to check."),
                                     QStringLiteral("[DEVICE]"));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;
    int check(const QCommandLineParser& parser, const QStringList& devices, CommandIo& io) const;

    const QCommandLineOption all_{QStringLiteral("all"),
                                  QStringLiteral("Also list built-in ports with no hardware behind them.")};
    const QCommandLineOption json_{QStringLiteral("json"), QStringLiteral("Print the list (or the findings) as JSON.")};
    const QCommandLineOption check_{QStringLiteral("check"),
                                    QStringLiteral("Check DEVICE, or every port listed, for what stands in the way.")};
};

// The verdict is written as text next to the findings, and each finding carries a flag of its own,
// so that a script can tell what stops the port from a mere warning.
QJsonObject checkToJson(const PortCheck& check)
{
    QJsonArray findings;
    for (const PortFinding& finding : check.findings) {
        findings.append(QJsonObject{
            {QStringLiteral("stopsThePort"), finding.severity == FindingSeverity::StopsThePort},
            {QStringLiteral("what"), finding.what},
            {QStringLiteral("whatToDo"), finding.whatToDo},
        });
    }
    return {{QStringLiteral("port"), check.port},
            {QStringLiteral("verdict"), portVerdictText(check.verdict())},
            {QStringLiteral("findings"), findings}};
}

// Checks the ports one after another and goes on after a bad one, so that a single run reports
// them all. One port that is not ready is enough for ExitFindings.
int PortsCommand::check(const QCommandLineParser& parser, const QStringList& devices, CommandIo& io) const
{
    QStringList ports = devices;
    if (ports.isEmpty()) {
        // Without a DEVICE the ports are those the plain listing shows, so --all widens the check
        // in the same way.
        for (const SerialPortEntry& entry : serialPorts(parser.isSet(all_) ? PortSelection::All : PortSelection::WithHardware))
            ports << entry.devicePath;
        // Not an error: the loop below has nothing to do, --json still prints an empty array, and
        // the result is ExitOk.
        if (ports.isEmpty())
            io.err << "keelwise-cli: no serial devices found\n";
    }
    const PortDoctor doctor;
    bool stopped = false;
    QJsonArray list;
    for (const QString& port : ports) {
        const PortCheck check = doctor.check(port);
        // Once set it stays set: not ready, then ready, still ends as stopped. Ready with warnings
        // does not set it.
        stopped = stopped || check.verdict() == PortVerdict::NotReady;
        // JSON is gathered and printed after the loop, since the output has to be one array; text
        // reports are written port by port.
        if (parser.isSet(json_))
            list.append(checkToJson(check));
        else
            io.out << check.report();
    }
    if (parser.isSet(json_))
        io.out << QJsonDocument(list).toJson(QJsonDocument::Indented);
    io.out.flush();
    io.err.flush();
    return stopped ? ExitFindings : ExitOk;
}

int PortsCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    if (parser.isSet(check_)) {
        // Zero arguments are allowed here and mean every listed port.
        if (files.size() > 1)
            return usageError(io, QStringLiteral("ports --check takes one DEVICE at most"));
        return check(parser, files, io);
    }
    if (!files.isEmpty())
        return usageError(io, QStringLiteral("ports takes no arguments"));
    // Everything is fetched even without --all, because the note below needs the number left out.
    // Filtering this same list, instead of asking for the ports a second time, keeps the two
    // counts consistent when an adapter is plugged in meanwhile.
    const QList<SerialPortEntry> everything = serialPorts(PortSelection::All);
    const QList<SerialPortEntry> shown =
        parser.isSet(all_) ? everything : arrangeSerialPorts(everything, PortSelection::WithHardware);
    // The JSON form says nothing on stderr about hidden or absent ports; no ports is an empty
    // array.
    if (parser.isSet(json_)) {
        QJsonArray list;
        for (const SerialPortEntry& entry : shown)
            list.append(portToJson(entry));
        io.out << QJsonDocument(list).toJson(QJsonDocument::Indented);
    } else {
        for (const SerialPortEntry& entry : shown)
            io.out << describeSerialPort(entry) << '\n';
        // This and the next note can both appear: with two built-in ports and no adapter, nothing
        // is shown and two are reported as left out.
        if (shown.isEmpty())
            io.err << "keelwise-cli: no serial devices found\n";
        if (const qsizetype hidden = everything.size() - shown.size(); hidden > 0)
            io.err << "keelwise-cli: " << hidden << " built-in port(s) without hardware left out (--all shows them)\n";
    }
    io.out.flush();
    io.err.flush();
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makePortsCommand()
{
    return std::make_unique<PortsCommand>();
}

}  // namespace keelwise::cli
