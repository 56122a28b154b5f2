/*
 * Translates coded record values into words, in a long form for lists and a short form for the
 * report. The list look-ups return nothing for a code outside their list, while the report forms
 * always return a string, which may be empty.
 */
#include "config/DisplayTexts.h"

#include "config/BuiltinTables.h"
#include "config/Records.h"

namespace keelwise {

namespace {

std::optional<QString> entryOf(const QStringList& list, int index)
{
    // Stored codes can be negative or too large, so both ends are checked before list.at(), which
    // requires a valid index.
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index);
}

}  // namespace

std::optional<QString> groupKindName(int groupType)
{
    return entryOf(groupKindNames(), groupType);
}

QString groupingText(std::int16_t groupType)
{
    switch (groupType) {
    case GroupNone:
        return QStringLiteral("None");
    case GroupHunt:
        return QStringLiteral("Hunt");
    case GroupMultipleCallForward:
        return QStringLiteral("MCF");
    default:
        return QString();
    }
}

const QStringList& dialTypeNames()
{
    // The position of each name is its code, so reordering the list would change what stored
    // values mean.
    static const QStringList names = {QStringLiteral("DTMF Dial"), QStringLiteral("LD Dial"),
                                      QStringLiteral("Auto Detect")};
    return names;
}

std::optional<QString> dialTypeName(int dialType)
{
    return entryOf(dialTypeNames(), dialType);
}

QString dialTypeText(std::int16_t dialType)
{
    switch (dialType) {
    case DialDtmf:
        return QStringLiteral("DTMF");
    case DialLoopDisconnect:
        return QStringLiteral("Loop Disconnect (LD)");
    case DialAutoDetect:
        return QStringLiteral("Auto Detect");
    default:
        // The report's own spelling, kept as printed reports show it.
        return QStringLiteral("UnKnown");
    }
}

std::optional<QString> faxGainName(int faxGain)
{
    if (faxGain < 0 || faxGain >= FaxGainStepCount)
        return std::nullopt;
    return faxGainText(faxGain);
}

}  // namespace keelwise
