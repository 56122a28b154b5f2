/*
 * Runs commands inside the test process and checks their exit status and both output streams,
 * against fixed text or against a run of the separate program with the same arguments.
 * Configurations are first written to a temporary folder, since the commands take file paths. The
 * progress line is tested apart from the commands: it writes into a string, so that carriage
 * returns and padding blanks can be compared exactly.
 */
#include "CommandList.h"
#include "ProgressLine.h"
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/InProcessCli.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using fixtures::runCli;
using fixtures::runCommand;

namespace {

class InProcessCommandTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString writeConfiguration(const QString& name, const Configuration& config)
    {
        const QString file = path(name);
        EXPECT_TRUE(WriteConfigurationFile(config, file).ok());
        return file;
    }
    QTemporaryDir dir;
};

// --help used to end the whole program from inside the parser; it now
// returns, so a command can run inside another program.
TEST_F(InProcessCommandTest, HelpOfEveryCommandReturnsInsteadOfEndingTheProgram)
{
    // The loop takes the commands from the program's own list, so a new command is covered without
    // a change here. Its name must appear in its usage line.
    for (const std::unique_ptr<cli::Command>& command : cli::allCommands()) {
        const fixtures::InProcessRun run = runCommand({command->name(), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, cli::ExitOk) << command->name().toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: keelwise-cli ") + command->name() + u" [options]"_s))
            << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST_F(InProcessCommandTest, UsageErrorsGoToTheErrorStream)
{
    // The file x.hcf is never created, yet the message speaks only of the option: the arguments
    // are judged first.
    const fixtures::InProcessRun run =
        runCommand({QStringLiteral("show"), QStringLiteral("--bogus"), path(u"x.hcf"_s)});
    EXPECT_EQ(run.exitCode, cli::ExitUsage);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, QStringLiteral("keelwise-cli: Unknown option 'bogus'.\n(see --help)\n"));
}

// The program and the in-process command write the same bytes.
TEST_F(InProcessCommandTest, ShowWritesWhatTheProgramWrites)
{
    Configuration config = fixtures::newConfiguration(2, 0);
    config.Extensions[4].Name.setText(QStringLiteral("Engine room"));
    const QString file = writeConfiguration(QStringLiteral("show.hcf"), config);
    for (const QStringList& arguments : {QStringList{QStringLiteral("show"), file},
                                         QStringList{QStringLiteral("show"), QStringLiteral("--json"), file}}) {
        const fixtures::InProcessRun inside = runCommand(arguments);
        const fixtures::CliRun outside = runCli(arguments);
        EXPECT_EQ(inside.exitCode, cli::ExitOk);
        EXPECT_EQ(inside.exitCode, outside.exitCode);
        EXPECT_EQ(inside.out, outside.out);
        EXPECT_EQ(inside.err, outside.err);
        // Comparing the two runs would also succeed if both left the name out, so the content is
        // checked as well.
        EXPECT_TRUE(inside.out.contains(QStringLiteral("Engine room")));
    }
}

TEST_F(InProcessCommandTest, ProgramIsRefusedBeforeAnyPortWhenTheCheckFindsErrors)
{
    Configuration config = fixtures::newConfiguration();
    config.Extensions[2].ExtNo = config.Extensions[1].ExtNo;
    const QString file = writeConfiguration(QStringLiteral("dup.hcf"), config);
    // The port path does not exist, so trying to open it would give a different error. The
    // findings status and the single error line show that the check comes first.
    const fixtures::InProcessRun run = runCommand(
        {QStringLiteral("program"), QStringLiteral("--port"), path(QStringLiteral("no-such-port")), file});
    EXPECT_EQ(run.exitCode, cli::ExitFindings);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Start of Error Checking"))) << run.out.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("keelwise-cli: ") + file + u": the check found errors; nothing was sent\n"_s);
}

// The expected text is everything written from the first show to the end of the line, control
// characters included.
struct ProgressCase {
    const char* name;
    bool terminal;
    int minimumWidth;
    const char* expected;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct. It makes failure messages show the case name instead of raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgressLineTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLineTest, RedrawsInPlaceOnlyOnATerminal)
{
    const ProgressCase c = GetParam();
    QString text;
    {
        QTextStream stream(&text);
        // Declared after the stream, the line is destroyed before it and can still write. The text
        // is compared once both are gone.
        cli::ProgressLine line(stream, c.terminal, c.minimumWidth);
        line.show(QStringLiteral("Sending 10%"));
        line.show(QStringLiteral("Send 5%"));
        line.endWith(QStringLiteral("Sending done"));
        line.end();  // already ended: nothing more
    }
    EXPECT_EQ(text, QString::fromLatin1(c.expected));
}

// "Sending 10%" has 11 characters and "Send 5%" has 7, so the second gets 4 blanks to cover the
// rest of the first. With a minimum width of 14 the three texts get 3, 7 and 2 blanks. Without a
// terminal nothing is written at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLineTest,
    ::testing::Values(ProgressCase{"NotATerminal", false, 0, ""},
                      ProgressCase{"Terminal", true, 0, "\rSending 10%\rSend 5%    \rSending done\n"},
                      ProgressCase{"TerminalMinimumWidth", true, 14,
                                   "\rSending 10%   \rSend 5%       \rSending done  \n"}),
    [](const ::testing::TestParamInfo<ProgressCase>& caseInfo) { return std::string(caseInfo.param.name); });

// No end call is made here: the destructor alone must supply the line feed, so that later output
// does not continue on the progress line.
TEST(ProgressLine, EndsAnOpenLineWhenDestroyed)
{
    QString text;
    {
        QTextStream stream(&text);
        cli::ProgressLine line(stream, true);
        line.show(QStringLiteral("Page 1"));
    }
    EXPECT_EQ(text, QStringLiteral("\rPage 1\n"));
}

}  // namespace
