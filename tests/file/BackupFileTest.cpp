/*
 * Checks the two decisions taken before a backup is written: the name it gets by itself, and
 * whether a chosen path can take it. automaticBackupPath() receives the time as an argument, so
 * its result can be compared letter by letter. checkBackupTarget() is tried against real files in
 * a temporary folder.
 */
#include "file/BackupFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

TEST(BackupFileTest, AutomaticNamesBesideTheFileAndNeverOverAnEarlierBackup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The base name has a dot of its own, so just the last suffix may be cut off.
    const QString programmed = dir.filePath(QStringLiteral("ship.v2.hcf"));
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 1));
    const QString first = automaticBackupPath(programmed, when);
    EXPECT_EQ(first, dir.filePath(QStringLiteral("ship.v2.before-20260307-090501.HCF")));

    // An empty file is enough to occupy the name; the same second then yields the one with -2.
    QFile taken(first);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(automaticBackupPath(programmed, when), dir.filePath(QStringLiteral("ship.v2.before-20260307-090501-2.HCF")));
}

TEST(BackupFileTest, TargetsThatCannotTakeABackup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ship.hcf"));
    const QString programmed = dir.filePath(QStringLiteral("programmed.hcf"));
    for (const QString& name : {file, programmed}) {
        QFile existing(name);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }

    EXPECT_TRUE(checkBackupTarget(dir.filePath(QStringLiteral("new.hcf")), programmed).ok());
    EXPECT_TRUE(checkBackupTarget(file, programmed).ok());  // an earlier backup may be replaced
    // The link has another name but leads to the programmed file, so comparing paths as text would
    // not be enough to refuse it.
    QFile::link(programmed, dir.filePath(QStringLiteral("alias.hcf")));
    // In order: a file used as a folder, a missing folder, the folder itself, the programmed file
    // and the link to it.
    for (const QString& refused : {file + QStringLiteral("/b.hcf"), dir.filePath(QStringLiteral("none/b.hcf")), dir.path(),
                                   programmed, dir.filePath(QStringLiteral("alias.hcf"))}) {
        const FileResult result = checkBackupTarget(refused, programmed);
        EXPECT_FALSE(result.ok()) << refused.toStdString();
        EXPECT_FALSE(result.message.text.isEmpty());
    }
    // A missing folder is said to be missing, a file in the way to be no folder.
    EXPECT_TRUE(checkBackupTarget(dir.filePath(QStringLiteral("none/b.hcf")), programmed)
                    .message.text.contains(QStringLiteral("the folder %1 does not exist").arg(dir.filePath(QStringLiteral("none")))));
    EXPECT_TRUE(checkBackupTarget(file + QStringLiteral("/b.hcf"), programmed)
                    .message.text.contains(QStringLiteral("%1 is not a folder").arg(file)));
    // The trial leaves nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), (QStringList{u"alias.hcf"_s, u"programmed.hcf"_s, u"ship.hcf"_s}));
}

}  // namespace
}  // namespace keelwise
