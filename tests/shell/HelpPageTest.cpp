// The help's command-line page against the programs themselves: every
// command keelwise-cli lists is shown there, and so are the desktop
// program's own options.
#include "file/ProgramFolder.h"
#include "link/DemoDevice.h"
#include "shell/HelpWindow.h"
#include "support/Screenshots.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The command words of "keelwise-cli --help", from its "Commands:" list.
QStringList cliCommands()
{
    // Runs the tool the build names in KEELWISE_CLI. If it does not finish in 30 seconds the
    // failure is recorded, but the function still returns whatever it could parse, possibly
    // nothing.
    QProcess cli;
    cli.start(QStringLiteral(KEELWISE_CLI), {QStringLiteral("--help")});
    EXPECT_TRUE(cli.waitForFinished(30000));
    const QString usage = QString::fromLocal8Bit(cli.readAllStandardOutput());
    // The first section keeps what follows the "Commands:" heading, the second cuts that at the
    // first blank line, so text after the list is not taken for commands.
    const QString list = usage.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    QStringList commands;
    // Exactly two spaces and then a word: "  program  ..." yields "program", while a continuation
    // line indented further does not match.
    static const QRegularExpression line(QStringLiteral("^  (\\S+)\\s"), QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(list); match.hasNext();)
        commands << match.next().captured(1);
    return commands;
}

}  // namespace

TEST(HelpPage, ShowsEveryCommandOfTheCommandLineTool)
{
    keelwise::HelpWindow help(keelwise::programFolder());
    ASSERT_TRUE(help.hasHelpText());
    const QString page = help.browser()->toPlainText();

    const QStringList commands = cliCommands();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_TRUE(commands.contains(QStringLiteral("program"))) << commands.join(QLatin1Char(' ')).toStdString();
    for (const QString& command : commands) {
        // The command must end at white space or at the end of a line, so a longer word that
        // merely begins with it does not count as its example.
        const QRegularExpression example(QStringLiteral("keelwise-cli %1(\\s|$)").arg(command),
                                         QRegularExpression::MultilineOption);
        EXPECT_TRUE(page.contains(example)) << command.toStdString();
    }
    // cliCommands() gives command words only, so the options and the desktop program's own
    // switches are written out here.
    for (const char* usage : {"keelwise-cli program --backup", "--section", "--no-verify",
                              "--com N", "--retries N", "keelwise --help", "keelwise --version"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(usage))) << usage;

    help.show();
    help.browser()->scrollToAnchor(QStringLiteral("cli"));
    keelwise::widgettest::saveScreenshot(help, QStringLiteral("help-command-line"));
}

TEST(HelpPage, ExplainsTheDemoExchange)
{
    keelwise::HelpWindow help(keelwise::programFolder());
    ASSERT_TRUE(help.hasHelpText());
    const QString page = help.browser()->toPlainText();
    // Named as the options window and the status bar name it.
    EXPECT_GE(page.count(keelwise::demoExchangeCaption()), 2);
    EXPECT_TRUE(page.contains(QStringLiteral("Demo exchange: practice without hardware")));
    EXPECT_TRUE(page.contains(QStringLiteral("helmcentral-sim")));

    // Scrolled to its section so that the picture shows the text checked above.
    help.show();
    help.browser()->scrollToAnchor(QStringLiteral("demo"));
    keelwise::widgettest::saveScreenshot(help, QStringLiteral("help-demo-exchange"));
}
