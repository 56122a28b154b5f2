#pragma once

#include <QString>

namespace keelwise {

// Whether a file may be written at a path, asked before work that would be
// thrown away (a whole obtain from the exchange) or a file that would be
// lost (one prepared by hand). Saves replace a file by writing a new one
// beside it and renaming it, so its folder must exist and take a new file.
struct OutputFileCheck {
    enum class Status {
        Ok,
        NoName,             // the path is empty: it names no file
        Exists,             // a regular file is there and may not be replaced
        Folder,             // the path names a folder
        NotRegularFile,     // a FIFO, a device, a socket, a loop of links
        NoFolder,           // the folder it would go in is missing or no folder
        FolderTakesNoFile,  // the folder refuses a new file (permissions, a full disk)
    };

    Status status = Status::Ok;
    QString folder;  // the folder the file goes in
    QString reason;  // a sentence for the user: "It is a folder, not a regular file"

    bool ok() const { return status == Status::Ok; }
};

enum class ExistingFile { Refuse, Replace };

// Checks `path` in that order: that it names anything, what it names (a folder or anything but a
// regular file is refused, through symbolic links), whether a file is
// already there (refused unless `existing` is Replace), then its folder,
// by creating and removing a trial file. Nothing is left behind.
OutputFileCheck checkOutputFile(const QString& path, ExistingFile existing);

}  // namespace keelwise
