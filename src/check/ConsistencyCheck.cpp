#include "check/ConsistencyCheck.h"

#include "check/ErrorList.h"
#include "check/Renumbering.h"
#include "check/UsedNumbers.h"
#include "model/BuiltinTables.h"

#include <array>

namespace keelwise {

namespace {

using check::ErrorList;
using check::UsedNumbers;

// Member lists are checked over elements 1..8, the last one included even
// though the editors leave it 0: whatever the record holds is sent.
constexpr std::size_t LastCheckedMember = 8;
static_assert(LastCheckedMember < std::tuple_size_v<decltype(ExtensionRecord::GroupMembers)>);

QString number(int value) { return QString::number(value); }

// Pass 1: range, duplicates and the night-bell extension. Returns the
// night-bell extension's number, 0 when there is none.
int checkExtensionNumbers(const Configuration& config, UsedNumbers& used, ErrorList& errors)
{
    int nightBell = 0;
    for (int i = 1; i <= config.extensionCount(); ++i) {
        const ExtensionRecord& ext = config.Extensions[std::size_t(i)];
        const QString where = QStringLiteral(" (Equipment No ") + number(i) + QStringLiteral(")");
        if (!config.isValidExtNo(ext.ExtNo))
            errors.add(QStringLiteral("Invalid Extension No '") + number(ext.ExtNo) + QLatin1Char('\'') + where,
                       CheckLocation::extension(i));
        // Reported once, at the later position, however often it recurs.
        if (used.exists(ext.ExtNo))
            errors.add(QStringLiteral("Duplicate Extension No '") + number(ext.ExtNo) + QLatin1Char('\'') + where,
                       CheckLocation::extension(i));
        used.record(ext.ExtNo);
        if (ext.ClassOfService == ClassNightBell) {
            if (nightBell == 0)
                nightBell = ext.ExtNo;
            else
                errors.add(QStringLiteral("Night Bell already set") + where, CheckLocation::extension(i));
        }
    }
    return nightBell;
}

void checkMember(int member, const QString& kind, const QString& where, CheckLocation location,
                 const UsedNumbers& used, ErrorList& errors)
{
    // 0 or less is an empty place.
    if (member > 0 && !used.exists(member))
        errors.add(kind + number(member) + QStringLiteral(" does not exist") + where, location);
}

// Pass 2: group and pick-up members, whatever the grouping kind, place by
// place: the group member of a place is reported before its pick-up member.
void checkExtensionGroups(const Configuration& config, const UsedNumbers& used, ErrorList& errors)
{
    for (int i = 1; i <= config.extensionCount(); ++i) {
        const ExtensionRecord& ext = config.Extensions[std::size_t(i)];
        const QString where = QStringLiteral(" (Equipment No ") + number(i) + QStringLiteral(")");
        for (std::size_t j = 1; j <= LastCheckedMember; ++j) {
            checkMember(ext.GroupMembers[j], QStringLiteral("Group Extension No "), where,
                        CheckLocation::extension(i), used, errors);
            checkMember(ext.PickUpMembers[j], QStringLiteral("PickUp Extension No "), where,
                        CheckLocation::extension(i), used, errors);
        }
    }
}

// Routes an incoming extension flagged for the night bell to it.
void routeToNightBell(std::int16_t nightBellFlag, std::int16_t& incoming, int nightBell, const QString& where,
                      CheckLocation location, ErrorList& errors)
{
    if (!isOn(nightBellFlag))
        return;
    if (nightBell > 0)
        incoming = std::int16_t(nightBell);
    else
        errors.add(QStringLiteral("Night Bell Not Set") + where, location);
}

void checkIncoming(const QString& label, int extNo, const QString& where, CheckLocation location,
                   const UsedNumbers& used, ErrorList& errors)
{
    // Checked even when 0: the exchange needs a real extension here.
    if (!used.exists(extNo))
        errors.add(label + QStringLiteral(" (") + number(extNo) + QStringLiteral(") does not exist") + where,
                   location);
}

// Pass 3: the installed tie lines. The ones above the system size are sent
// as not enabled and cannot be edited, so they are not held against it.
void checkTieLines(Configuration& config, int nightBell, const UsedNumbers& used, ErrorList& errors)
{
    for (int i = 1; i <= config.tieLineCount(); ++i) {
        TieLineRecord& tie = config.TieLines[std::size_t(i)];
        const QString where = QStringLiteral(" (Tie Line Equip. No ") + number(i) + QStringLiteral(")");
        const CheckLocation here = CheckLocation::tieLine(i);
        routeToNightBell(tie.Features[TieNightBellForExt1], tie.IncomingExt1, nightBell, where, here, errors);
        checkIncoming(QStringLiteral("Ext 1"), tie.IncomingExt1, where, here, used, errors);
        routeToNightBell(tie.Features[TieNightBellForExt2], tie.IncomingExt2, nightBell, where, here, errors);
        checkIncoming(QStringLiteral("Ext 2"), tie.IncomingExt2, where, here, used, errors);
        checkIncoming(QStringLiteral("Fax"), tie.FaxExt, where, here, used, errors);
        for (std::size_t j = 1; j <= LastCheckedMember; ++j)
            checkMember(tie.GroupMembers[j], QStringLiteral("Group Extension No "), where, here, used, errors);
    }
}

}  // namespace

QStringList CheckResult::lines() const
{
    return text.split(QStringLiteral("\r\n"));
}

CheckLocation CheckResult::locationOfLine(int index) const
{
    if (index < 0 || std::size_t(index) >= lineLocations.size())
        return {};
    return lineLocations[std::size_t(index)];
}

CheckResult CheckConfiguration(Configuration& config, bool autoChange)
{
    ErrorList errors;
    UsedNumbers used;
    const int nightBell = checkExtensionNumbers(config, used, errors);
    checkExtensionGroups(config, used, errors);
    checkTieLines(config, nightBell, used, errors);

    CheckResult result;
    result.errorCount = errors.count();
    result.text = errors.text();
    result.lineLocations = errors.lineLocations();

    if (autoChange && !result.hasErrors() && config.usedSlots() < Configuration::MaxSlots) {
        for (const check::RenumberedPosition& renumbered : check::renumberPositionsNotInService(config, used)) {
            result.text += QStringLiteral("\r\n") + renumbered.line;
            result.lineLocations.push_back(CheckLocation::extension(renumbered.position));
        }
    }
    return result;
}

}  // namespace keelwise
