// Commands whose result goes to stdout, redirected onto a full disk or past a
// file-size limit: the result did not arrive, so the command fails.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;

// For the child: stdout onto `path`, opened for writing.
std::function<void()> stdoutTo(const QByteArray& path, const std::function<void()>& more = {})
{
    return [path, more] {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
        }
        if (more)
            more();
    };
}

TEST(StandardOutputTest, OutputThatDoesNotArriveIsAFileError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ship = dir.filePath(QStringLiteral("ship.hcf"));
    const QString other = dir.filePath(QStringLiteral("other.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(2, 1), ship).ok());
    ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(4, 0), other).ok());
    const QByteArray limited = QFile::encodeName(dir.filePath(QStringLiteral("limited.txt")));

    struct Case {
        const char* where;
        std::function<void()> redirect;
        const char* reason;
    };
    // Every one of these commands writes well over 1 KiB.
    const QList<QStringList> commands{
        {QStringLiteral("show"), ship},
        {QStringLiteral("export"), QStringLiteral("--table"), QStringLiteral("pins"), ship},
        {QStringLiteral("diff"), ship, other},
    };
    for (const Case& c : {Case{"/dev/full", stdoutTo("/dev/full"), "No space left on device"},
                          Case{"a file-size limit", stdoutTo(limited, fixtures::fileSizeLimit(1024)), "File too large"}}) {
        for (const QStringList& arguments : commands) {
            SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString() + " onto " + c.where);
            const CliRun run = runCli(arguments, -1, c.redirect);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_TRUE(run.err.contains(QStringLiteral("keelwise-cli: standard output: ") + QLatin1String(c.reason)))
                << run.err.toStdString();
        }
    }
    // Output that arrives stays a success.
    const CliRun run = runCli({QStringLiteral("show"), ship}, -1, stdoutTo(limited));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

}  // namespace
}  // namespace keelwise
