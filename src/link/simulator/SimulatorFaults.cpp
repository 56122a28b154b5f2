/*
 * Parses one command-line fault into the settings the simulator runs with. The text is cut at the
 * first "=", the name picks a branch, and that branch checks its value in full before it writes a
 * field, so a refused text leaves nothing half set. An empty string means the fault was taken.
 * Calls add up on the same object, which is how faults are combined.
 */
#include "link/simulator/SimulatorFaults.h"

#include <optional>

namespace keelwise {

namespace {

constexpr int MaxMilliseconds = 600000;  // ten minutes: far beyond any time-out

// Both bounds are allowed values; text that is not a whole number gives nothing, just as one out
// of range does.
std::optional<int> number(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

}  // namespace

QString addFault(SimulatorFaults& faults, const QString& text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // Without "=", indexOf gives -1 and left(-1) returns the whole text, so a bare name needs no
    // case of its own.
    const QString name = text.left(equals).trimmed().toLower();
    const bool hasValue = equals >= 0;
    const QString value = hasValue ? text.mid(equals + 1).trimmed() : QString();

    const auto badValue = [&] {
        return QStringLiteral("bad value for fault %1: \"%2\"").arg(name, value);
    };
    const auto noValueAllowed = [&] { return QStringLiteral("fault %1 takes no value").arg(name); };

    if (name == QLatin1String("fe") || name == QLatin1String("crlf") || name == QLatin1String("garbage")) {
        // Tests for the "=" and not for an empty value, so "fe=" is refused too.
        if (hasValue)
            return noValueAllowed();
        bool& flag = name == QLatin1String("fe") ? faults.feLine
                     : name == QLatin1String("crlf") ? faults.crlf
                                                     : faults.garbage;
        flag = true;
        return {};
    }
    if (name == QLatin1String("split")) {
        if (hasValue) {
            const auto pause = number(value, 0, MaxMilliseconds);
            if (!pause)
                return badValue();
            // A plain "split" leaves the pause as it stands: the default, or one set by an earlier
            // "split=MS".
            faults.splitPauseMs = *pause;
        }
        faults.split = true;
        return {};
    }
    if (name == QLatin1String("delay")) {
        const auto delay = hasValue ? number(value, 0, MaxMilliseconds) : std::nullopt;
        if (!delay)
            return badValue();
        faults.delayMs = *delay;
        return {};
    }
    if (name == QLatin1String("usb-latency")) {
        const auto latency = hasValue ? number(value, 0, MaxMilliseconds) : std::nullopt;
        if (!latency)
            return badValue();
        faults.usbLatencyMs = *latency;
        return {};
    }
    if (name == QLatin1String("silent")) {
        const auto k = hasValue ? number(value, 1, 1 << 30) : std::nullopt;
        if (!k)
            return badValue();
        // Repeated "silent" faults gather in the set, while a second "late" for the same command
        // replaces the first time.
        faults.silent.insert(*k);
        return {};
    }
    if (name == QLatin1String("late")) {
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        // "late=3:200" has its colon at 1, giving command 3 and 200 ms. A colon at 0 means the
        // command number is missing.
        const auto k = colon > 0 ? number(value.left(colon), 1, 1 << 30) : std::nullopt;
        const auto ms = colon > 0 ? number(value.mid(colon + 1), 0, MaxMilliseconds) : std::nullopt;
        if (!k || !ms)
            return badValue();
        faults.late[*k] = *ms;
        return {};
    }
    return QStringLiteral("unknown fault \"%1\" (known: fe, crlf, split[=MS], silent=K, late=K:MS, garbage, delay=MS, usb-latency=MS)")
        .arg(text);
}

}  // namespace keelwise
