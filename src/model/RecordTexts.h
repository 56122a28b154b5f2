#pragma once

#include "model/Configuration.h"
#include "model/FixedText.h"
#include "model/Windows1252.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace keelwise {

// The words of the records, in one place for the command-line tool, the CSV
// tables, the report, the comparisons and the editors. A stored value may be
// anything (a damaged or obtained file), so every look-up is checked.
//
// Names come in two forms: "Shown" as the windows show them (padding blanks
// dropped), "AsStored" with the padding, as the report prints them.

// ---- Parts of a configuration -----------------------------------------------

// The words that name the parts on the command line and for the CSV tables:
// "system", "extensions", "ties", "pas", "pins", "classes".
enum class RecordSection { System, Extensions, TieLines, PaLines, Pins, Classes };
QString sectionWord(RecordSection section);

// ---- Texts as stored ----------------------------------------------------

// A text field as stored, padding blanks included: the report prints names
// in their full width.
template <std::size_t N>
QString storedText(const FixedText<N>& field)
{
    return fromWindows1252(field.raw());
}

// ---- PIN records ----------------------------------------------------------

// The one form of a stored PIN code: four digits with leading zeros for
// 0..9999, as the PIN window shows it; any other stored value (negative, or
// an obtained inactive PIN's 12221) as its plain number, so that it reads
// back as itself.
QString pinCodeText(std::int16_t pinCode);

// The access bits of PinRecord::Features with their words, in the PIN
// window's order E, P, T: the letter, the window's explanation line, the
// report's word and the command-line tool's word.
struct PinAccessWords {
    std::int16_t bit;
    QChar letter;
    const char* explanation;
    const char* reportWord;
    const char* commandLineWord;
};
std::span<const PinAccessWords> pinAccessWords();
// The letters of the set bits, E, P, T in that order; other bits unshown.
QString pinAccessLetters(std::int16_t features);
// The bit an (upper-case) access letter stands for; nothing for another.
std::optional<std::int16_t> pinAccessBitOf(QChar letter);
// The items of the PIN window's access-type list, in list order.
QStringList pinAccessTypeNames();
// The report's access text: "Tie, PA, Engineer", in that order.
QString pinAccessReportText(std::int16_t features);

// The holder's name of PIN record `pinId`; empty outside 1..255.
QString pinNameShown(const Configuration& config, int pinId);
QString pinNameAsStored(const Configuration& config, int pinId);

// ---- Classes of service ---------------------------------------------------

// The name of class `classIndex`; nothing (or empty) outside 0..LastClass.
std::optional<QString> classNameShown(const Configuration& config, int classIndex);
QString classNameAsStored(const Configuration& config, int classIndex);
// The names of Classes 0..LastClass, in index order: the class list.
QStringList classNames(const Configuration& config);

// ---- Extensions ---------------------------------------------------------------

// An extension feature as the report names it: the windows' name
// (extensionFeatureNames), but "Recieve Only" and "Recall Allowed" as the
// report the technicians know spells them. Empty outside 0..10.
QString extensionFeatureReportName(int feature);

// ---- System record ----------------------------------------------------------

// The system window's logging boxes "Internal calls", "Incoming calls",
// "Outgoing calls", "AND Format" and PIN ID boxes "Tie Enabled",
// "PA Enabled", with the flag bit each one shows.
constexpr int LoggingBoxCount = 4;
constexpr int AndFormatLoggingBox = 3;
constexpr std::array<std::int16_t, LoggingBoxCount> LoggingBoxBits = {LoggingInternal, LoggingIncoming,
                                                                      LoggingOutgoing, LoggingAndFormat};
constexpr int PinIdBoxCount = 2;
constexpr std::array<std::int16_t, PinIdBoxCount> PinIdBoxBits = {PinIdTieEnabled, PinIdPaEnabled};
const std::array<QString, LoggingBoxCount>& loggingBoxCaptions();
const std::array<QString, PinIdBoxCount>& pinIdBoxCaptions();
// The report's logging line: "Internal, Incoming, Outgoing (AND format)".
QString loggingReportText(std::int16_t loggingFlags);

// ---- Tie and PA lines ---------------------------------------------------

// Access digits: element i of a tie line's AccessDigits is the digit i + 2,
// of a PA line's the digit i + 1. Windows and files use elements 0..7.
constexpr int AccessDigitBoxCount = 8;
constexpr int TieFirstAccessDigit = 2;
constexpr int PaFirstAccessDigit = 1;
// The digits of the set flags in ascending order; element i stands for the
// digit i + firstDigit.
QStringList accessDigits(std::span<const std::int16_t> flags, int firstDigit);
// The caption of access box `element`: the tie lines' "2".."9", the PA
// lines' "1".."8" with "5 (0)" for the digit 5.
QString tieAccessCaption(int element);
QString paAccessCaption(int element);

// The names of a tie line's features 0..4: "N. Bell Ext 1", "N. Bell Ext 2",
// "Fax Active", "Direct Dial In", "Enabled".
constexpr int TieFeatureCount = 5;
const QStringList& tieFeatureNames();

// Dial types as the tie-line window's options read (DialDtmf,
// DialLoopDisconnect, DialAutoDetect): "DTMF Dial", "LD Dial", "Auto
// Detect"; the option of a stored value, nothing outside the list.
const QStringList& dialTypeNames();
std::optional<QString> dialTypeOptionName(int dialType);
// The report's form: "DTMF", "Loop Disconnect (LD)", "Auto Detect", and
// "UnKnown" for any other value.
QString dialTypeReportText(std::int16_t dialType);

// A tie line's fax gain step as the list shows it ("-22 dB" .. "-52 dB");
// nothing for a value outside the list.
std::optional<QString> faxGainName(int faxGain);

// ---- Groups -----------------------------------------------------------------

// Group kinds as the editors' list shows them (GroupNone, GroupHunt,
// GroupMultipleCallForward): "<none>", "Hunt Group", "Multiple Call
// Forward"; nothing for any other value. The list itself is groupKindNames().
std::optional<QString> groupKindListName(int groupType);
// The report's short form: "None", "Hunt", "MCF"; empty for any other value.
QString groupKindReportText(std::int16_t groupType);

}  // namespace keelwise
