#pragma once

// A copy of a program built beside the tests, in a fresh folder under /tmp
// that every user may enter: a test that runs the program as another user
// (nobody) cannot count on the build folder being open to them, as it is
// not in a clone inside a private folder.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace keelwise::fixtures {

class ReachableCopy {
public:
    explicit ReachableCopy(const QString& program)
    {
        constexpr QFile::Permissions Open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!dir_.isValid()) {
            error_ = QStringLiteral("cannot make a folder under /tmp: ") + dir_.errorString();
            return;
        }
        const QString copy = dir_.filePath(QFileInfo(program).fileName());
        if (!QFile::setPermissions(dir_.path(), Open) || !QFile::copy(program, copy)
            || !QFile::setPermissions(copy, Open)) {
            error_ = QStringLiteral("cannot copy ") + program + QStringLiteral(" to ") + dir_.path();
            return;
        }
        path_ = copy;
    }

    bool isValid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    // Why there is no copy.
    QString error() const { return error_; }

private:
    QTemporaryDir dir_{QStringLiteral("/tmp/keelwise-reachable-XXXXXX")};
    QString path_;
    QString error_;
};

}  // namespace keelwise::fixtures
