// keelwise-cli new: a new configuration, built as the desktop's New command
// builds it, saved to a file.
#include "CliSupport.h"
#include "CommandList.h"
#include "FileCommand.h"

#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"

namespace keelwise::cli {
namespace {

// What --help says.
CommandHelp newHelp()
{
    CommandHelp help;
    help.description = QStringLiteral(
        "Builds a new configuration from the shipped template for the numbering and saves it.");
    return help;
}

// The options are checked before the files are counted.
class NewCommand final : public FileCommand {
public:
    // The empty FileCount keeps its count of -1, so execute() passes on any number of names and
    // run() counts them after checking the options. A wrong --size is therefore reported even when
    // OUTPUT is missing too.
    NewCommand()
        : FileCommand(QStringLiteral("new"), QStringLiteral("Create a new configuration file"),
                      newHelp(), {})
    {
    }

private:
    void addArguments(QCommandLineParser& parser) const override
    {
        parser.addOptions({size_, digits_, force_});
        parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The configuration file to write."));
    }
    int run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io) override;

    // The last argument is what value() returns when the option is absent, so run() needs no isSet
    // test. A default must itself be one of the values run() accepts.
    const QCommandLineOption size_{{QStringLiteral("s"), QStringLiteral("size")},
                                   QStringLiteral("Number of extensions: 8, 16, 24 or 32 (default 32)."),
                                   QStringLiteral("extensions"),
                                   QStringLiteral("32")};
    const QCommandLineOption digits_{{QStringLiteral("d"), QStringLiteral("digits")},
                                     QStringLiteral("Extension numbering: 2 or 3 digits (default 3)."),
                                     QStringLiteral("digits"),
                                     QStringLiteral("3")};
    const QCommandLineOption force_{{QStringLiteral("f"), QStringLiteral("force")},
                                    QStringLiteral("Replace OUTPUT if it already exists.")};
};

int NewCommand::run(const QCommandLineParser& parser, const QStringList& files, CommandIo& io)
{
    const QStringList sizes = {QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")};
    // The position in the list gives the count, so the order of sizes matters: "8" gives 1, "16"
    // gives 2, "32" gives 4. Any other text has index -1, which becomes 0 and is refused. The
    // comparison is by text, so "08" is refused as well.
    const int slotCount = int(sizes.indexOf(parser.value(size_))) + 1;
    if (slotCount < 1)
        return usageError(io, QStringLiteral("--size must be 8, 16, 24 or 32, not '%1'").arg(parser.value(size_)));
    const QString digitsValue = parser.value(digits_);
    if (digitsValue != QLatin1String("2") && digitsValue != QLatin1String("3"))
        return usageError(io, QStringLiteral("--digits must be 2 or 3, not '%1'").arg(digitsValue));
    if (files.size() != 1)
        return usageError(io, QStringLiteral("new takes exactly one OUTPUT file"));
    const QString output = files.first();
    // Comes before the configuration is built, so an unusable OUTPUT is reported without that
    // work.
    if (!checkOutputFile(io, output, parser.isSet(force_)))
        return ExitUsage;

    Configuration config;
    // The builder takes it along with config, but only config is saved to OUTPUT.
    ProgramSettings settings;
    // An index, not the number of digits: "2" gives 0 and "3" gives 1. Other values were refused
    // above, so the second branch can only mean 3.
    const int extDigits = digitsValue == QLatin1String("2") ? 0 : 1;
    const FileResult result = buildNewConfiguration(config, settings, slotCount, extDigits, programFolder());
    if (!result.ok()) {
        // The path is chosen with the same extDigits as the build, so the message goes with the
        // template for the requested numbering.
        printMessage(io, result.message, templatePath(extDigits));
        return ExitUsage;
    }
    return saveConfiguration(io, config, output) ? ExitOk : ExitUsage;
}

}  // namespace

std::unique_ptr<Command> makeNewCommand()
{
    return std::make_unique<NewCommand>();
}

}  // namespace keelwise::cli
