#pragma once

#include "link/SerialPorts.h"
#include "model/UserMessage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace keelwise {

// Whether a finding keeps the port from working, or may only disturb a run.
enum class FindingSeverity { StopsThePort, Warning };

// One thing that stands between the program and a port, and what to do.
struct PortFinding {
    FindingSeverity severity = FindingSeverity::StopsThePort;
    QString what;
    QString whatToDo;
};

enum class PortVerdict { Ready, ReadyWithWarnings, NotReady };

// "ready", "ready, with warnings" or "not ready".
QString portVerdictText(PortVerdict verdict);

// The findings for one port, as given by the user.
struct PortCheck {
    QString port;
    QList<PortFinding> findings;

    PortVerdict verdict() const;
    // "PORT: ready" and so on.
    QString verdictLine() const;
    // Each finding with what to do, then the verdict line.
    QString report() const;
    // The report as a message, titled "Check Port": an exclamation when
    // anything was found.
    UserMessage message() const;
};

// Where the doctor looks; tests point these at folders of their own.
struct PortDoctorSources {
    QString procRoot = QStringLiteral("/proc");
    QStringList lockFolders;  // empty: /var/lock and /run/lock
    QStringList brlttyPrograms{QStringLiteral("/usr/bin/brltty"), QStringLiteral("/bin/brltty")};
    SerialPortSources serialPorts;
    int serverTimeoutMs = 3000;
};

// What stands between the program and a port: for a serial device, whether
// it exists, the processes that have it open, its lock files, whether the
// user may open it, and ModemManager and brltty, which take USB-serial
// adapters; for a network port, whether the server answers.
class PortDoctor {
public:
    explicit PortDoctor(PortDoctorSources sources = {});

    PortCheck check(const QString& port) const;

private:
    QList<PortFinding> checkDevice(const QString& name) const;
    QList<PortFinding> checkNetworkPort(const QString& text) const;
    QList<PortFinding> holders(const QString& device) const;
    QList<PortFinding> locks(const QString& device) const;
    QList<PortFinding> adapterTakers(const SerialPortEntry& entry) const;

    PortDoctorSources sources_;
};

}  // namespace keelwise
