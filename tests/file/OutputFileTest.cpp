/*
 * Checks checkOutputFile against a temporary folder that holds a regular file, a folder, a FIFO
 * and links to the first two. One table pairs a path and its replace-or-refuse choice with the
 * status and the exact reason text expected. The listing at the end shows that the checks neither
 * left files behind nor removed those set up.
 */
#include "file/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using Status = OutputFileCheck::Status;

TEST(OutputFileTest, WhatMayBeWrittenAndWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ship.hcf"));
    {
        // The inner scope closes the file again, which leaves an empty regular file for the table
        // and for the link.
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString fifo = dir.filePath(QStringLiteral("node.hcf"));
    // Nothing reads from this FIFO, so a blocking open for writing would hang the test; its kind
    // has to be found without one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("link.hcf"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("sublink"))));

    // Links are judged by what they lead to: link.hcf counts as an existing file and sublink as a
    // folder.
    const struct {
        QString path;
        ExistingFile existing;
        Status status;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("new.hcf")), ExistingFile::Refuse, Status::Ok, {}},
        {QString(), ExistingFile::Replace, Status::NoName, QStringLiteral("No file name was given")},
        {file, ExistingFile::Replace, Status::Ok, {}},
        {file, ExistingFile::Refuse, Status::Exists, QStringLiteral("It already exists")},
        {dir.filePath(QStringLiteral("link.hcf")), ExistingFile::Refuse, Status::Exists, QStringLiteral("It already exists")},
        // What the path names counts before whether it may be replaced.
        {dir.filePath(QStringLiteral("sub")), ExistingFile::Refuse, Status::Folder,
         QStringLiteral("It is a folder, not a regular file")},
        {dir.filePath(QStringLiteral("sublink")), ExistingFile::Replace, Status::Folder,
         QStringLiteral("It is a folder, not a regular file")},
        {fifo, ExistingFile::Refuse, Status::NotRegularFile, QStringLiteral("It is a FIFO, not a regular file")},
        {dir.filePath(QStringLiteral("none/x.hcf")), ExistingFile::Replace, Status::NoFolder,
         QStringLiteral("The folder %1 does not exist").arg(dir.filePath(QStringLiteral("none")))},
        {file + QStringLiteral("/x.hcf"), ExistingFile::Replace, Status::NoFolder,
         QStringLiteral("%1 is not a folder").arg(file)},
    };
    // The cases share one folder, so a trial file left by one of them shows up in the listing
    // after the loop. That listing asks for System entries because Qt counts a FIFO as one.
    for (const auto& c : cases) {
        const OutputFileCheck check = checkOutputFile(c.path, c.existing);
        EXPECT_EQ(check.status, c.status) << c.path.toStdString();
        EXPECT_EQ(check.reason, c.reason) << c.path.toStdString();
    }
    // The trial files are gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{u"link.hcf"_s, u"node.hcf"_s, u"ship.hcf"_s, u"sub"_s, u"sublink"_s}));
}

}  // namespace
}  // namespace keelwise
