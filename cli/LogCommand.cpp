// keelwise-cli log: the logbook's entries, one entry with what it changed,
// two entries compared, a stored configuration restored, and the service
// report of a run.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"
#include "LogbookOption.h"

#include "compare/DiffJson.h"
#include "compare/DiffText.h"
#include "compare/PinMasking.h"
#include "file/SafeSave.h"
#include "logbook/EntryChanges.h"
#include "logbook/EntryReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace keelwise::cli {

namespace {

// Local time without a zone, for the text output only; entryJson gives the same instant in UTC.
QString localTime(const QDateTime& utc)
{
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One entry for log --json. Empty texts stay in the object as empty strings, so these keys are
// present for every entry; only the two hashes below depend on what was stored.
QJsonObject entryJson(const LogEntry& entry)
{
    QJsonObject object{
        {QStringLiteral("id"), entry.id},
        {QStringLiteral("time"), entry.time.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("ship"), entry.ship},
        {QStringLiteral("operation"), logOperationWord(entry.operation)},
        {QStringLiteral("outcome"), logOutcomeWord(entry.outcome)},
        {QStringLiteral("port"), entry.port},
        {QStringLiteral("exit"), entry.exitStatus},
        {QStringLiteral("message"), entry.message},
        {QStringLiteral("exchangeVersion"), entry.exchangeVersion},
        {QStringLiteral("verify"), entry.verify},
        {QStringLiteral("user"), entry.user},
        {QStringLiteral("host"), entry.host},
        {QStringLiteral("programVersion"), entry.programVersion},
        {QStringLiteral("simulator"), entry.simulator},
        {QStringLiteral("programmed"), entry.programmed},
        {QStringLiteral("recordsWritten"), QJsonArray::fromStringList(entry.recordsWritten)},
    };
    // The configurations themselves stay out of the list: a reader gets the SHA-256 of each, and
    // the key is missing altogether, not null, when the entry holds none.
    if (entry.before)
        object.insert(QStringLiteral("read"), entry.before->sha256);
    if (entry.sent)
        object.insert(QStringLiteral("sent"), entry.sent->sha256);
    return object;
}

// What --help says.
CommandHelp logHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "The logbook of the runs that talked to an exchange (program, obtain, verify, reset, diff\n"
        "--port), newest first:\n"
        "  log [--ship NAME] [--json]      the entries: id, time, ship, operation, outcome\n"
        "  log show ID                     one entry, with what it changed\n"
        "  log diff ID1 ID2                the differences between two entries' configurations\n"
        "  log restore ID OUT.HCF          a stored configuration, byte for byte\n"
        "  log report ID -o SERVICE.pdf    the service report of a run (A4)\n"
        "An entry's configuration is the one sent, or the one read when nothing was sent; --read\n"
        "chooses the one read. What changed is measured against the configuration read earlier in\n"
        "the same run, otherwise against the ship's previous entry. PIN codes print as **** unless\n"
        "--show-pins is given.");
    help.exitStatuses = {{ExitOk, QStringLiteral("done (log diff: the same)")},
                         {ExitFindings, QStringLiteral("log diff: they differ")},
                         {ExitUsage, usageErrorMeaning(true, false)}};
    return help;
}

// Control passes from run, which checks the whole command line and opens the logbook, to one
// method per subcommand. Those methods rely on its checks: the IDs are positive, the argument
// count fits and the logbook is open. The options are members because addArguments registers the
// same objects that the methods later look up in the parser.
class LogCommand final : public FileCommand {
public:
    LogCommand()
        : FileCommand(QStringLiteral("log"), QStringLiteral("The logbook of the runs with an exchange"), logHelp(), {})
    {
    }

    // Only the service report needs fonts.
    Application applicationFor(const QStringList& arguments) const override
    {
        // Looks through all the arguments, not just the first, because options may stand before
        // the subcommand.
        return arguments.contains(QLatin1String("report")) ? Application::Gui : Application::Console;
    }

private:
    // An option has to be registered here before isSet or value can be asked about it; the parser
    // does not know it otherwise.
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(ship_);
        parser.addOption(json_);
        parser.addOption(read_);
        parser.addOption(showPins_);
        parser.addOption(force_);
        parser.addOption(output_);
        logbook_.addTo(parser);
        parser.addPositionalArgument(QStringLiteral("SUBCOMMAND"),
                                     QStringLiteral("show, diff, restore or report; none for the list."),
                                     QStringLiteral("[SUBCOMMAND ARGUMENTS...]"));
    }
    int run(const QCommandLineParser& parser, const QStringList& arguments, CommandIo& io) override;

    int list(const QCommandLineParser& parser, const Logbook& logbook, CommandIo& io) const;
    int show(const QCommandLineParser& parser, const Logbook& logbook, qint64 id, CommandIo& io) const;
    int diff(const QCommandLineParser& parser, const Logbook& logbook, qint64 first, qint64 second,
             CommandIo& io) const;
    int restore(const QCommandLineParser& parser, const Logbook& logbook, qint64 id, const QString& output,
                CommandIo& io) const;
    int report(const QCommandLineParser& parser, const Logbook& logbook, qint64 id, CommandIo& io) const;

    std::optional<LogEntry> findEntry(const Logbook& logbook, qint64 id, CommandIo& io) const;
    // Takes the differences by value, so masking works on a copy and the caller's diff keeps the
    // real PIN codes. Every diff that show and diff print goes through here.
    ConfigurationDiff shown(const QCommandLineParser& parser, ConfigurationDiff diff) const
    {
        return parser.isSet(showPins_) ? diff : maskedPinCodes(std::move(diff));
    }

    const QCommandLineOption ship_{QStringLiteral("ship"), QStringLiteral("The entries of one ship only."),
                                   QStringLiteral("NAME")};
    const QCommandLineOption json_{QStringLiteral("json"), QStringLiteral("Give the entries as JSON.")};
    const QCommandLineOption read_{QStringLiteral("read"),
                                   QStringLiteral("log diff, log restore: the configuration read, not the one sent.")};
    const QCommandLineOption showPins_{QStringLiteral("show-pins"), QStringLiteral("Print PIN codes as stored.")};
    const QCommandLineOption force_{{QStringLiteral("f"), QStringLiteral("force")},
                                    QStringLiteral("log restore: replace OUT if it already exists.")};
    const QCommandLineOption output_{{QStringLiteral("o"), QStringLiteral("output")},
                                     QStringLiteral("log report: the PDF file to write."), QStringLiteral("FILE")};
    const LogbookOption logbook_;
};

// Accepts a whole decimal number above zero: "17" gives 17, while "0", "-3", "12x", an empty text
// and a number too large for qint64 give nothing.
std::optional<qint64> entryId(const QString& text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

// Every check of the command line comes before openLogbook, so a mistyped command ends with a
// usage error without opening a logbook.
int LogCommand::run(const QCommandLineParser& parser, const QStringList& arguments, CommandIo& io)
{
    // value(0) gives an empty string when there are no arguments, which stands for the plain list.
    const QString subcommand = arguments.value(0);
    struct Shape {
        QString word;
        int ids;
        int files;
    };
    // How many IDs and output files follow each word. The file of report is not counted, as it
    // comes with -o and not as an argument.
    static const std::array<Shape, 4> shapes{{{QStringLiteral("show"), 1, 0},
                                              {QStringLiteral("diff"), 2, 0},
                                              {QStringLiteral("restore"), 1, 1},
                                              {QStringLiteral("report"), 1, 0}}};
    // Stays null for the plain list and for an unknown word; the test after the loop tells the two
    // apart.
    const Shape* shape = nullptr;
    for (const Shape& s : shapes) {
        if (s.word == subcommand)
            shape = &s;
    }
    if (!subcommand.isEmpty() && !shape)
        return usageError(io, QStringLiteral("unknown log subcommand '%1'").arg(subcommand));
    std::vector<qint64> ids;
    if (shape) {
        // The count must match exactly: "diff 4 9" has 1 + 2 + 0 = 3 arguments and "restore 4
        // out.hcf" has 1 + 1 + 1 = 3. This is what makes the at() calls further down valid, both
        // on arguments and on ids.
        if (arguments.size() != 1 + shape->ids + shape->files)
            return usageError(io, shape->files ? QStringLiteral("log %1 needs an entry ID and an output file").arg(shape->word)
                                               : QStringLiteral("log %1 needs %2 entry ID%3")
                                                     .arg(shape->word)
                                                     .arg(shape->ids == 1 ? QStringLiteral("one") : QStringLiteral("two"))
                                                     .arg(shape->ids == 1 ? QString() : QStringLiteral("s")));
        // Starts at 1 because argument 0 is the subcommand itself.
        for (int i = 1; i <= shape->ids; ++i) {
            const std::optional<qint64> id = entryId(arguments.at(i));
            if (!id)
                return usageError(io, QStringLiteral("'%1' is no entry ID").arg(arguments.at(i)));
            ids.push_back(*id);
        }
    } else if (arguments.size() > 0) {
        // Reached when the first argument is an empty string: it names no subcommand, yet it is
        // not the bare list either.
        return usageError(io, QStringLiteral("log takes no further arguments"));
    }
    // value is empty both when -o is missing and when it is given an empty name, so one test
    // covers the two.
    if (subcommand == QLatin1String("report") && parser.value(output_).isEmpty())
        return usageError(io, QStringLiteral("log report needs -o FILE"));
    // Index 2 is the output file, after the word and the single ID. Checking it here means that a
    // refused file ends the command before the logbook is opened.
    if (subcommand == QLatin1String("restore") && !checkOutputFile(io, arguments.at(2), parser.isSet(force_)))
        return ExitUsage;

    // Owned here for the rest of the run; the methods below only borrow it by reference.
    const std::unique_ptr<Logbook> logbook = openLogbook(parser, logbook_, io);
    if (!logbook)
        return ExitUsage;
    if (subcommand.isEmpty())
        return list(parser, *logbook, io);
    if (subcommand == QLatin1String("show"))
        return show(parser, *logbook, ids.at(0), io);
    if (subcommand == QLatin1String("diff"))
        return diff(parser, *logbook, ids.at(0), ids.at(1), io);
    if (subcommand == QLatin1String("restore"))
        return restore(parser, *logbook, ids.at(0), arguments.at(2), io);
    // The one subcommand left: unknown words were turned away above.
    return report(parser, *logbook, ids.at(0), io);
}

int LogCommand::list(const QCommandLineParser& parser, const Logbook& logbook, CommandIo& io) const
{
    // Without --ship the filter is nullopt, meaning no restriction, which is different from a
    // filter holding an empty name.
    const std::vector<LogEntry> entries =
        logbook.entries(parser.isSet(ship_) ? std::optional<QString>(parser.value(ship_)) : std::nullopt);
    // No entries is not an error in itself. Only an error text along with an empty result ends the
    // command; otherwise an empty logbook is listed as such with ExitOk.
    if (!logbook.lastError().isEmpty() && entries.empty()) {
        io.err << "keelwise-cli: " << logbook.lastError() << Qt::endl;
        return ExitUsage;
    }
    // With no entries this still prints a valid document, an empty array, whereas the text form
    // below prints nothing at all.
    if (parser.isSet(json_)) {
        QJsonArray array;
        for (const LogEntry& entry : entries)
            array.append(entryJson(entry));
        io.out << QJsonDocument(array).toJson(QJsonDocument::Indented);
        io.out.flush();
        return ExitOk;
    }
    // Used for both the width and the cell, so that a dash for a nameless ship is measured as it
    // is printed.
    const auto shipShown = [](const LogEntry& entry) {
        return entry.ship.isEmpty() ? QStringLiteral("-") : entry.ship;
    };
    // Starts at the length of the heading SHIP and grows to the longest name: names of 3 and 11
    // characters give a column of 11.
    qsizetype shipWidth = 4;
    for (const LogEntry& entry : entries)
        shipWidth = std::max(shipWidth, shipShown(entry).size());
    if (!entries.empty()) {
        // A positive field width aligns right and a negative one left. The widths must match those
        // of the rows below; 19 is the length of a time as localTime writes it. OUTCOME comes last
        // and needs no padding.
        io.out << QStringLiteral("%1  %2  %3  %4  %5")
                      .arg(QStringLiteral("ID"), 5)
                      .arg(QStringLiteral("TIME"), -19)
                      .arg(QStringLiteral("SHIP"), -int(shipWidth))
                      .arg(QStringLiteral("OPERATION"), -13)
                      .arg(QStringLiteral("OUTCOME"))
               << '\n';
    }
    for (const LogEntry& entry : entries) {
        io.out << QStringLiteral("%1  %2  %3  %4  %5")
                      .arg(entry.id, 5)
                      .arg(localTime(entry.time), -19)
                      .arg(shipShown(entry), -int(shipWidth))
                      .arg(logOperationWord(entry.operation), -13)
                      .arg(logOutcomeWord(entry.outcome))
               << '\n';
    }
    io.out.flush();
    return ExitOk;
}

// Prints the reason itself, so callers just return ExitUsage. An empty lastError means that the
// lookup worked and the ID does not exist; otherwise the logbook's own reason is shown.
std::optional<LogEntry> LogCommand::findEntry(const Logbook& logbook, qint64 id, CommandIo& io) const
{
    std::optional<LogEntry> entry = logbook.entry(id);
    if (!entry) {
        const QString why = logbook.lastError();
        io.err << "keelwise-cli: " << (why.isEmpty() ? QStringLiteral("%1: no entry %2").arg(logbook.location().displayName()).arg(id) : why)
               << Qt::endl;
    }
    return entry;
}

int LogCommand::show(const QCommandLineParser& parser, const Logbook& logbook, qint64 id, CommandIo& io) const
{
    const std::optional<LogEntry> entry = findEntry(logbook, id, io);
    if (!entry)
        return ExitUsage;
    // Leaves out a label whose value is empty, so the output shows just what the entry recorded.
    // Outcome and Technician always appear, since their patterns contain fixed words.
    const auto line = [&io](const QString& label, const QString& value) {
        if (!value.isEmpty())
            io.out << label << ": " << value << '\n';
    };
    io.out << "Entry " << entry->id << '\n';
    line(QStringLiteral("Time"), localTime(entry->time));
    line(QStringLiteral("Ship"), entry->ship);
    line(QStringLiteral("Operation"), logOperationWord(entry->operation));
    line(QStringLiteral("Outcome"), QStringLiteral("%1 (exit %2)").arg(logOutcomeWord(entry->outcome)).arg(entry->exitStatus));
    line(QStringLiteral("Message"), entry->message);
    line(QStringLiteral("Port"), entryPortShown(*entry));
    line(QStringLiteral("Exchange version"), entry->exchangeVersion);
    line(QStringLiteral("Verify"), entry->verify);
    line(QStringLiteral("Technician"), QStringLiteral("%1 on %2").arg(entry->user, entry->host));
    line(QStringLiteral("Program version"), entry->programVersion);
    if (entry->before)
        line(QStringLiteral("Read"), entry->before->sha256);
    if (entry->sent)
        line(QStringLiteral("Sent"), entry->sent->sha256);
    line(QStringLiteral("Records written"), entry->recordsWritten.join(QStringLiteral(", ")));

    // Worked out after the entry's own lines are printed, so these still reach the user when the
    // comparison fails. The flush puts them out ahead of the message on stderr, and the exit
    // status is then ExitUsage.
    const EntryChanges changes = entryChanges(logbook, *entry);
    if (!changes.failure.isEmpty()) {
        io.out.flush();
        io.err << "keelwise-cli: " << changes.failure << Qt::endl;
        return ExitUsage;
    }
    // The first two cases have an earlier configuration to compare with and print a diff; the
    // other two have none, and basisText alone says why.
    switch (changes.basis) {
    case EntryChanges::Basis::ReadInRun:
    case EntryChanges::Basis::PreviousEntry:
        io.out << "Changes " << changes.basisText() << ":\n";
        // Asked of the unmasked differences, so masking cannot turn a change into "none".
        if (changes.diff.same())
            io.out << "  none\n";
        for (const QString& text : diffLines(shown(parser, changes.diff), QStringLiteral("before"), QStringLiteral("after")))
            io.out << "  " << text << '\n';
        break;
    case EntryChanges::Basis::NoEarlierEntry:
    case EntryChanges::Basis::NothingStored:
        io.out << changes.basisText() << '\n';
        break;
    }
    io.out.flush();
    return ExitOk;
}

// Loads both configurations before comparing and stops at the first entry that is missing, holds
// no configuration or does not decode, naming it by its ID. The order matters: the first ID is
// side A and the second side B.
int LogCommand::diff(const QCommandLineParser& parser, const Logbook& logbook, qint64 first, qint64 second,
                     CommandIo& io) const
{
    std::array<std::optional<Configuration>, 2> configs;
    const std::array<qint64, 2> ids{first, second};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::optional<LogEntry> entry = findEntry(logbook, ids[i], io);
        if (!entry)
            return ExitUsage;
        // With --read the entry must hold a configuration read; there is no falling back to the
        // one sent, hence the two wordings of the message below.
        const std::optional<StoredConfiguration>& stored = entryConfiguration(*entry, parser.isSet(read_));
        if (!stored) {
            io.err << "keelwise-cli: entry " << ids[i] << " holds no "
                   << (parser.isSet(read_) ? "configuration read" : "configuration") << Qt::endl;
            return ExitUsage;
        }
        QString failure;
        configs[i] = decodeStoredConfiguration(*stored, failure);
        if (!configs[i]) {
            io.err << "keelwise-cli: entry " << ids[i] << ": " << failure << Qt::endl;
            return ExitUsage;
        }
    }
    // Both optionals are filled here, since each failure in the loop has already returned.
    const ConfigurationDiff found = compareConfigurations(*configs[0], *configs[1]);
    const QString nameA = QStringLiteral("entry %1").arg(first);
    const QString nameB = QStringLiteral("entry %1").arg(second);
    if (parser.isSet(json_))
        io.out << QJsonDocument(diffToJson(shown(parser, found), nameA, nameB)).toJson(QJsonDocument::Indented);
    else
        for (const QString& text : diffLines(shown(parser, found), nameA, nameB))
            io.out << text << '\n';
    io.out.flush();
    // The status comes from the unmasked result, so --show-pins changes what is printed but not
    // the status. Scripts can tell ExitFindings, a real difference, from ExitUsage, a comparison
    // that could not be made.
    return found.same() ? ExitOk : ExitFindings;
}

// Writes the stored bytes without decoding them, unlike diff. That keeps the file identical to
// what was stored, and decoding problems play no part here.
int LogCommand::restore(const QCommandLineParser& parser, const Logbook& logbook, qint64 id, const QString& output,
                        CommandIo& io) const
{
    const std::optional<LogEntry> entry = findEntry(logbook, id, io);
    if (!entry)
        return ExitUsage;
    const std::optional<StoredConfiguration>& stored = entryConfiguration(*entry, parser.isSet(read_));
    if (!stored) {
        io.err << "keelwise-cli: entry " << id << " holds no "
               << (parser.isSet(read_) ? "configuration read" : "configuration") << Qt::endl;
        return ExitUsage;
    }
    // Whether an existing file may be replaced was settled in run by checkOutputFile and --force;
    // this call has no such check of its own to pass on.
    const SaveResult saved = saveFileSafely(output, stored->bytes);
    if (!saved.ok()) {
        io.err << "keelwise-cli: " << output << ": " << saved.reason << Qt::endl;
        return ExitUsage;
    }
    return ExitOk;
}

// Gathers the whole content first and prints second, so an entry that cannot be reported fails
// before the output file is touched.
int LogCommand::report(const QCommandLineParser& parser, const Logbook& logbook, qint64 id, CommandIo& io) const
{
    const std::optional<LogEntry> entry = findEntry(logbook, id, io);
    if (!entry)
        return ExitUsage;
    QString failure;
    // The PIN choice is handed over here because the report does its own rendering and does not
    // pass through shown.
    const std::optional<ServiceReportContent> content =
        serviceReportContent(logbook, *entry, parser.isSet(showPins_), failure);
    if (!content) {
        io.err << "keelwise-cli: entry " << id << ": " << failure << Qt::endl;
        return ExitUsage;
    }
    const QString output = parser.value(output_);
    const PrintResult printed = printServiceReportToPdf(*content, output);
    if (!printed.ok()) {
        printMessage(io, printed.message, output);
        return ExitUsage;
    }
    return ExitOk;
}

}  // namespace

// LogCommand is local to this source, so other code gets it through this function and knows it
// only as a Command.
std::unique_ptr<Command> makeLogCommand()
{
    return std::make_unique<LogCommand>();
}

}  // namespace keelwise::cli
