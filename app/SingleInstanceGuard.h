#pragma once

#include <QString>

namespace Shared::Synchronization {
class SystemScopeLock;
}

// The program runs once per user session: a cross-process lock keyed by the instance
// identification, whose data names the holder ("<pid>|<program path>", then "|closingdown" while
// it shuts down).

// The lock of this process once acquireSingleInstanceLock has made it; deleted by the runner.
extern Shared::Synchronization::SystemScopeLock *SingleInstanceLock;

// Takes the lock; a holder that is stuck in its shut-down is ended, any other holder only after
// the user agrees. A process is ended only when it is verified to be this program run by this
// user. False when the lock stays taken.
bool acquireSingleInstanceLock();

// The holder named by the lock data: its process id (0 when unreadable) and program path.
struct SingleInstanceHolder
{
    int processId = 0;
    QString program;
    bool closingDown = false;
    bool readable = false;
};
SingleInstanceHolder ParseSingleInstanceData(const QString &data);
