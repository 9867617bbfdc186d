#pragma once

#include <Shared/Export.h>

#include <QString>

namespace Shared::Synchronization {

// A lock file of the current user: opened with mode 0600 in a folder that only this user can
// write, so that no other user can open it, hold its lock and stall this user's processes. Every
// open object marks the file as in use; the last one to close it removes it.
class QUENBY_EXPORT UserLockFile
{
public:
    // The runtime folder, else a folder of the user's own in the temporary folder, else one in
    // the home folder (when another user took the name of the one in the temporary folder
    // first). Empty when none is private.
    static QString Folder();

    UserLockFile() = default;
    ~UserLockFile();
    UserLockFile(const UserLockFile &) = delete;
    UserLockFile &operator=(const UserLockFile &) = delete;

    // Opens (creating it) and marks the file; an empty text on success, else why not.
    QString open(const QString &path);
    // Unmarks and closes the file, removing it when no other object holds it.
    void close();

    // The open file's descriptor, -1 when none is open.
    int handle() const;
    QString path() const;

private:
    QString m_path;
    int m_file = -1;
};

} // namespace Shared::Synchronization
