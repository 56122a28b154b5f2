// keelwise-cli diff, export and import, run in-process.
#include "file/ConfigFile.h"
#include "support/Fixtures.h"
#include "support/InProcessCli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::runCommand;

// Each test gets its own temporary directory, removed with the fixture, so the files of one test
// cannot affect another.
class BulkCommandTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString write(const char* name, const Configuration& config)
    {
        EXPECT_TRUE(WriteConfigurationFile(config, path(name)).ok());
        return path(name);
    }
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as empty, which differs from the bytes of a written
        // configuration.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Exit status 0 means no differences, 1 means differences were found, and 2 means the command
// could not compare, because of a missing file or a missing argument.
TEST_F(BulkCommandTest, DiffExitStatuses)
{
    Configuration config = fixtures::newConfiguration(2, 1);
    const QString a = write("a.hcf", config);
    const QString same = write("same.hcf", config);
    config.TieLines[3].Name.setText(QStringLiteral("Shore"));
    config.Classes[2].Features[4] = FlagOn;
    const QString b = write("b.hcf", config);

    const fixtures::InProcessRun identical = runCommand({u"diff"_s, a, same});
    EXPECT_EQ(identical.exitCode, 0);
    EXPECT_TRUE(identical.out.isEmpty()) << identical.out.toStdString();

    const fixtures::InProcessRun differ = runCommand({u"diff"_s, a, b});
    EXPECT_EQ(differ.exitCode, 1);
    // Differences are grouped under the record they belong to, and each value follows the path of
    // its file. Passing both paths in one arg call replaces the markers in a single pass, so a
    // path that contains a percent sign and a digit is left intact.
    EXPECT_EQ(differ.out, QStringLiteral("tie line 3\n  Name: %1 \"\", %2 \"Shore\"\nclass 2\n"
                                         "  Intrusion Allowed: %1 off, %2 on\n")
                              .arg(a, b));

    const fixtures::InProcessRun json = runCommand({u"diff"_s, u"--json"_s, a, b});
    EXPECT_EQ(json.exitCode, 1);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    // One entry for the tie line name and one for the class feature.
    EXPECT_EQ(object[u"differences"_s].toArray().size(), 2);

    const fixtures::InProcessRun missing = runCommand({u"diff"_s, a, path("none.hcf")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(runCommand({u"diff"_s, a}).exitCode, 2);
}

TEST_F(BulkCommandTest, ExportThenImportChangesNoByte)
{
    Configuration config = fixtures::newConfiguration(3, 0);
    // The comma makes the name need quoting in the CSV, so the round trip also covers that.
    config.Extensions[7].Name.setText(QStringLiteral("Mess, forward"));
    config.Pins[12].Name.setText(QStringLiteral("Bosun"));
    const QString file = write("ship.hcf", config);
    const QByteArray before = bytes(file);
    for (const char* table : {"extensions", "ties", "pas", "pins", "classes"}) {
        const fixtures::InProcessRun exported =
            runCommand({u"export"_s, u"--table"_s, QLatin1String(table), file, u"-o"_s, path("t.csv")});
        // Must stop the test: t.csv is reused for each table, and after a failed export the import
        // would read the previous table's file.
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        const fixtures::InProcessRun imported =
            runCommand({u"import"_s, u"--table"_s, QLatin1String(table), file, path("t.csv")});
        EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        EXPECT_EQ(bytes(file), before) << table;
    }
    // Writing the CSV over the configuration itself must be refused before the file is touched.
    EXPECT_EQ(runCommand({u"export"_s, u"--table"_s, u"pins"_s, file, u"-o"_s, file}).exitCode, 2);
    EXPECT_EQ(bytes(file), before);
    // Without -o the CSV goes to stdout.
    const fixtures::InProcessRun toStdout = runCommand({u"export"_s, u"--table"_s, u"pas"_s, file});
    EXPECT_EQ(toStdout.exitCode, 0);
    // The output opens with a byte order mark, ahead of the column names.
    EXPECT_TRUE(toStdout.out.startsWith(QStringLiteral("\uFEFFEquipmentNo,Name,Enabled,"))) << toStdout.out.toStdString();
}

TEST_F(BulkCommandTest, ARefusedImportLeavesTheFileAlone)
{
    const QString file = write("ship.hcf", fixtures::newConfiguration(1, 0));
    const QByteArray before = bytes(file);
    ASSERT_EQ(runCommand({u"export"_s, u"--table"_s, u"extensions"_s, file, u"-o"_s, path("ext.csv")}).exitCode, 0);
    QString csv = QString::fromUtf8(bytes(path("ext.csv")));
    // Row 4 (extension 3) gets a three-digit number in a two-digit file.
    QStringList lines = csv.split(QStringLiteral("\r\n"));
    // Element 0 is the header, so element 3 is row 4 as the error message counts it, and cell 2 is
    // the ExtNo column.
    QStringList cells = lines[3].split(QLatin1Char(','));
    cells[2] = QStringLiteral("123");
    lines[3] = cells.join(QLatin1Char(','));
    QStringList first = lines[1].split(QLatin1Char(','));
    // Row 2 alone could be imported. Since the file must keep its bytes, a bad row further down
    // has to prevent the earlier change from being written too.
    first[1] = QStringLiteral("Changed");  // a good row before it
    lines[1] = first.join(QLatin1Char(','));
    QFile out(path("ext.csv"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    out.close();

    const fixtures::InProcessRun run = runCommand({u"import"_s, u"--table"_s, u"extensions"_s, file, path("ext.csv")});
    // Status 1 stands for data that was read and refused; the unknown table name below gives 2, as
    // a wrong command line does.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("row 4, column ExtNo: '123' is not a valid extension number (10..49)")))
        << run.err.toStdString();
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(runCommand({u"import"_s, u"--table"_s, u"decks"_s, file, path("ext.csv")}).exitCode, 2);
}

}  // namespace
}  // namespace keelwise
