/*
 * Works out the paging of the PIN list and translates the text of the code and access boxes into
 * stored values. Page moves are clamped to the list. Codes are read digit by digit into a 16-bit
 * value, while access letters are matched against the table from pinAccessWords, which supplies
 * both the bits and the explanations.
 */
#include "model/PinEntryRules.h"

#include "model/BuiltinTables.h"
#include "model/Records.h"

#include <algorithm>
#include <limits>

namespace keelwise {

namespace {

constexpr int LowestPin = 1000;
constexpr int HighestPin = 9999;

}  // namespace

int pinPageTop(int value)
{
    // Values in between are not rounded to a page start: 57 stays 57, while 0 gives 1 and 250
    // gives 246.
    return std::clamp(value, 1, LastPinPageTop);
}

int pinPageTopAfter(int top, PinPageMove move)
{
    switch (move) {
    case PinPageMove::PreviousPage:
        return pinPageTop(top - PinsPerPage);
    case PinPageMove::NextPage:
        // The clamp shortens the last step: from 241 the sum is 251, so the page starts at 246.
        return pinPageTop(top + PinsPerPage);
    case PinPageMove::FirstPage:
        return 1;
    case PinPageMove::LastPage:
        break;
    }
    return LastPinPageTop;
}

bool isPinKey(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

std::int16_t pinCodeFromEntry(const QString& text)
{
    // Four digits at most are typed or pasted, but a text set from elsewhere
    // (a damaged record, a test) must still give a value the field holds.
    qint64 value = 0;
    for (const QChar c : text) {
        // Reading stops at the first other character and keeps the digits before it, so "12a4"
        // gives 12.
        if (!isPinKey(c))
            break;
        // Capping after each digit keeps the running value small however long the text is: "40000"
        // reaches 4000, then 40000 is cut to 32767.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), std::numeric_limits<std::int16_t>::max());
    }
    return std::int16_t(value);
}

bool pinNeedsRangeWarning(const QString& text, std::int16_t storedPinCode)
{
    const std::int16_t value = pinCodeFromEntry(text);
    // Numbers are compared, not texts: with 500 stored, "0500" gives no warning, but "501" does.
    return (value < LowestPin || value > HighestPin) && value != storedPinCode;
}

UserMessage pinRangeMessage()
{
    return {QStringLiteral("PIN must between 1000 and 9999"), AppTitle, MessageIcon::Exclamation};
}

std::optional<QChar> pinAccessKey(QChar key)
{
    // Raised before the look-up because the table holds capital letters.
    const QChar upper = key.toUpper();
    if (!pinAccessBitOf(upper))
        return std::nullopt;
    return upper;
}

std::int16_t pinAccessFromLetters(const QString& letters)
{
    std::int16_t features = 0;
    for (const PinAccessWords& a : pinAccessWords()) {
        // The search is case-sensitive, so letters must already have been raised, as pinAccessKey
        // does. Order and repeats do not matter: "TE" and "ETE" both give 5.
        if (letters.contains(a.letter))
            features = std::int16_t(features | a.bit);
    }
    return features;
}

QStringList pinAccessExplanation(const QString& letters)
{
    QStringList lines;
    for (const PinAccessWords& a : pinAccessWords()) {
        if (letters.contains(a.letter))
            lines << QString::fromLatin1(a.explanation);
    }
    return lines;
}

}  // namespace keelwise
