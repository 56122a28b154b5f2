// keelwise-cli print: the A4 report of a configuration file, on a printer or
// as a PDF file.
#include "CliSupport.h"
#include "CommandRegistry.h"

#include "print/PdfReport.h"
#include "print/PrintRun.h"
#ifdef KEELWISE_HAS_PRINTER_OUTPUT
#include "print/printer/PrinterReport.h"
#endif

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace keelwise::cli {
namespace {

// The section words, in report order.
struct SectionWord {
    const char* word;
    bool PrintSections::*chosen;
};
constexpr SectionWord SectionWords[] = {
    {"summary", &PrintSections::Summary},
    {"extensions", &PrintSections::Extensions},
    {"ties", &PrintSections::TieLines},
    {"pas", &PrintSections::PublicAddress},
    {"pins", &PrintSections::Pins},
};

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
    sections = PrintSections{false, false, false, false, false};
    bool any = false;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString word = part.trimmed().toLower();
        if (word.isEmpty())
            continue;
        const auto match = std::find_if(std::begin(SectionWords), std::end(SectionWords),
                                        [&word](const SectionWord& s) { return word == QLatin1String(s.word); });
        if (match == std::end(SectionWords)) {
            bad = part.trimmed();
            return false;
        }
        sections.*(match->chosen) = true;
        any = true;
    }
    return any;
}

// Shows the progress line on a terminal; a redirected stderr stays clean.
class TerminalProgress : public PrintProgress {
public:
    TerminalProgress() : terminal_(isatty(fileno(stderr)) != 0) {}

    // Ends the progress line before anything else is printed.
    void finish()
    {
        if (terminal_ && shown_)
            err() << Qt::endl;
        shown_ = false;
    }

    void pageStarted(const QString& labPageText) override
    {
        if (!terminal_)
            return;
        err() << '\r' << labPageText.leftJustified(24) << Qt::flush;
        shown_ = true;
    }
    void processPendingInput() override { QCoreApplication::processEvents(); }

private:
    bool terminal_;
    bool shown_ = false;
};

int runPrint(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the A4 report of a configuration file on a printer, or writes it as a PDF file."));
    const QCommandLineOption sectionsOption(
        QStringLiteral("sections"),
        QStringLiteral("The sections to print, comma-separated, from %1 (default: all).").arg(sectionWordList()),
        QStringLiteral("LIST"));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("Write the report to this PDF file."),
                                          QStringLiteral("REPORT.pdf"));
    const QCommandLineOption printerOption(
        QStringLiteral("printer"), QStringLiteral("Print on this printer instead of the default one."),
        QStringLiteral("NAME"));
    parser.addOption(sectionsOption);
    parser.addOption(outputOption);
    parser.addOption(printerOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file to print."));
    if (!parseArguments(parser, arguments))
        return ExitUsage;
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("print takes exactly one FILE"));
    if (parser.isSet(outputOption) && parser.isSet(printerOption))
        return usageError(QStringLiteral("-o and --printer exclude each other"));
    if (parser.isSet(outputOption) && parser.value(outputOption).isEmpty())
        return usageError(QStringLiteral("-o needs a file name"));

    const QString file = parser.positionalArguments().constFirst();
    if (parser.isSet(outputOption)) {
        // A slip of the keyboard must not put a PDF over the configuration.
        const QFileInfo input(file);
        const QFileInfo output(parser.value(outputOption));
        if (input.exists() && output.exists() && input.canonicalFilePath() == output.canonicalFilePath())
            return usageError(QStringLiteral("the report would overwrite the configuration file itself"));
    }

    PrintSections sections;
    if (parser.isSet(sectionsOption)) {
        QString bad;
        if (!parseSections(parser.value(sectionsOption), sections, bad)) {
            return usageError(bad.isEmpty() ? QStringLiteral("no section chosen; choose from %1").arg(sectionWordList())
                                            : QStringLiteral("unknown section '%1'; choose from %2")
                                                  .arg(bad, sectionWordList()));
        }
    }

    const std::optional<Configuration> config = loadConfiguration(file);
    if (!config)
        return ExitUsage;

    TerminalProgress progress;
    PrintResult result;
    QString destination;
    if (parser.isSet(outputOption)) {
        destination = parser.value(outputOption);
        result = printReportToPdf(*config, sections, destination, &progress);
    } else {
#ifdef KEELWISE_HAS_PRINTER_OUTPUT
        destination = parser.isSet(printerOption) ? parser.value(printerOption) : QStringLiteral("the default printer");
        result = printReportOnPrinter(*config, sections, parser.value(printerOption), &progress);
#else
        return usageError(QStringLiteral("this build cannot reach printers; write a PDF file with -o"));
#endif
    }
    progress.finish();
    if (!result.ok()) {
        printMessage(result.message);
        return ExitUsage;
    }
    out() << result.pages << (result.pages == 1 ? " page" : " pages") << " printed to " << destination << Qt::endl;
    return ExitOk;
}

const RegisterCommand registration(QStringLiteral("print"), QStringLiteral("Print the report of a configuration file"),
                                   runPrint, Application::Gui);

}  // namespace
}  // namespace keelwise::cli
