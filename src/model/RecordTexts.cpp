/*
 * Supplies the wording for stored records: names, captions, report texts and PIN access letters.
 * Windows and reports often word the same value differently, so several values have two functions
 * here. Numbers taken from records are checked before they index a table, and a value without an
 * entry gives an empty text, no value or a fallback word, depending on the function. The PIN
 * access functions all draw on one table, which links each bit to its letter and words.
 */
#include "model/RecordTexts.h"

#include "model/BuiltinTables.h"

namespace keelwise {

namespace {

constexpr int HighestFourDigitPin = 9999;

// The row order decides the order of the letters from pinAccessLetters and of the explanation
// lines built from pinAccessWords, so moving a row changes both.
constexpr PinAccessWords AccessWords[] = {
    {PinAccessEngineer, QChar(u'E'), "Engineer", "Engineer", "engineer"},
    {PinAccessPa, QChar(u'P'), "PA Access", "PA", "PA"},
    {PinAccessTie, QChar(u'T'), "Tie Access", "Tie", "tie"},
};

const PinAccessWords& accessWordsOf(std::int16_t bit)
{
    for (const PinAccessWords& words : AccessWords) {
        if (words.bit == bit)
            return words;
    }
    // The callers pass bits that are in the table; this return only gives the function a result on
    // the remaining path.
    return AccessWords[0];
}

std::optional<QString> entryOf(const QStringList& list, int index)
{
    // QStringList::at requires a valid index, so negative and too large values are turned away
    // first.
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index);
}

}  // namespace

QString sectionWord(RecordSection section)
{
    switch (section) {
    case RecordSection::System:
        return QStringLiteral("system");
    case RecordSection::Extensions:
        return QStringLiteral("extensions");
    case RecordSection::TieLines:
        return QStringLiteral("ties");
    case RecordSection::PaLines:
        return QStringLiteral("pas");
    case RecordSection::Pins:
        return QStringLiteral("pins");
    case RecordSection::Classes:
        // Leaves the switch for the common return, which also gives a value outside the
        // enumeration a word.
        break;
    }
    return QStringLiteral("classes");
}

QString pinCodeText(std::int16_t pinCode)
{
    // Values that are negative or have five digits are shown unpadded, so -1 and 12221 appear as
    // they are.
    if (pinCode < 0 || pinCode > HighestFourDigitPin)
        return QString::number(pinCode);
    // Pads with zeros to four digits: 42 becomes "0042".
    return QStringLiteral("%1").arg(pinCode, 4, 10, QLatin1Char('0'));
}

std::span<const PinAccessWords> pinAccessWords()
{
    // The span refers to the constant table itself, so it stays valid for the whole run and the
    // caller owns nothing.
    return AccessWords;
}

QString pinAccessLetters(std::int16_t features)
{
    QString letters;
    for (const PinAccessWords& words : AccessWords) {
        // Bits that no row names are ignored: 5 gives "ET", and so does 13.
        if (features & words.bit)
            letters += words.letter;
    }
    return letters;
}

std::optional<std::int16_t> pinAccessBitOf(QChar letter)
{
    for (const PinAccessWords& words : AccessWords) {
        // Matches capitals only; pinAccessKey raises a key before asking here.
        if (letter == words.letter)
            return words.bit;
    }
    return std::nullopt;
}

QStringList pinAccessTypeNames()
{
    // The list's own order: engineer first, then tie before PA.
    QStringList names;
    for (std::int16_t bit : {PinAccessEngineer, PinAccessTie, PinAccessPa})
        names << QString::fromLatin1(accessWordsOf(bit).explanation);
    return names;
}

QString pinAccessReportText(std::int16_t features)
{
    // The report lists the widest access first: tie, PA, engineer.
    QStringList parts;
    // A bit list of its own lets the report differ in order from AccessWords. With none of the
    // three bits set the text is empty.
    for (std::int16_t bit : {PinAccessTie, PinAccessPa, PinAccessEngineer}) {
        if (features & bit)
            parts << QString::fromLatin1(accessWordsOf(bit).reportWord);
    }
    return parts.join(QLatin1String(", "));
}

QString pinNameShown(const Configuration& config, int pinId)
{
    const PinRecord* pin = config.pinAt(pinId);
    // An ID outside 1..255 gives the same empty text as a PIN with a blank name, so callers cannot
    // tell the two apart.
    return pin ? pin->Name.text() : QString();
}

QString pinNameAsStored(const Configuration& config, int pinId)
{
    const PinRecord* pin = config.pinAt(pinId);
    // Takes the name through storedText, whereas pinNameShown uses text(), which drops the padding
    // blanks.
    return pin ? storedText(pin->Name) : QString();
}

std::optional<QString> classNameShown(const Configuration& config, int classIndex)
{
    const ClassOfServiceRecord* cls = config.classAt(classIndex);
    // No value means there is no such class, while an empty text means the class has a blank name;
    // classNameAsStored returns an empty text for a missing class.
    if (!cls)
        return std::nullopt;
    return cls->Name.text();
}

QString classNameAsStored(const Configuration& config, int classIndex)
{
    const ClassOfServiceRecord* cls = config.classAt(classIndex);
    return cls ? storedText(cls->Name) : QString();
}

QStringList classNames(const Configuration& config)
{
    QStringList names;
    // Blank names are kept, so position i in the list is class i, the index that classListIndexFor
    // returns.
    for (int i = 0; i < config.classCount(); ++i)
        names << config.Classes[std::size_t(i)].Name.text();
    return names;
}

QString extensionFeatureReportName(int feature)
{
    // The report's own spellings: not typos to correct.
    if (feature == FeatureReceiveOnly)
        return QStringLiteral("Recieve Only");
    if (feature == FeatureRecallAccess)
        return QStringLiteral("Recall Allowed");
    // The range test has to come before the array is indexed below.
    if (feature < 0 || feature >= ExtensionFeatureCount)
        return QString();
    return extensionFeatureNames()[std::size_t(feature)];
}

const std::array<QString, LoggingBoxCount>& loggingBoxCaptions()
{
    // Position matters: loggingReportText pairs each caption with the entry of LoggingBoxBits at
    // the same index. It also prints a caption's first word, so rewording one changes the report.
    static const std::array<QString, LoggingBoxCount> captions = {
        QStringLiteral("Internal calls"), QStringLiteral("Incoming calls"), QStringLiteral("Outgoing calls"),
        QStringLiteral("AND Format")};
    return captions;
}

const std::array<QString, PinIdBoxCount>& pinIdBoxCaptions()
{
    static const std::array<QString, PinIdBoxCount> captions = {QStringLiteral("Tie Enabled"),
                                                                QStringLiteral("PA Enabled")};
    return captions;
}

QString loggingReportText(std::int16_t loggingFlags)
{
    // The report's words are the boxes' first words; the format is a remark.
    QStringList kinds;
    for (int box = 0; box < LoggingBoxCount; ++box) {
        // The format box is left out because its remark is added after the joined list. The
        // section call cuts at the first blank, so "Incoming calls" gives "Incoming".
        if (box != AndFormatLoggingBox && (loggingFlags & LoggingBoxBits[std::size_t(box)]))
            kinds << loggingBoxCaptions()[std::size_t(box)].section(QLatin1Char(' '), 0, 0);
    }
    QString text = kinds.join(QLatin1String(", "));
    if (loggingFlags & LoggingAndFormat)
        text += QLatin1String(" (AND format)");
    return text;
}

QStringList accessDigits(std::span<const std::int16_t> flags, int firstDigit)
{
    QStringList digits;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // The digit comes from the position, not from the stored value: on, off, on with
        // firstDigit 3 gives "3" and "5".
        if (isOn(flags[i]))
            digits << QString::number(int(i) + firstDigit);
    }
    return digits;
}

QString tieAccessCaption(int element)
{
    return QString::number(element + TieFirstAccessDigit);
}

QString paAccessCaption(int element)
{
    // The fifth PA line digit is also dialled as 0.
    constexpr int DigitFiveElement = 4;
    if (element == DigitFiveElement)
        return QStringLiteral("5 (0)");
    return QString::number(element + PaFirstAccessDigit);
}

const QStringList& tieFeatureNames()
{
    static const QStringList names = {QStringLiteral("N. Bell Ext 1"), QStringLiteral("N. Bell Ext 2"),
                                      QStringLiteral("Fax Active"), QStringLiteral("Direct Dial In"),
                                      QStringLiteral("Enabled")};
    return names;
}

const QStringList& dialTypeNames()
{
    static const QStringList names = {QStringLiteral("DTMF Dial"), QStringLiteral("LD Dial"),
                                      QStringLiteral("Auto Detect")};
    return names;
}

std::optional<QString> dialTypeOptionName(int dialType)
{
    // A dial type outside the list gives no name and leaves the choice to the caller, whereas
    // dialTypeReportText prints a word for it.
    return entryOf(dialTypeNames(), dialType);
}

QString dialTypeReportText(std::int16_t dialType)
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
    // Keeps faxGainText from being called with a step outside 0..FaxGainStepCount - 1.
    if (faxGain < 0 || faxGain >= FaxGainStepCount)
        return std::nullopt;
    return faxGainText(faxGain);
}

std::optional<QString> groupKindListName(int groupType)
{
    return entryOf(groupKindNames(), groupType);
}

QString groupKindReportText(std::int16_t groupType)
{
    switch (groupType) {
    case GroupNone:
        return QStringLiteral("None");
    case GroupHunt:
        return QStringLiteral("Hunt");
    case GroupMultipleCallForward:
        return QStringLiteral("MCF");
    default:
        // An unknown group type prints nothing, which keeps it apart from GroupNone with its
        // "None".
        return QString();
    }
}

}  // namespace keelwise
