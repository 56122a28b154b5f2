#include "print/ReportTexts.h"

#include <QStringList>

namespace keelwise {

QString accessDigitList(std::span<const std::int16_t> flags, int firstDigit)
{
    QStringList digits;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (isOn(flags[i]))
            digits << QString::number(int(i) + firstDigit);
    }
    return digits.join(QLatin1Char(','));
}

QString tieAccessDigits(const TieLineRecord& tie, int elementCount)
{
    return accessDigitList(std::span(tie.AccessDigits).first(std::size_t(elementCount)), 2);
}

QString paAccessDigits(const PaLineRecord& pa)
{
    return accessDigitList(std::span(pa.AccessDigits), 1);
}

QString loggingText(std::int16_t loggingFlags)
{
    QString text;
    const auto append = [&text](const char* word) {
        if (!text.isEmpty())
            text += QLatin1String(", ");
        text += QLatin1String(word);
    };
    if (loggingFlags & LoggingInternal)
        append("Internal");
    if (loggingFlags & LoggingIncoming)
        append("Incoming");
    if (loggingFlags & LoggingOutgoing)
        append("Outgoing");
    if (loggingFlags & LoggingAndFormat)
        text += QLatin1String(" (AND format)");
    return text;
}

QString pinIdText(std::int16_t pinIdFlags)
{
    // Bit 1 is the settings window's "PA Enabled", bit 2 its "Tie Enabled".
    const bool pa = pinIdFlags & PinIdPaEnabled;
    const bool tie = pinIdFlags & PinIdTieEnabled;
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

QString pinAccessText(std::int16_t features)
{
    QStringList parts;
    if (features & PinAccessTie)
        parts << QStringLiteral("Tie");
    if (features & PinAccessPa)
        parts << QStringLiteral("PA");
    if (features & PinAccessEngineer)
        parts << QStringLiteral("Engineer");
    return parts.join(QLatin1String(", "));
}

QString classNameOf(const Configuration& config, int classIndex)
{
    const ClassOfServiceRecord* cls = config.classAt(classIndex);
    return cls ? storedText(cls->Name) : QString();
}

QString pinNameOf(const Configuration& config, int pinId)
{
    const PinRecord* pin = config.pinAt(pinId);
    return pin ? storedText(pin->Name) : QString();
}

}  // namespace keelwise
