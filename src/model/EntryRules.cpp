/*
 * Judges the text of entry boxes and turns it into numbers. Numeric boxes share entryValue, which
 * yields a value only for plain digits that fit an int; each check then applies its own range.
 * Failure is reported as a status, as no value or as 0, depending on the function.
 */
#include "model/EntryRules.h"

#include <limits>

namespace keelwise {

bool isNumericEntry(const QString& text)
{
    if (text.isEmpty())
        return false;
    // A sign, a blank or a digit of another script fails here, although QString::toInt would
    // accept a text such as "+5".
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

namespace {

// The value of a numeric entry, empty when it is none or too large for any
// range of the program.
std::optional<int> entryValue(const QString& text)
{
    if (!isNumericEntry(text))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Digits alone can still overflow: 2147483648 passes isNumericEntry but does not fit an int.
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace

ExtNoEntry checkExtNoEntry(const Configuration& config, const QString& text)
{
    if (text.isEmpty())
        return ExtNoEntry::Empty;
    if (!isNumericEntry(text))
        return ExtNoEntry::NotNumeric;
    const std::optional<int> value = entryValue(text);
    // A number too large for an int has no value here and so counts as out of range, not as
    // non-numeric.
    if (!value || !config.isValidExtNo(*value))
        return ExtNoEntry::OutOfRange;
    return ExtNoEntry::Valid;
}

bool isValidExtNoBox(const Configuration& config, const QString& text)
{
    return checkExtNoEntry(config, text) == ExtNoEntry::Valid;
}

bool isValidPinIdEntry(const QString& text)
{
    const std::optional<int> value = entryValue(text);
    return value && *value >= FirstPinId && *value <= LastPinId;
}

std::optional<int> equipmentNumberEntry(const QString& text, int first, int last)
{
    const std::optional<int> value = entryValue(text);
    if (!value || *value < first || *value > last)
        return std::nullopt;
    return value;
}

std::int16_t numberBoxValue(const QString& text)
{
    const std::optional<int> value = entryValue(text);
    // Negative values need no test, since a minus sign is not numeric. 32767 is stored as it is,
    // 32768 gives 0.
    if (!value || *value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return std::int16_t(*value);
}

QString memberBoxText(std::int16_t value)
{
    // Because 0 stands for an empty box, a typed "0" stored through numberBoxValue shows as empty
    // afterwards.
    return value == 0 ? QString() : QString::number(value);
}

void compactMemberTexts(QStringList& texts)
{
    QStringList used;
    for (const QString& text : texts)
        if (!text.isEmpty())
            used << text;
    // The list keeps its length, so boxes and texts still pair up: "", "12", "", "14" becomes
    // "12", "14", "", "".
    const qsizetype count = texts.size();
    while (used.size() < count)
        used << QString();
    texts = used;
}

void setFlagBit(std::int16_t& flags, std::int16_t bit, bool on)
{
    // The bit operators work on int, hence the casts back. Other bits stay: clearing bit 2 in 7
    // leaves 5.
    flags = on ? std::int16_t(flags | bit) : std::int16_t(flags & ~bit);
}

}  // namespace keelwise
