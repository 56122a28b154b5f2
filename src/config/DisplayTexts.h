#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace keelwise {

// The words for the coded values of the records, shared by the command-line
// tool, the report and the editors. A stored value may be anything, so the
// look-ups are checked.

// Group kinds as the editors' list shows them (GroupNone, GroupHunt,
// GroupMultipleCallForward): "<none>", "Hunt Group", "Multiple Call
// Forward"; nothing for any other value. The list itself is groupKindNames().
std::optional<QString> groupKindName(int groupType);
// The report's short form: "None", "Hunt", "MCF"; empty for any other value.
QString groupingText(std::int16_t groupType);

// Dial types as the tie-line window's options read (DialDtmf,
// DialLoopDisconnect, DialAutoDetect).
const QStringList& dialTypeNames();
std::optional<QString> dialTypeName(int dialType);
// The report's form: "DTMF", "Loop Disconnect (LD)", "Auto Detect", and
// "UnKnown" for any other value.
QString dialTypeText(std::int16_t dialType);

// A tie line's fax gain step as the list shows it ("-22 dB" .. "-52 dB");
// nothing for a value outside the list.
std::optional<QString> faxGainName(int faxGain);

}  // namespace keelwise
