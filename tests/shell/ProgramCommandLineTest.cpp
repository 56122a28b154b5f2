// The keelwise program itself, run as a user runs it: --help and --version
// are answered without a display, a missing display gets a short message
// instead of Qt's abort, and the switch words and a file still start it.
#include "file/ConfigFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Outcome of one run. The -1 stays in place with both texts empty when the process is stopped for
// not ending, so a later check for exit code 0, 1 or 2 fails as well.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class ProgramCommandLineTest : public ::testing::Test {
protected:
    // An environment with no display and nothing of the caller's; settings
    // and runtime files go to the test's folder.
    QProcessEnvironment bareEnvironment() const
    {
        // Built up from an empty environment rather than from the system's, so DISPLAY,
        // WAYLAND_DISPLAY or QT_QPA_PLATFORM of the session that runs the tests cannot reach the
        // program. PATH is absent too; a test that needs it adds it.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        // Wayland clients look for the compositor's socket in this folder, and the temporary
        // folder holds none.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        return environment;
    }

    // Starts the program, waits for its end and collects what it wrote. Problems are recorded with
    // the non-fatal macros because ASSERT_* cannot be used in a function that returns a value, so
    // the caller goes on with the result it gets.
    ProgramRun run(const QStringList& arguments, const QProcessEnvironment& environment,
                   const QString& program = QStringLiteral(KEELWISE_DESKTOP_PROGRAM), int timeoutMs = 30000) const
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        // Relative file arguments are therefore looked up in the test's folder.
        process.setWorkingDirectory(home.path());
        process.start(program, arguments);
        ProgramRun result;
        // False both when the time has run out and when the program could not be started. The kill
        // and the short second wait end the child before the QProcess is destroyed.
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(3000);
            ADD_FAILURE() << "keelwise " << arguments.join(QLatin1Char(' ')).toStdString() << " did not end";
            return result;
        }
        // An abort, such as Qt's when it finds no platform, counts as CrashExit and is caught here
        // even if a test would not look at the exit code. The streamed text is read only on
        // failure; result.err is then empty because that read has drained the channel.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().toStdString();
        result.exitCode = process.exitCode();
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // Offscreen, with the start-up probe: "frmNew shown" when the New
    // dialog came up, and the program ends after its start-up.
    QProcessEnvironment probingEnvironment() const
    {
        // The platform is left unset here. The callers supply it, either as QT_QPA_PLATFORM or
        // with Qt's option, since that is what they compare.
        QProcessEnvironment environment = bareEnvironment();
        environment.insert(QStringLiteral("KEELWISE_STARTUP_PROBE"), QStringLiteral("1"));
        return environment;
    }

    // A new folder for each test, because a fixture is built anew for each one, and removed with
    // it. Runs within one test share it, settings included.
    QTemporaryDir home;
};

TEST_F(ProgramCommandLineTest, HelpAndVersionNeedNoDisplayAndEndAtOnce)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        // With no platform to be had, exit code 0 and an empty error text mean the answer came
        // without a window system.
        const ProgramRun help = run({QString::fromLatin1(option)}, bareEnvironment());
        EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: keelwise [options] [ANDFORMAT] [FAXGAIN] [FILE]\n")))
            << help.out.toStdString();
        // The trailing spaces matter: the usage line has "[ANDFORMAT]" and "[FILE]", where a
        // bracket follows the word, so only the rows that describe the words can match.
        for (const char* line : {"-h, --help", "-v, --version", "ANDFORMAT ", "FAXGAIN ", "FILE ", "keelwise-cli"})
            EXPECT_TRUE(help.out.contains(QString::fromLatin1(line))) << line;
        EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    }
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        // The switch word comes first to show that the option is answered wherever it stands.
        const ProgramRun version = run({QStringLiteral("faxgain"), QString::fromLatin1(option)}, bareEnvironment());
        EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
        // The version is joined in by the preprocessor, so the expected text follows the build,
        // and equality rules out further output.
        EXPECT_EQ(version.out, QStringLiteral("keelwise " KEELWISE_VERSION "\n"));
        EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
    }
}

TEST_F(ProgramCommandLineTest, WithoutADisplayItSaysSoAndPointsToTheCommandLineTool)
{
    // No platform asked for, or one that needs a display server; Qt's
    // -platform option wins over the environment.
    struct Case {
        // An empty string means that the variable is not set at all.
        const char* environment;
        QStringList arguments;
    };
    const QStringList words{QStringLiteral("andformat")};
    // In the last case the environment names a platform that would start, and the option names one
    // that cannot. Refusal is right only if the option is the one obeyed.
    for (const Case& c : {Case{"", words}, Case{"xcb", words}, Case{"wayland;xcb", words},
                          Case{"offscreen", {QStringLiteral("-platform"), QStringLiteral("xcb"), words[0]}}}) {
        SCOPED_TRACE(c.environment + (QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '))).toStdString());
        QProcessEnvironment environment = bareEnvironment();
        if (*c.environment)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.environment));
        const ProgramRun started = run(c.arguments, environment);
        EXPECT_EQ(started.exitCode, 1);
        EXPECT_TRUE(started.out.isEmpty()) << started.out.toStdString();
        const QStringList lines = started.err.trimmed().split(QLatin1Char('\n'));
        // trimmed() drops the final line break, so two lines of output split into exactly two
        // entries. The check is fatal because lines[0] and lines[1] are read next.
        ASSERT_EQ(lines.size(), 2) << started.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("keelwise: no display was found"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("keelwise-cli does every job without one"))) << lines[1].toStdString();
    }
}

TEST_F(ProgramCommandLineTest, ADisplayThatCannotBeOpenedGetsTheShortMessageToo)
{
    // A display named but not there: a server that has gone, a DISPLAY left
    // over from a remote session. No server listens on this number.
    QProcessEnvironment environment = bareEnvironment();
    // Unlike in the test before, a display is named, so the trouble shows only on connecting and
    // the first line is worded differently.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4093"));
    const ProgramRun started = run({QStringLiteral("faxgain")}, environment);
    EXPECT_EQ(started.exitCode, 1) << started.err.toStdString();
    EXPECT_TRUE(started.out.isEmpty()) << started.out.toStdString();
    const QStringList lines = started.err.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << started.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("keelwise: the display could not be opened ("))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(":4093"))) << "the display is named: " << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("keelwise-cli does every job without one"))) << lines[1].toStdString();
}

TEST_F(ProgramCommandLineTest, APlatformWithoutADisplayStillStarts)
{
    QProcessEnvironment environment = probingEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const ProgramRun byEnvironment = run({QStringLiteral("faxgain")}, environment);
    EXPECT_EQ(byEnvironment.exitCode, 0) << byEnvironment.err.toStdString();
    // Equality shows that the New dialog came up and that nothing else was written to standard
    // output.
    EXPECT_EQ(byEnvironment.out, QStringLiteral("frmNew shown\n"));

    // Qt's own option is taken by Qt, not counted as a file or refused.
    for (const char* option : {"-platform", "--platform"}) {
        SCOPED_TRACE(option);
        // The environment has no platform here, so "offscreen" can only come from the option, and
        // its value must not be mistaken for a file.
        const ProgramRun byOption = run(
            {QString::fromLatin1(option), QStringLiteral("offscreen"), QStringLiteral("andformat")}, probingEnvironment());
        EXPECT_EQ(byOption.exitCode, 0) << byOption.err.toStdString();
        EXPECT_EQ(byOption.out, QStringLiteral("frmNew shown\n"));
    }
}

TEST_F(ProgramCommandLineTest, AFileWithTheWordsIsOpenedInsteadOfTheNewDialog)
{
    const QString file = home.filePath(QStringLiteral("ship.hcf"));
    ASSERT_TRUE(keelwise::WriteConfigurationFile(keelwise::fixtures::newConfiguration(1, 1), file).ok());
    QProcessEnvironment environment = probingEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // The words stand on both sides of the file and in different case, so neither order nor case
    // may matter.
    const ProgramRun opened = run({QStringLiteral("ANDFORMAT"), file, QStringLiteral("faxgain")}, environment);

    EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_FALSE(opened.out.contains(QStringLiteral("frmNew shown")));
}

// run.sh from another folder: a relative file means the caller's folder.
TEST_F(ProgramCommandLineTest, RunScriptKeepsRelativePathsOfTheCallersFolder)
{
    // run.sh builds and starts build/bin of its own folder: only where that
    // is this build does it run at once.
    const QString source = QStringLiteral(KEELWISE_SOURCE_DIR);
    // canonicalFilePath() resolves links, so two routes to one program compare equal. It is empty
    // for a file that does not exist, so a source folder without a build also leads to the skip.
    if (QFileInfo(QStringLiteral(KEELWISE_DESKTOP_PROGRAM)).canonicalFilePath() !=
        QFileInfo(source + QStringLiteral("/build/bin/keelwise")).canonicalFilePath())
        GTEST_SKIP() << "run.sh would build " << source.toStdString() << "/build, not this build";
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("ships")));
    ASSERT_TRUE(keelwise::WriteConfigurationFile(keelwise::fixtures::newConfiguration(1, 1),
                                                 home.filePath(QStringLiteral("ships/argo.hcf")))
                    .ok());
    QProcessEnvironment environment = probingEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The script needs the tools on PATH, the one value taken over from the caller.
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));

    // Two minutes instead of thirty seconds, as the script goes through its build step first. If
    // it changed folder before resolving the argument, "ships/argo.hcf" would not be found.
    const ProgramRun opened = run({QStringLiteral("faxgain"), QStringLiteral("ships/argo.hcf")}, environment,
                                  source + QStringLiteral("/run.sh"), 120000);

    EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_FALSE(opened.out.contains(QStringLiteral("frmNew shown"))) << "the file was not found";
    const ProgramRun version = run({QStringLiteral("--version")}, environment, source + QStringLiteral("/run.sh"), 120000);
    EXPECT_EQ(version.out, QStringLiteral("keelwise " KEELWISE_VERSION "\n")) << "build output kept off stdout";
}

TEST_F(ProgramCommandLineTest, AnUnknownOptionIsRefused)
{
    // With a working platform set, a missing display cannot be the reason for the refusal; exit
    // code 2 also sets it apart from the 1 of the display messages.
    QProcessEnvironment environment = bareEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const ProgramRun refused = run({QStringLiteral("--bogus")}, environment);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("keelwise: Unknown option 'bogus'."))) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());
}

}  // namespace
