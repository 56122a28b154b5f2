// The files a table goes to and comes from, as every front end uses them.
#include "csv/CsvFiles.h"
#include "csv/TableColumns.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

// The name list is split at ", " and matched by position with AllCsvTables, so a table has to
// stand at the same index in both.
TEST(CsvFilesTest, EveryTableHasTheNameTheListGivesAndATitle)
{
    const QStringList names = csvTableNameList().split(u", "_s);
    ASSERT_EQ(names.size(), qsizetype(AllCsvTables.size()));
    QStringList titles;
    for (std::size_t i = 0; i < AllCsvTables.size(); ++i) {
        EXPECT_EQ(csvTableFromName(names[qsizetype(i)]), AllCsvTables[i]) << names[qsizetype(i)].toStdString();
        titles << csvTableTitle(AllCsvTables[i]);
    }
    // removeDuplicates() returns how many entries it dropped, so 0 means that no two tables share
    // a title.
    EXPECT_EQ(titles.removeDuplicates(), 0);
    EXPECT_FALSE(titles.contains(QString()));
}

TEST(CsvFilesTest, OnlyARegularFileOfATablesSizeIsRead)
{
    QTemporaryDir dir;
    const QString table = dir.filePath(u"table.csv"_s);
    {
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PinId\r\n");
    }
    EXPECT_TRUE(readCsvFile(table).ok());
    EXPECT_EQ(readCsvFile(table).bytes, QByteArray("PinId\r\n"));

    const QString huge = dir.filePath(u"huge.csv"_s);
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte more than 64 MiB. Resizing sets the length without writing the data, so the
        // test stays quick while the size check sees the full length.
        ASSERT_TRUE(file.resize(64 * 1024 * 1024 + 1));
    }
    EXPECT_EQ(readCsvFile(huge).reason, u"too large for a table"_s);
    EXPECT_TRUE(readCsvFile(huge).bytes.isEmpty());

    EXPECT_FALSE(readCsvFile(dir.filePath(u"missing.csv"_s)).ok());
    EXPECT_FALSE(readCsvFile(dir.filePath(u"missing.csv"_s)).reason.isEmpty());
    const QString fifo = dir.filePath(u"fifo.csv"_s);
    // Opening a FIFO for reading normally waits until a writer comes, and none does here. A reader
    // that did not refuse it first would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(readCsvFile(fifo).ok());
}

TEST(CsvFilesTest, TheConfigurationIsKnownThroughALink)
{
    QTemporaryDir dir;
    const QString configuration = dir.filePath(u"ship.hcf"_s);
    const QString other = dir.filePath(u"other.csv"_s);
    // Both files are made empty, so their contents are equal. The comparison below can tell them
    // apart only by which file they are.
    for (const QString& path : {configuration, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString link = dir.filePath(u"link.csv"_s);
    ASSERT_TRUE(QFile::link(configuration, link));
    EXPECT_TRUE(isSameExistingFile(configuration, configuration));
    EXPECT_TRUE(isSameExistingFile(configuration, link));
    EXPECT_FALSE(isSameExistingFile(configuration, other));
    EXPECT_FALSE(isSameExistingFile(configuration, dir.filePath(u"new.csv"_s)));
    // An untitled configuration has no file to be.
    EXPECT_FALSE(isSameExistingFile(QString(), other));
}

}  // namespace
}  // namespace keelwise
