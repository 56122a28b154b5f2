/*
 * Examines one port and turns what it finds into a verdict and a report. PortDoctor::check() sends
 * the name to checkNetworkPort() or checkDevice(). For a device, a missing or wrong node ends the
 * check at once; otherwise findings on access, holders, locks and interfering services are
 * gathered in one list. PortCheck works the verdict out from that list whenever it is asked, so
 * the two cannot drift apart. The process, lock and brltty checks look where sources_ points.
 */
#include "link/PortDoctor.h"

#include "link/NetworkPortProbe.h"
#include "link/PortFailure.h"
#include "link/PortLocks.h"
#include "link/ProcessTable.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keelwise {

namespace {

// A port message's first paragraph says what is wrong, the rest what to do.
PortFinding stopsThePort(const UserMessage& message)
{
    // Only the first blank line splits the text: "Busy.\n\nClose it.\n\nRetry." gives "Busy." as
    // the finding and keeps both later paragraphs as the advice.
    const qsizetype gap = message.text.indexOf(QStringLiteral("\n\n"));
    // Without a blank line the whole text is the finding, and report() prints no advice for it.
    if (gap < 0)
        return {FindingSeverity::StopsThePort, message.text, {}};
    return {FindingSeverity::StopsThePort, message.text.left(gap).trimmed(), message.text.mid(gap + 2).trimmed()};
}

QString processName(const RunningProcess& process)
{
    return QStringLiteral("the program \"") + process.command + QStringLiteral("\" (process ")
        + QString::number(process.pid) + QLatin1Char(')');
}

// Every line gets the indent and its own line break. An empty text would still give one indented
// blank line, which report() avoids by skipping empty advice.
QString indented(const QString& text, const QString& indent)
{
    QString result;
    for (const QString& line : text.split(QLatin1Char('\n')))
        result += indent + line + QLatin1Char('\n');
    return result;
}

// Pads with zeros to four lower-case hex digits, so 0x403 becomes "0403", the form udev's idVendor
// and idProduct have.
QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

// The udev rule that tells ModemManager to leave this device alone.
QString modemManagerIgnoreRule(const SerialPortEntry& entry)
{
    QString match;
    // Both ids are needed to tell the adapter. ATTRS also searches parent devices, which matters
    // because the ids belong to the USB device above the serial node. If either id is missing, the
    // rule matches the kernel's name instead, such as ttyUSB0 for /dev/ttyUSB0.
    if (entry.vendorId && entry.productId) {
        match = QStringLiteral("ATTRS{idVendor}==\"") + hex4(*entry.vendorId) + QStringLiteral("\", ATTRS{idProduct}==\"")
            + hex4(*entry.productId) + QStringLiteral("\", ");
    } else {
        match = QStringLiteral("KERNEL==\"") + QFileInfo(entry.devicePath).fileName() + QStringLiteral("\", ");
    }
    return match + QStringLiteral("ENV{ID_MM_DEVICE_IGNORE}=\"1\"");
}

}  // namespace

QString portVerdictText(PortVerdict verdict)
{
    switch (verdict) {
    case PortVerdict::Ready:
        return QStringLiteral("ready");
    case PortVerdict::ReadyWithWarnings:
        return QStringLiteral("ready, with warnings");
    // Leaves the switch so that the return below also serves a value outside the enumeration.
    case PortVerdict::NotReady:
        break;
    }
    return QStringLiteral("not ready");
}

PortVerdict PortCheck::verdict() const
{
    PortVerdict verdict = PortVerdict::Ready;
    for (const PortFinding& finding : findings) {
        if (finding.severity == FindingSeverity::StopsThePort)
            return PortVerdict::NotReady;
        // The loop goes on after a warning, since a later finding may still stop the port: a
        // warning followed by a stopping finding gives NotReady. No findings at all leave Ready.
        verdict = PortVerdict::ReadyWithWarnings;
    }
    return verdict;
}

QString PortCheck::verdictLine() const
{
    return port + QStringLiteral(": ") + portVerdictText(verdict());
}

QString PortCheck::report() const
{
    QString text;
    for (const PortFinding& finding : findings) {
        text += (finding.severity == FindingSeverity::StopsThePort ? QStringLiteral("Stops the port: ")
                                                                    : QStringLiteral("Warning: "))
            + finding.what + QLatin1Char('\n');
        if (!finding.whatToDo.isEmpty())
            text += indented(finding.whatToDo, QStringLiteral("    "));
    }
    return text + verdictLine() + QLatin1Char('\n');
}

UserMessage PortCheck::message() const
{
    // report() ends with a line break, which trimmed() takes off for the message.
    return {report().trimmed(), QStringLiteral("Check Port"),
            findings.isEmpty() ? MessageIcon::Information : MessageIcon::Exclamation};
}

PortDoctor::PortDoctor(PortDoctorSources sources) : sources_(std::move(sources))
{
    // An empty list means the default folders, so it cannot be used to switch the lock check off.
    if (sources_.lockFolders.isEmpty())
        sources_.lockFolders = defaultLockFolders();
}

PortCheck PortDoctor::check(const QString& port) const
{
    const QString name = port.trimmed();
    return {name, isNetworkPortText(name) ? checkNetworkPort(name) : checkDevice(name)};
}

QList<PortFinding> PortDoctor::checkDevice(const QString& name) const
{
    // A missing device, or a file or folder given by mistake, says all there
    // is to say.
    struct stat node {};
    const QByteArray given = QFile::encodeName(name);
    // stat() follows links, so a link to a serial device is judged by the device it leads to.
    const bool exists = ::stat(given.constData(), &node) == 0;
    if (exists && !S_ISCHR(node.st_mode))
        return {stopsThePort(portOpenFailureMessage(name, {}, QSerialPort::DeviceNotFoundError, sources_.serialPorts))};
    // A name that stat() did not find is not refused before this point: findSerialPort() has the
    // last word, and the checks below use the path of its entry instead of the name given.
    const std::optional<SerialPortEntry> entry = findSerialPort(name, sources_.serialPorts);
    if (!entry)
        return {stopsThePort(portOpenFailureMessage(name, {}, QSerialPort::DeviceNotFoundError, sources_.serialPorts))};

    QList<PortFinding> findings;
    const QByteArray device = QFile::encodeName(entry->devicePath);
    // AT_EACCESS asks with the effective user and group, as opening the device would. Only EACCES
    // becomes a finding, and the check goes on after it, so that one report can also name holders
    // and locks.
    if (::faccessat(AT_FDCWD, device.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        findings << stopsThePort(
            portOpenFailureMessage(name, entry->devicePath, QSerialPort::PermissionError, sources_.serialPorts));
    }
    // Links are resolved first because /proc shows an open file by its real path, not by the link
    // it was opened through.
    const QString realPath = QFileInfo(entry->devicePath).canonicalFilePath();
    findings << holders(realPath) << locks(realPath) << adapterTakers(*entry);
    return findings;
}

QList<PortFinding> PortDoctor::holders(const QString& device) const
{
    QList<PortFinding> findings;
    // Each process gets a finding of its own, so two programs on the port give two entries, each
    // with its own kill command.
    for (const RunningProcess& process : ProcessTable(sources_.procRoot).holding(device, ::getpid())) {
        findings << PortFinding{FindingSeverity::StopsThePort,
                                device + QStringLiteral(" is open in ") + processName(process) + QLatin1Char('.'),
                                QStringLiteral("Close that program (a terminal program, another Keelwise), or end it with\n"
                                               "    kill ")
                                    + QString::number(process.pid) + QStringLiteral("\nthen check again.")};
    }
    return findings;
}

QList<PortFinding> PortDoctor::locks(const QString& device) const
{
    const ProcessTable processes(sources_.procRoot);
    QList<PortFinding> findings;
    for (const PortLock& lock : portLocks(device, sources_.lockFolders)) {
        // A lock this program holds itself does not stand in its way.
        if (lock.pid == ::getpid())
            continue;
        // The process decides the severity: a lock whose owner runs stops the port, while one left
        // behind only warns. A program that has the device open and also locks it may appear
        // twice, here and from holders().
        if (processes.exists(lock.pid)) {
            const RunningProcess process{lock.pid, processes.command(lock.pid)};
            findings << PortFinding{FindingSeverity::StopsThePort,
                                    device + QStringLiteral(" is locked by ") + processName(process)
                                        + QStringLiteral(" (the lock file ") + lock.file + QStringLiteral(")."),
                                    QStringLiteral("Close that program, then check again.")};
            continue;
        }
        // A pid of 4321 gives "names process 4321, which no longer runs"; zero or less means the
        // lock has no process to name.
        const QString names = lock.pid > 0
            ? QStringLiteral("names process ") + QString::number(lock.pid) + QStringLiteral(", which no longer runs")
            : QStringLiteral("names no process");
        findings << PortFinding{FindingSeverity::Warning,
                                QStringLiteral("The lock file ") + lock.file + QLatin1Char(' ') + names
                                    + QStringLiteral(": a stale lock, which programs that honour locks may refuse."),
                                QStringLiteral("It may be removed:\n    sudo rm ") + lock.file};
    }
    return findings;
}

QList<PortFinding> PortDoctor::adapterTakers(const SerialPortEntry& entry) const
{
    const ProcessTable processes(sources_.procRoot);
    QList<PortFinding> findings;
    // The finding rests on the process list alone, so it stays as long as ModemManager runs,
    // whether or not the ignore rule is in place. Only the first process found is named.
    if (const QList<RunningProcess> running = processes.named(QStringLiteral("ModemManager")); !running.isEmpty()) {
        findings << PortFinding{
            FindingSeverity::Warning,
            QStringLiteral("ModemManager is running (process ") + QString::number(running.first().pid)
                + QStringLiteral("). It probes new USB-serial adapters, and its probe can disturb a run."),
            QStringLiteral("Tell it to leave the device alone with the udev property ID_MM_DEVICE_IGNORE, in a rule "
                           "such as\n    ")
                + modemManagerIgnoreRule(entry)
                + QStringLiteral("\nin /etc/udev/rules.d/99-keelwise.rules; then unplug the adapter and plug it in "
                                 "again. Or stop it with\n    sudo systemctl stop ModemManager")};
    }
    // Stays empty when brltty is neither running nor installed. An installed copy is enough for a
    // warning, as udev can start it when an adapter is plugged in.
    QString brltty;
    if (const QList<RunningProcess> running = processes.named(QStringLiteral("brltty")); !running.isEmpty()) {
        brltty = QStringLiteral("brltty is running (process ") + QString::number(running.first().pid) + QLatin1Char(')');
    } else {
        for (const QString& program : sources_.brlttyPrograms) {
            if (QFileInfo::exists(program)) {
                brltty = QStringLiteral("brltty is installed (") + program + QLatin1Char(')');
                // One path is enough: /bin is often a link to /usr/bin, and both would then name
                // the same program.
                break;
            }
        }
    }
    if (!brltty.isEmpty()) {
        findings << PortFinding{FindingSeverity::Warning,
                                brltty
                                    + QStringLiteral(". It claims some USB-serial chips as braille displays, and the "
                                                     "adapter's device then goes away."),
                                QStringLiteral("If no braille display is used here, remove it with\n"
                                               "    sudo apt remove brltty\nthen unplug the adapter and plug it in "
                                               "again.")};
    }
    return findings;
}

QList<PortFinding> PortDoctor::checkNetworkPort(const QString& text) const
{
    const std::optional<NetworkPortAddress> address = networkPortAddress(text);
    // check() has already seen a known scheme, so a missing address means that the rest is wrong:
    // no host, no port from 1 to 65535, or a malformed URL.
    if (!address) {
        return {{FindingSeverity::StopsThePort, text + QStringLiteral(" names no server."),
                 QStringLiteral("Write the port as socket://HOST:PORT or rfc2217://HOST:PORT, with the port number "
                                "the serial-to-network server listens on.")}};
    }
    const QString server = address->host + QLatin1Char(':') + QString::number(address->port);
    const NetworkProbe probe = probeNetworkServer(*address, sources_.serverTimeoutMs);
    switch (probe.answer) {
    case ServerAnswer::Answers:
        // No findings make the verdict "ready". This says that the server accepts connections, not
        // that the serial line behind it works.
        return {};
    case ServerAnswer::Refused:
        return {{FindingSeverity::StopsThePort, QStringLiteral("The server ") + server
                     + QStringLiteral(" refused the connection."),
                 QStringLiteral("Check that the serial-to-network server runs there and that ")
                     + QString::number(address->port) + QStringLiteral(" is the port it serves the line on.")}};
    case ServerAnswer::HostNotFound:
        return {{FindingSeverity::StopsThePort, QStringLiteral("The host ") + address->host
                     + QStringLiteral(" is not known."),
                 QStringLiteral("Check the host's name, or give its address instead.")}};
    case ServerAnswer::NoAnswer:
        // Dividing by 1000.0 keeps fractions: 3000 ms reads "3 s" and 2500 ms reads "2.5 s", where
        // whole-number division would give 2.
        return {{FindingSeverity::StopsThePort, QStringLiteral("The server ") + server
                     + QStringLiteral(" did not answer within ") + QString::number(sources_.serverTimeoutMs / 1000.0)
                     + QStringLiteral(" s."),
                 QStringLiteral("Check that this computer reaches it over the network (cable, address, firewall).")}};
    // Leaves the switch for the general answer below, which passes on the socket's own words.
    // Having no default label lets the compiler warn when a new ServerAnswer is not handled.
    case ServerAnswer::OtherError:
        break;
    }
    return {{FindingSeverity::StopsThePort,
             QStringLiteral("The server ") + server + QStringLiteral(" could not be reached: ") + probe.systemText
                 + QLatin1Char('.'),
             QStringLiteral("Check the network and the server, then check again.")}};
}

}  // namespace keelwise
