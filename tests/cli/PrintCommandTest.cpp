// keelwise-cli print, run as the technician runs it.
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

using keelwise::fixtures::runCli;

// Asks the external tool pdfinfo, so the count does not depend on what the command says about
// itself. "Pages:   13" gives 13. The result is -1 if the tool cannot be started, takes over 30
// seconds, fails, or prints no page count; no case expects -1, so each of these fails the test.
int pdfPages(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return -1;
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Each test gets a fresh folder with a two-slot configuration, SHIP.HCF, as the input to print.
// The page counts expected below follow from that size.
class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("SHIP.HCF"));
        ASSERT_TRUE(WriteConfigurationFile(keelwise::fixtures::newConfiguration(2), file).ok());
    }
    QString pdf(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    QString file;
};

TEST_F(PrintCommand, WritesTheChosenSectionsAsPdf)
{
    // Two slotCount: summary 1, extensions 4, tie lines 1, PA 1, PINs 6 sheets.
    const struct {
        // With the sheet counts above, no option gives 1 + 4 + 1 + 1 + 6 = 13 pages, pins and ties
        // give 6 + 1 = 7, and Summary with PAS gives 1 + 1 = 2. The last case also shows that
        // capitals and a blank after the comma are accepted.
        QStringList options;
        int pages;
    } cases[] = {
        {{}, 13},
        {{QStringLiteral("--sections"), QStringLiteral("pins,ties")}, 7},
        {{QStringLiteral("--sections"), QStringLiteral("Summary, PAS")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const QString out = pdf("report.pdf");
        // The cases share one file name. Without the removal, a run that wrote nothing could be
        // measured by the report of the case before it.
        QFile::remove(out);
        const auto run = runCli(QStringList{QStringLiteral("print")} + c.options +
                                QStringList{QStringLiteral("-o"), out, file});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(pdfPages(out), c.pages);
        // The command's own count must agree with the one read from the PDF.
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1 pages").arg(c.pages))) << run.out.toStdString();
        // Not a terminal: no progress lines.
        EXPECT_FALSE(run.err.contains(QLatin1String("Page "))) << run.err.toStdString();
    }
}

TEST_F(PrintCommand, RefusesBadRequestsWithUsageStatus)
{
    // Each text is a fragment that stderr must contain. In the first case one unknown name spoils
    // the whole list although summary is valid, and the third combines -o with --printer, which
    // cannot be used together.
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--sections"), QStringLiteral("summary,bogus"), QStringLiteral("-o"), QStringLiteral("x.pdf")},
         "unknown section 'bogus'"},
        {{QStringLiteral("--sections"), QStringLiteral(""), QStringLiteral("-o"), QStringLiteral("x.pdf")},
         "no section chosen"},
        {{QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--printer"), QStringLiteral("Office")},
         "exclude each other"},
        {{QStringLiteral("--printer"), QStringLiteral("No Such Printer 4e7a")},
         "There is no printer named 'No Such Printer 4e7a'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const auto run = runCli(QStringList{QStringLiteral("print")} + c.arguments + QStringList{file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    // The name is relative, so this looks in the test's working directory and not in the temporary
    // folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x.pdf")));

    // The report never goes over the configuration it was made from.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Output and input are the same path here. The bytes read before and after are compared
    // because a refusal that came after opening the file for writing would already have emptied
    // it.
    const auto overwrite = runCli({QStringLiteral("print"), QStringLiteral("-o"), file, file});
    EXPECT_EQ(overwrite.exitCode, 2);
    EXPECT_TRUE(overwrite.err.contains(QLatin1String("overwrite the configuration"))) << overwrite.err.toStdString();
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);

    // An input that does not exist must be noticed before the output is created, so no PDF may
    // remain.
    const auto missing = runCli({QStringLiteral("print"), QStringLiteral("-o"), pdf("m.pdf"), pdf("NONE.HCF")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_FALSE(QFile::exists(pdf("m.pdf")));
}

}  // namespace
}  // namespace keelwise
