// keelwise-cli print: the A4 report of a configuration file, on a printer or
// as a PDF file.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"
#include "ProgressLine.h"

#include "print/PdfReport.h"
#include "print/PrintRun.h"
#include "print/printer/PrinterReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace keelwise::cli {
namespace {

// The section words, in report order.
struct SectionWord {
    const char* word;
    // A pointer to the flag that the word turns on. It lets the parser set the right member
    // through the table, without a branch for each section.
    bool PrintSections::*chosen;
};
// The parser, the help text and the error messages all read this table, so a word added here is
// known to the three of them. A new flag in PrintSections also needs its place in the list of
// false values in parseSections.
constexpr SectionWord SectionWords[] = {
    {"summary", &PrintSections::Summary},
    {"extensions", &PrintSections::Extensions},
    {"ties", &PrintSections::TieLines},
    {"pas", &PrintSections::PublicAddress},
    {"pins", &PrintSections::Pins},
};

// Gives "summary,extensions,ties,pas,pins", which is itself a valid value for --sections.
QString sectionWordList()
{
    QStringList words;
    for (const SectionWord& section : SectionWords)
        words << QLatin1String(section.word);
    return words.join(QLatin1Char(','));
}

// Parses "ties,pas"; false with the offending word in `bad`.
bool parseSections(const QString& list, PrintSections& sections, QString& bad)
{
    // All flags are cleared first, so that only the named sections are printed. On a false return
    // the flags may be partly set and must not be used.
    sections = PrintSections{false, false, false, false, false};
    bool any = false;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString word = part.trimmed().toLower();
        // Empty parts are skipped, so "ties,,pas," means the same as "ties,pas".
        if (word.isEmpty())
            continue;
        const auto match = std::find_if(std::begin(SectionWords), std::end(SectionWords),
                                        [&word](const SectionWord& s) { return word == QLatin1String(s.word); });
        if (match == std::end(SectionWords)) {
            // The word is reported as it was typed, apart from outer blanks: " Foo" is looked up
            // as "foo" but named "Foo" in the message.
            bad = part.trimmed();
            return false;
        }
        sections.*(match->chosen) = true;
        any = true;
    }
    // False here leaves `bad` as the caller passed it. The caller starts with an empty one and so
    // can tell a list without any word, such as ",", from an unknown word.
    return any;
}

// What --help says.
CommandHelp printHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Prints the A4 report of a configuration file on a printer, or writes it as a "
        "PDF file.");
    return help;
}

// The page being printed, on the progress line.
class TerminalProgress : public PrintProgress {
public:
    // The line starts with a width of 24, so even the first text is padded to that many
    // characters. It goes to stderr and stays silent when that is no terminal.
    explicit TerminalProgress(CommandIo& io) : line_(io.err, io.errIsTerminal, 24) {}

    // Ends the progress line before anything else is printed.
    void finish() { line_.end(); }

    void pageStarted(const QString& labPageText) override { line_.show(labPageText); }
    // Lets Qt handle its waiting events whenever the print code calls this in the middle of a run.
    void processPendingInput() override { QCoreApplication::processEvents(); }

private:
    ProgressLine line_;
};

class PrintCommand final : public FileCommand {
public:
    PrintCommand()
        : FileCommand(QStringLiteral("print"), QStringLiteral("Print the report of a configuration file"),
                      printHelp(), {1, QStringLiteral("print takes exactly one FILE")}, Application::Gui)
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOption(sections_);
        parser.addOption(output_);
        parser.addOption(printer_);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file to print."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    // The word list is put in when the command is constructed, so the help follows the table.
    const QCommandLineOption sections_{
        QStringLiteral("sections"),
        QStringLiteral("The sections to print, comma-separated, from %1 (default: all).").arg(sectionWordList()),
        QStringLiteral("LIST")};
    const QCommandLineOption output_{{QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("Write the report to this PDF file."),
                                          QStringLiteral("REPORT.pdf")};
    const QCommandLineOption printer_{QStringLiteral("printer"),
                                           QStringLiteral("Print on this printer instead of the default one."),
                                           QStringLiteral("NAME")};
};

int PrintCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    // The usage checks come before the file is loaded, so a contradictory command line is refused
    // without reading or printing anything.
    if (parser.isSet(output_) && parser.isSet(printer_))
        return usageError(io, QStringLiteral("-o and --printer exclude each other"));
    // An option given with an empty value still counts as set, as in -o "", and would otherwise go
    // on as a PDF without a name.
    if (parser.isSet(output_) && parser.value(output_).isEmpty())
        return usageError(io, QStringLiteral("-o needs a file name"));

    // first() needs a list that is not empty; the constructor asks for exactly one FILE.
    const QString file = files.first();
    if (parser.isSet(output_)) {
        // A slip of the keyboard must not put a PDF over the configuration.
        const QFileInfo input(file);
        const QFileInfo output(parser.value(output_));
        // Canonical paths resolve links and relative parts, so "a.HCF" and "./a.HCF" compare
        // equal. Qt returns an empty path for a file that does not exist, and two of those would
        // compare equal as well, hence the two exists() tests.
        if (input.exists() && output.exists() && input.canonicalFilePath() == output.canonicalFilePath())
            return usageError(io, QStringLiteral("the report would overwrite the configuration file itself"));
    }

    // Without --sections the defaults of PrintSections stand.
    PrintSections sections;
    if (parser.isSet(sections_)) {
        QString bad;
        if (!parseSections(parser.value(sections_), sections, bad)) {
            return usageError(io, bad.isEmpty() ? QStringLiteral("no section chosen; choose from %1").arg(sectionWordList())
                                            : QStringLiteral("unknown section '%1'; choose from %2")
                                                  .arg(bad, sectionWordList()));
        }
    }

    const std::optional<Configuration> config = loadConfiguration(io, file);
    if (!config)
        return ExitUsage;

    TerminalProgress progress(io);
    PrintResult result;
    QString destination;
    if (parser.isSet(output_)) {
        destination = parser.value(output_);
        result = printReportToPdf(*config, sections, destination, &progress);
    } else {
        destination = parser.isSet(printer_) ? parser.value(printer_) : QStringLiteral("the default printer");
        // With no --printer the value is empty, which stands for the default printer;
        // `destination` then only holds the wording for the last message.
        result = printReportOnPrinter(*config, sections, parser.value(printer_), &progress);
    }
    // This has to come before either message below, or the text would continue on the progress
    // line. The destructor ends the line too, but only after the messages are out.
    progress.finish();
    if (!result.ok()) {
        printMessage(io, result.message);
        return ExitUsage;
    }
    // The page count comes from the print run, giving "1 page printed to ..." or "3 pages printed
    // to ...".
    io.out << result.pages << (result.pages == 1 ? " page" : " pages") << " printed to " << destination << Qt::endl;
    return ExitOk;
}

}  // namespace

std::unique_ptr<Command> makePrintCommand()
{
    return std::make_unique<PrintCommand>();
}

}  // namespace keelwise::cli
