// Every command that reads or saves a file the user names, given a FIFO or a
// symbolic link instead of a plain file.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;

const QString FifoRefusal = QStringLiteral("It is a FIFO, not a regular file");

// Uses lstat rather than stat, so a symbolic link at the path is judged as the link itself and
// gives false even when it points to a FIFO. A path that does not exist gives false too, so the
// check also catches a FIFO that was deleted.
bool isFifo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

using keelwise::fixtures::readAll;

// Each test gets its own temporary folder holding a FIFO, node.hcf, and a valid one-slot
// configuration, ship.hcf. The FIFO carries the same suffix as the configuration, so a command
// cannot turn it down by its name alone.
class NonRegularFileCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo()).constData(), 0600), 0);
        ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(1, 0), ship()).ok());
    }
    void TearDown() override
    {
        // The descriptor stays at -1 unless holdWriter ran, and only a real one is closed.
        // TearDown runs before the members are destroyed, so the FIFO is released before the
        // folder is removed.
        if (writer_ >= 0)
            ::close(writer_);
    }

    // Someone holding the FIFO's writing end, so that a command that opened
    // it would wait in read instead of in open.
    void holdWriter() { writer_ = ::open(QFile::encodeName(fifo()).constData(), O_RDWR | O_NONBLOCK); }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString fifo() const { return path("node.hcf"); }
    QString ship() const { return path("ship.hcf"); }

    QTemporaryDir dir;
    int writer_ = -1;
};

TEST_F(NonRegularFileCommand, AFifoAsTheInputIsRefusedAtOnce)
{
    // This comes before the first run and the descriptor stays open until TearDown, so the loop
    // and the import below meet the same held FIFO.
    holdWriter();
    const QString absentPort = path("no-port");
    // The port path is never created, so program would fail on the port if it got that far. Asking
    // for the FIFO message in that case too shows that the file is examined and reported first.
    const QStringList commands[] = {
        {u"show"_s, fifo()},
        {u"check"_s, fifo()},
        {u"print"_s, u"-o"_s, path("report.pdf"), fifo()},
        {u"program"_s, u"--port"_s, absentPort, fifo()},
    };
    for (const QStringList& arguments : commands) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.first().toStdString();
        EXPECT_TRUE(run.err.contains(fifo() + QStringLiteral(": Sorry this file can not be opened.")))
            << arguments.first().toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(FifoRefusal)) << arguments.first().toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(isFifo(fifo()));
    }
    // The print case named this PDF as its output, so a refused input must not leave even an empty
    // report behind.
    EXPECT_FALSE(QFile::exists(path("report.pdf")));

    // The bytes are taken before the import because ship.hcf is the configuration named for the
    // import and the FIFO is the table to read. A refusal has to leave the configuration byte for
    // byte as it was. The message here is the path followed directly by the reason, without the
    // general sentence expected in the loop.
    const QByteArray before = readAll(ship());
    const CliRun import = runCli({u"import"_s, u"--table"_s, u"extensions"_s, ship(), fifo()});
    EXPECT_EQ(import.exitCode, 2);
    EXPECT_TRUE(import.err.contains(fifo() + QStringLiteral(": ") + FifoRefusal)) << import.err.toStdString();
    EXPECT_EQ(readAll(ship()), before);
}

TEST_F(NonRegularFileCommand, AFifoAsTheOutputIsRefusedAndLeftAsItWas)
{
    const QString absentPort = path("no-port");
    // No writer is held in this test, and nobody reads the FIFO either, so a plain blocking open
    // for writing would hang instead of failing. The new case passes --force so that the refusal
    // has to come from the kind of file and not from the file merely existing.
    const QStringList commands[] = {
        {u"new"_s, u"--force"_s, fifo()},
        {u"print"_s, u"-o"_s, fifo(), ship()},
        // Refused before the port is opened, so no exchange is needed.
        {u"obtain"_s, u"--port"_s, absentPort, fifo()},
        {u"export"_s, u"--table"_s, u"pins"_s, u"-o"_s, fifo(), ship()},
    };
    for (const QStringList& arguments : commands) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.first().toStdString();
        EXPECT_TRUE(run.err.contains(FifoRefusal)) << arguments.first().toStdString() << ": " << run.err.toStdString();
        // A save that writes a temporary file and renames it over the target would replace the
        // FIFO with a regular file, which this check would show.
        EXPECT_TRUE(isFifo(fifo())) << arguments.first().toStdString();
    }
}

TEST_F(NonRegularFileCommand, SavesThroughASymbolicLinkKeepTheLink)
{
    const QString link = path("link.hcf");
    // The link's target is a relative name, which the system resolves against the folder holding
    // the link, so it reaches ship.hcf whatever the working directory is.
    ASSERT_TRUE(QFile::link(QStringLiteral("ship.hcf"), link));

    const CliRun created = runCli({u"new"_s, u"--force"_s, u"--digits"_s, u"3"_s, u"--size"_s, u"16"_s, link});
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    Configuration config;
    // Reads the target, not the link. SetUp stored one slot there, and --size 16 at eight
    // extensions a slot gives 16 / 8 = 2, so finding 2 proves that the save went through the link.
    ASSERT_TRUE(ReadConfigurationFile(config, ship()).ok());
    EXPECT_EQ(config.System.SlotCount, 2);

    // A tie line's night bell on a class-3 extension: a correction to save.
    config.Extensions[3].ClassOfService = 3;
    config.TieLines[2].Features[TieNightBellForExt1] = FlagOn;
    // Written straight to the target, so the link is untouched and the next command starts from a
    // configuration that needs a correction.
    ASSERT_TRUE(WriteConfigurationFile(config, ship()).ok());
    const CliRun checked = runCli({u"check"_s, u"--auto-change"_s, u"--write"_s, link});
    EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    EXPECT_TRUE(checked.err.contains(u"corrections saved"_s)) << checked.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    Configuration corrected;
    ASSERT_TRUE(ReadConfigurationFile(corrected, ship()).ok());
    // config still holds the values from before the check, so a different extension means that the
    // correction reached the file. Which extension was chosen instead is left open here.
    EXPECT_NE(corrected.TieLines[2].IncomingExt1, config.TieLines[2].IncomingExt1);
}

}  // namespace
}  // namespace keelwise
