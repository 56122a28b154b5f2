// keelwise-cli show: a configuration file in readable form, or as JSON.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"

#include "file/ConfigurationJson.h"
#include "model/BuiltinTables.h"
#include "model/RecordTexts.h"

#include <QJsonDocument>

namespace keelwise::cli {
namespace {

QString onOff(std::int16_t flag)
{
    return isOn(flag) ? QStringLiteral("on") : QStringLiteral("off");
}

// An index without a name to show is still printed, as in "(class 12)", so that an odd value in
// the file stays visible.
QString className(const Configuration& config, int index)
{
    return classNameShown(config, index).value_or(QStringLiteral("(class %1)").arg(index));
}

// As with className, a kind without a name keeps its number, for example "(kind 9)".
QString groupKindWords(int kind)
{
    return groupKindListName(kind).value_or(QStringLiteral("(kind %1)").arg(kind));
}

// The members of a list, elements 1..7; empty entries left out.
template <std::size_t N>
QString memberList(const std::array<std::int16_t, N>& members)
{
    // Element 0 is never read. A zero is a gap and not the end of the list: 21, 0, 23 followed by
    // zeros gives "21 23". A list with no entries gives "-", so the column is not blank.
    QStringList numbers;
    for (int i = FirstMember; i <= LastMember; ++i) {
        if (members[std::size_t(i)] != 0)
            numbers << QString::number(members[std::size_t(i)]);
    }
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(QLatin1Char(' '));
}

// The captions of the set flags, element i captioned by caption(i).
template <std::size_t N, typename Caption>
QString setFlags(const std::array<std::int16_t, N>& flags, int count, Caption caption)
{
    // `count` may be smaller than the array, for flags that have no caption, but must not exceed
    // N, since the element access is not checked. `caption` is called only for flags that are on.
    QStringList set;
    for (int i = 0; i < count; ++i) {
        if (isOn(flags[std::size_t(i)]))
            set << caption(i);
    }
    return set.isEmpty() ? QStringLiteral("-") : set.join(QStringLiteral(", "));
}

using NamedBits = QList<std::pair<int, QString>>;

// Bit i named names[i].
template <std::size_t N>
NamedBits namedBits(const std::array<std::int16_t, N>& bits, const std::array<QString, N>& names)
{
    // Both arrays share the size N, so a bit without its caption, or the reverse, does not
    // compile.
    NamedBits named;
    for (std::size_t i = 0; i < N; ++i)
        named.append({bits[i], names[i]});
    return named;
}

// The PIN's access bits in the tool's own words.
NamedBits pinAccessBits()
{
    // Uses the command-line words instead of captions, so the access shown by this command reads
    // like the words typed elsewhere in the tool.
    NamedBits named;
    for (const PinAccessWords& words : pinAccessWords())
        named.append({words.bit, QString::fromLatin1(words.commandLineWord)});
    return named;
}

// The number follows the names so that bits without a name are not lost. With bits 1, 2 and 4
// named a, b and c, the value 5 gives "a, c (5)", and 8 gives "none (8)".
QString bitNames(int value, const NamedBits& bits)
{
    QStringList set;
    for (const auto& [bit, name] : bits) {
        if (value & bit)
            set << name;
    }
    return (set.isEmpty() ? QStringLiteral("none") : set.join(QStringLiteral(", "))) +
        QStringLiteral(" (%1)").arg(value);
}

void showSystem(QTextStream& s, const Configuration& config)
{
    // The counts and the digit mode come from methods of the configuration, while the slot count
    // and the number range are printed as stored in the record.
    const SystemRecord& sys = config.System;
    s << "System\n"
      << "  Ship name:  " << sys.ShipName.text() << '\n'
      << "  Size:       " << sys.SlotCount << " slot(s): " << config.extensionCount() << " extensions, "
      << config.tieLineCount() << " tie lines, " << config.paLineCount() << " PA lines\n"
      << "  Numbering:  " << (config.isThreeDigit() ? "3 digits" : "2 digits") << " (" << sys.MinExtNo << ".."
      << sys.MaxExtNo << ")\n"
      << "  Logging:    "
      << bitNames(sys.LoggingFlags, namedBits(LoggingBoxBits, loggingBoxCaptions())) << '\n'
      << "  PIN ID:     " << bitNames(sys.PinIdFlags, namedBits(PinIdBoxBits, pinIdBoxCaptions()))
      << '\n';
    const QString notes = sys.ShipNotes.text();
    // Further lines of the notes are indented by 14 blanks, the width of the "  Notes:      "
    // label, so they line up with the first. replace() changes its string in place, hence the
    // copy.
    if (!notes.isEmpty())
        s << "  Notes:      " << QString(notes).replace(QLatin1Char('\n'), QLatin1String("\n              ")) << '\n';
}

void showExtensions(QTextStream& s, const Configuration& config)
{
    s << "\nExtensions\n";
    // Extensions count from 1, so k is both the number shown and the array index, and element 0 is
    // left out. Tie lines, PA lines and PINs below are numbered the same way.
    for (int k = 1; k <= config.extensionCount(); ++k) {
        const ExtensionRecord& ext = config.Extensions[std::size_t(k)];
        s << "  " << QString::number(k).rightJustified(2) << "  ExtNo " << ext.ExtNo << "  \"" << ext.Name.text()
          << "\"  class " << className(config, ext.ClassOfService) << "  PIN ID " << ext.PinId << '\n'
          << "      features: "
          << setFlags(ext.Features, ExtensionFeatureCount, [](int f) { return extensionFeatureNames()[std::size_t(f)]; })
          << '\n'
          << "      group: " << groupKindWords(ext.GroupType) << " " << memberList(ext.GroupMembers)
          << "  pick-up: " << onOff(ext.PickUpEnabled) << " " << memberList(ext.PickUpMembers) << '\n';
    }
}

void showTieLines(QTextStream& s, const Configuration& config)
{
    s << "\nTie lines\n";
    for (int t = 1; t <= config.tieLineCount(); ++t) {
        // Values without a known name fall back to their number: a dial type as "(dial type 7)", a
        // fax gain as the bare number. The night bell flags change only the word in front of the
        // incoming number, so 21 shows as "night bell 21" or "ext 21".
        const TieLineRecord& tie = config.TieLines[std::size_t(t)];
        s << "  " << t << "  \"" << tie.Name.text() << "\"  " << (isOn(tie.Features[TieEnabled]) ? "enabled" : "not enabled")
          << "  " << dialTypeOptionName(tie.DialType).value_or(QStringLiteral("(dial type %1)").arg(tie.DialType))
          << (isOn(tie.Features[TieDirectDialIn]) ? "  direct dial in" : "") << '\n'
          << "      incoming: " << (isOn(tie.Features[TieNightBellForExt1]) ? "night bell" : "ext")
          << " " << tie.IncomingExt1 << ", " << (isOn(tie.Features[TieNightBellForExt2]) ? "night bell" : "ext")
          << " " << tie.IncomingExt2 << "  fax: " << tie.FaxExt << " " << (isOn(tie.Features[TieFaxActive]) ? "active" : "inactive")
          << " gain " << faxGainName(tie.FaxGain).value_or(QString::number(tie.FaxGain))
          << '\n'
          << "      access digits: " << setFlags(tie.AccessDigits, AccessDigitBoxCount, tieAccessCaption)
          << "  group: " << groupKindWords(tie.GroupType) << " " << memberList(tie.GroupMembers) << '\n';
    }
}

void showPaLines(QTextStream& s, const Configuration& config)
{
    s << "\nPA lines\n";
    for (int p = 1; p <= config.paLineCount(); ++p) {
        const PaLineRecord& pa = config.PaLines[std::size_t(p)];
        // The same number of boxes is read as for tie lines, but the captions come from
        // paAccessCaption.
        s << "  " << p << "  \"" << pa.Name.text() << "\"  " << (isOn(pa.Enabled) ? "enabled" : "not enabled")
          << "  access digits: "
          << setFlags(pa.AccessDigits, AccessDigitBoxCount, paAccessCaption)
          << '\n';
    }
}

void showPins(QTextStream& s, const Configuration& config)
{
    s << "\nPIN IDs (active or named)\n";
    // Counts the lines printed, not the PINs in the file, so that an empty section can say "none".
    int shown = 0;
    for (int i = 1; i <= Configuration::PinCount; ++i) {
        const PinRecord& pin = config.Pins[std::size_t(i)];
        // A PIN is left out only when it is both inactive and unnamed. One that is switched off
        // but still has a name is listed as inactive.
        if (!isOn(pin.Enabled) && pin.Name.text().isEmpty())
            continue;
        ++shown;
        // Numbers are padded to three places, which keeps the names in line up to 999.
        s << "  " << QString::number(i).rightJustified(3) << "  \"" << pin.Name.text() << "\"  "
          << (isOn(pin.Enabled) ? "active" : "inactive") << "  PIN " << pinCodeText(pin.PinCode)
          << "  access: "
          << bitNames(pin.Features, pinAccessBits())
          << '\n';
    }
    if (shown == 0)
        s << "  none\n";
}

void showClasses(QTextStream& s, const Configuration& config)
{
    // LastClass is printed as stored, while the loop goes by classCount().
    s << "\nClasses of service (LastClass " << config.LastClass << ")\n";
    // Classes count from 0, unlike the other records, so the number shown here is the one an
    // extension holds in ClassOfService.
    for (int c = 0; c < config.classCount(); ++c) {
        const ClassOfServiceRecord& cls = config.Classes[std::size_t(c)];
        // Names are padded to 16 characters; a longer one is not cut and pushes its features to
        // the right.
        s << "  " << QString::number(c).rightJustified(2) << "  " << cls.Name.text().leftJustified(16) << "  "
          << setFlags(cls.Features, ExtensionFeatureCount, [](int f) { return extensionFeatureNames()[std::size_t(f)]; })
          << '\n';
    }
}

// The file is loaded first, and then either the JSON document or the six text sections are written
// to stdout. Nothing is written back to the file.
class ShowCommand final : public FileCommand {
public:
    ShowCommand()
        : FileCommand(QStringLiteral("show"), QStringLiteral("Print a configuration file"),
                      {QStringLiteral("Prints a configuration file."), {}},
                      {1, QStringLiteral("show takes exactly one FILE")})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(json_);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file to show."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    const QCommandLineOption json_{QStringLiteral("json"), QStringLiteral("Print the configuration as JSON.")};
};

int ShowCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    const std::optional<Configuration> config = loadConfiguration(io, files.first());
    // Nothing has gone to stdout at this point, so a failed load leaves no partial listing or
    // broken JSON behind.
    if (!config)
        return ExitUsage;
    QTextStream& s = io.out;
    if (parser.isSet(json_)) {
        // toJson gives UTF-8, which QTextStream decodes again before writing, so names outside
        // ASCII survive. The text sections are not mixed in, which keeps the output a single
        // document.
        s << QJsonDocument(configurationToJson(*config)).toJson(QJsonDocument::Indented);
    } else {
        // Each function but the first starts with an empty line and its own heading, so showSystem
        // has to stay first for the output to begin without a gap.
        showSystem(s, *config);
        showExtensions(s, *config);
        showTieLines(s, *config);
        showPaLines(s, *config);
        showPins(s, *config);
        showClasses(s, *config);
    }
    s.flush();
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makeShowCommand()
{
    return std::make_unique<ShowCommand>();
}

}  // namespace keelwise::cli
