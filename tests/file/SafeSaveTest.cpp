// The three writers that replace a file the user named: the configuration
// file, the PDF report and the simulator's memory file. They share one safe
// save; each is tried here against the ways a save goes wrong.
#include "file/ConfigFile.h"
#include "link/simulator/SimulatorMemory.h"
#include "print/PdfReport.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace keelwise {
namespace {

// Gives the writers one shape, so that a test is written once and loops over them; the name tells
// in a failure which writer it was.
struct Writer {
    const char* name;
    // Saves to `path`; the failure text the user would see, empty on success.
    std::function<QString(const QString& path)> save;
};

// The list is built on first use and kept for the run. A configuration is made anew inside each
// save, so no writer sees what another did to it. The first two writers reduce their result to its
// message text, while the simulator memory's save returns the text itself.
const std::vector<Writer>& writers()
{
    static const std::vector<Writer> all = {
        {"configuration file",
         [](const QString& path) {
             return WriteConfigurationFile(fixtures::newConfiguration(4, 1), path).message.text;
         }},
        {"PDF report",
         [](const QString& path) {
             return printReportToPdf(fixtures::newConfiguration(4, 1), PrintSections{}, path).message.text;
         }},
        {"simulator memory",
         [](const QString& path) {
             return SimulatorMemory::fromConfiguration(fixtures::newConfiguration(4, 1)).save(path);
         }},
    };
    return all;
}

// Put in the target before a save: after a failed save it must still be there, and after a good
// one it must be gone.
const QByteArray OldContent = "what was there before\n";

using fixtures::readAll;
using fixtures::writeAll;

// lstat looks at the node itself and does not follow links, so a FIFO that was replaced by a link
// to one would not pass. A node that is missing gives false as well.
bool isFifo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A file-size limit makes every write past it fail, as a full disk would,
// whoever runs the test; set only for the duration of one save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored the write fails with EFBIG instead, and that error is what the writers have to
        // report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary user
        // could not raise it again in the destructor.
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal gets its default action back; in the other order a
        // write in between could end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

// A test gets a temporary folder of its own, removed with its contents when the test ends. The
// writers within one test share that folder, so the loops set up again what a previous writer
// changed.
class SafeSave : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SafeSave, AShortWriteIsReportedAndLeavesTheOldFile)
{
    for (const Writer& writer : writers()) {
        const QString file = path(QStringLiteral("target"));
        writeAll(file, OldContent);
        QString failure;
        {
            // The limit holds for the whole process, the test's own log included, so the inner
            // scope lifts it before the checks read files and print.
            const FileSizeLimit limit(4096);  // each writer's output is larger
            failure = writer.save(file);
        }
        // This is the system's text for EFBIG, so the user is told the real cause and not just
        // that saving failed.
        EXPECT_TRUE(failure.contains(QStringLiteral("File too large"))) << writer.name << ": " << failure.toStdString();
        EXPECT_EQ(readAll(file), OldContent) << writer.name;
        // Hidden files are listed too, since a temporary file may well have a name that starts
        // with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target")})
            << writer.name << ": a temporary file was left";
    }
}

TEST_F(SafeSave, ANodeThatIsNotARegularFileIsRefusedAndLeftAlone)
{
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString linkToFifo = path(QStringLiteral("link-to-fifo"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString loop = path(QStringLiteral("loop"));
    // The link names itself, so following it does not end at a node and the system gives up with
    // an error.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), loop));

    struct Target {
        QString path;
        const char* kind;
    };
    for (const Writer& writer : writers()) {
        // The link to the FIFO expects the same words as the FIFO, because the message describes
        // what a link leads to.
        for (const Target& target : {Target{fifo, "a FIFO"}, Target{folder, "a folder"}, Target{linkToFifo, "a FIFO"},
                                     Target{loop, "a loop of symbolic links"}}) {
            const QString failure = writer.save(target.path);
            EXPECT_TRUE(failure.contains(QStringLiteral("It is %1, not a regular file").arg(QLatin1String(target.kind))))
                << writer.name << " on " << target.path.toStdString() << ": " << failure.toStdString();
        }
        EXPECT_TRUE(isFifo(fifo)) << writer.name;
        EXPECT_TRUE(QFileInfo(linkToFifo).isSymLink()) << writer.name;
        // Qt gives the target as an absolute path, so the relative text "loop" comes back as the
        // path of the link itself.
        EXPECT_EQ(QFileInfo(loop).symLinkTarget(), loop) << writer.name;
        EXPECT_TRUE(QDir(folder).isEmpty()) << writer.name;
        // The folder is not counted because directories are not asked for; System is needed for
        // the FIFO and for the link that cannot be resolved.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 3)
            << writer.name << ": only the FIFO and the links";
    }
}

TEST_F(SafeSave, ASymbolicLinkKeepsNamingItsTargetWhichIsSaved)
{
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("real"))));
    for (const Writer& writer : writers()) {
        const QString target = path(QStringLiteral("real/target"));
        writeAll(target, OldContent);
        // The previous writer made this file through the "ahead" link. It has to be missing again,
        // or this writer would replace a file and not create one.
        QFile::remove(path(QStringLiteral("real/new")));
        // A relative link, and a link to that link.
        const QString link = path(QStringLiteral("link"));
        const QString chain = path(QStringLiteral("chain"));
        QFile::remove(link);
        QFile::remove(chain);
        // The text of a link is relative to the folder that holds the link, not to the working
        // directory, so a save has to resolve it from there.
        ASSERT_TRUE(QFile::link(QStringLiteral("real/target"), link));
        ASSERT_TRUE(QFile::link(QStringLiteral("link"), chain));

        const QString failure = writer.save(chain);
        EXPECT_TRUE(failure.isEmpty()) << writer.name << ": " << failure.toStdString();
        // A save that renames its temporary file onto the given path would turn chain or link into
        // a regular file; the rename has to land on real/target.
        EXPECT_TRUE(QFileInfo(chain).isSymLink()) << writer.name;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << writer.name;
        EXPECT_EQ(QFileInfo(chain).canonicalFilePath(), QFileInfo(target).canonicalFilePath()) << writer.name;
        const QByteArray saved = readAll(target);
        EXPECT_NE(saved, OldContent) << writer.name;
        // The same 4096 as the limit in the short-write test, which confirms that the output is
        // large enough to run into that limit.
        EXPECT_GT(saved.size(), 4096) << writer.name;
        EXPECT_EQ(QDir(path(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("target")})
            << writer.name;

        // A link to a file not made yet: the save makes it.
        const QString ahead = path(QStringLiteral("ahead"));
        QFile::remove(ahead);
        // The link leads nowhere at this point, so its target has to be worked out from the link
        // text, without relying on the file being there.
        ASSERT_TRUE(QFile::link(QStringLiteral("real/new"), ahead));
        const QString created = writer.save(ahead);
        EXPECT_TRUE(created.isEmpty()) << writer.name << ": " << created.toStdString();
        EXPECT_TRUE(QFileInfo(ahead).isSymLink()) << writer.name;
        EXPECT_GT(readAll(path(QStringLiteral("real/new"))).size(), 4096) << writer.name;
    }
}

}  // namespace
}  // namespace keelwise
