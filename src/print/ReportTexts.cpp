/*
 * Turns record values into the wording of the printed report: digit lists, the PIN requirement
 * sentence and the mark on disabled names. The functions only return text, and the page code
 * decides where it goes.
 */
#include "print/ReportTexts.h"

#include <QStringList>
#include <span>

namespace keelwise {

QString tieAccessDigits(const TieLineRecord& tie, int elementCount)
{
    // first() requires that elementCount is not larger than the array; a smaller count drops the
    // elements at the end.
    return accessDigits(std::span(tie.AccessDigits).first(std::size_t(elementCount)), TieFirstAccessDigit)
        .join(QLatin1Char(','));
}

QString paAccessDigits(const PaLineRecord& pa)
{
    return accessDigits(std::span(pa.AccessDigits), PaFirstAccessDigit).join(QLatin1Char(','));
}

QString pinIdText(std::int16_t pinIdFlags)
{
    // Bit 1 is the settings window's "PA Enabled", bit 2 its "Tie Enabled".
    const bool pa = pinIdFlags & PinIdPaEnabled;
    const bool tie = pinIdFlags & PinIdTieEnabled;
    // The combined case comes first, since either single test below would also match it.
    if (pa && tie)
        return QStringLiteral("Required for ALL Tie Line and PA access");
    if (pa)
        return QStringLiteral("Required for ALL PA accesses");
    if (tie)
        return QStringLiteral("Required for ALL Tie Line accesses");
    return QStringLiteral("Not always required");
}

QString markedName(const QString& name, bool disabled)
{
    return disabled ? name + QLatin1String(" (DIS)") : name;
}

}  // namespace keelwise
