#pragma once

#include <QString>
#include <QStringList>

namespace keelwise {

// The four configuration files used last, newest first, kept for the next
// run as desktop programs keep them.
class RecentFiles {
public:
    static constexpr int Count = 4;

    RecentFiles();
    QStringList files() const { return files_; }
    void add(const QString& path);

private:
    void save() const;
    QStringList files_;
};

}  // namespace keelwise
