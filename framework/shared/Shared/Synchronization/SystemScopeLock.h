#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/UserLockFile.h>

#include <QString>

namespace Shared::Synchronization {

// A non-blocking lock across the processes of one user: a segment named by a key whose text
// names its user, "<pid>|<program path>", followed by marks that the user appends
// ("|closingdown"). An empty text means free; a text whose process no longer runs, or no longer
// runs that program, is stale and can be taken over.
//
// The segment is a file (mode 0600) in a folder that only its user can write (the runtime
// folder, else a folder of the user's own in the temporary folder), so that another user's
// instance neither is blocked by it nor can block it. Every object of the key holds the file
// open and marked as in use from construction; the last one to let go removes it.
class QUENBY_EXPORT SystemScopeLock
{
public:
    SystemScopeLock(const QString &key, const int &size);
    virtual ~SystemScopeLock();

    SystemScopeLock(const SystemScopeLock &) = delete;
    SystemScopeLock &operator=(const SystemScopeLock &) = delete;

    bool isValid() const;
    bool hasError() const;
    QString getErrorString() const;

    // Takes the lock for this process when it is free or stale; checked and written in one
    // step under the segment's lock, so of two processes trying at once only one wins.
    bool tryToUse();
    bool isInUse();
    QString getData();
    bool appendData(const QString &text);
    // Empties the text when it is exactly this process's own entry.
    bool clear();

    // The segment's file; empty when none could be made.
    QString filePath() const;

private:
    bool lock();
    void unlock();
    QString ownEntry() const;
    QString read() const;
    void write(const QString &text);
    bool isRunningUser(const QString &text) const;
    // The check of isRunningUser without its log line, for use under the segment's lock.
    static bool IsRunningUser(const QString &text);
    void logRunningUser(const QString &text, bool running) const;

    QString m_program;
    QString m_key;
    QString m_error;
    int m_size = 0;
    UserLockFile m_file;
    bool m_valid = false;
};

} // namespace Shared::Synchronization
