// keelwise-cli check, run as the technician runs it.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

// keelwise-cli check with `arguments`.
using fixtures::CliRun;

CliRun runCli(const QStringList& arguments)
{
    return fixtures::runCli(QStringList{QStringLiteral("check")} + arguments);
}

// A failed open is recorded as a test failure and yields an empty array, so a caller that compares
// two reads depends on that recorded failure too.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class CheckCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A one-slot two-digit configuration from the template, saved to a file.
    QString save(const std::function<void(Configuration&)>& change = {})
    {
        // The change runs on the configuration before it is written, so a test can store one that
        // the check will object to. The path is fixed: a second save in the same test would
        // replace the first file.
        Configuration config = fixtures::newConfiguration(1, 0);
        if (change)
            change(config);
        const QString path = dir.filePath(QStringLiteral("SHIP.HCF"));
        const FileResult result = WriteConfigurationFile(config, path);
        // EXPECT is used because an ASSERT needs a function that returns void. The path is
        // returned even when the write failed.
        EXPECT_TRUE(result.ok()) << result.message.text.toStdString();
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(CheckCommand, CleanFilePrintsNoErrors)
{
    const QString path = save();
    const CliRun run = runCli({path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"No errors found\n"_s);
}

TEST_F(CheckCommand, ErrorsPrintedWithLineFeedsAndStatusOne)
{
    // The template numbers a two-digit system from 10: extension 3 is 12.
    const QString path = save([](Configuration& c) { c.Extensions[5].ExtNo = c.Extensions[3].ExtNo; });
    // Taken before the run to show that a check without --write leaves the file alone even when it
    // finds errors.
    const QByteArray before = fileBytes(path);

    const CliRun run = runCli({path});

    EXPECT_EQ(run.exitCode, 1);
    // Equipment numbers 3 and 5 now share number 12. The pair is reported once, under the higher
    // equipment number.
    EXPECT_EQ(run.out, u"Start of Error Checking\n"
                       "Duplicate Extension No '12' (Equipment No 5)\n"
                       "End of Error Checking\n"_s);
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(CheckCommand, WriteSavesTheNightBellRoutingOnce)
{
    const QString path = save([](Configuration& c) {
        c.Extensions[3].ClassOfService = 3;
        c.TieLines[2].Features[TieNightBellForExt1] = FlagOn;
    });

    const QByteArray original = fileBytes(path);
    // Without --write the corrections count for the result of the check but must not reach the
    // file.
    const CliRun inMemory = runCli({QStringLiteral("--auto-change"), path});
    EXPECT_EQ(inMemory.exitCode, 0) << inMemory.err.toStdString();
    EXPECT_EQ(fileBytes(path), original);

    const CliRun first = runCli({QStringLiteral("--auto-change"), QStringLiteral("--write"), path});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.split(u'\n').first(), u"No errors found"_s);
    EXPECT_TRUE(first.err.contains(u"corrections saved"_s)) << first.err.toStdString();
    Configuration saved = fixtures::newConfiguration(4, 0);
    ASSERT_TRUE(ReadConfigurationFile(saved, path).ok());
    EXPECT_EQ(saved.TieLines[2].IncomingExt1, 12);
    EXPECT_EQ(saved.TieLines[1].IncomingExt1, 10);

    const QByteArray corrected = fileBytes(path);
    EXPECT_NE(corrected, original);
    // The corrected file needs no further change, so a second identical run must report no save
    // and leave the bytes as they are.
    const CliRun second = runCli({QStringLiteral("--auto-change"), QStringLiteral("--write"), path});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_FALSE(second.err.contains(u"saved"_s)) << second.err.toStdString();
    EXPECT_EQ(fileBytes(path), corrected);
}

TEST_F(CheckCommand, UsageAndFileErrorsGiveStatusTwo)
{
    const QString path = save();
    QFile junk(dir.filePath(QStringLiteral("JUNK.HCF")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a configuration");
    // Closing flushes the text to disk before the program, a separate process, reads the file.
    junk.close();

    // In order: no file, --write without --auto-change, two files, an unknown option, a missing
    // file and a file with the wrong content.
    const QStringList cases[] = {
        {},
        {QStringLiteral("--write"), path},
        {path, path},
        {QStringLiteral("--bogus"), path},
        {dir.filePath(QStringLiteral("MISSING.HCF"))},
        {junk.fileName()},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

}  // namespace
}  // namespace keelwise
