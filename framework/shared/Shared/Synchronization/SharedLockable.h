#pragma once

#include <Shared/Synchronization/Lockable.h>
#include <Shared/Synchronization/QApplicationMainThreadMover.h>
#include <Shared/Synchronization/Shareable.h>

namespace Shared::Synchronization {

// Base of the shared framework objects: lockable, owned through shared pointers, living in
// the GUI thread.
template<typename T>
class SharedLockable : public Lockable, public Shareable<T>, public QApplicationMainThreadMover
{
public:
    explicit SharedLockable(const QMutex::RecursionMode &mode = QMutex::Recursive)
        : SharedLockable(nullptr, mode)
    {}
    explicit SharedLockable(QObject *parent, const QMutex::RecursionMode &mode = QMutex::Recursive)
        : Lockable(parent, mode)
        , Shareable<T>()
        , QApplicationMainThreadMover(this)
    {}

protected:
    // For objects that live in another thread than the GUI thread (null: the GUI thread).
    SharedLockable(QObject *parent, const QMutex::RecursionMode &mode, QThread *thread)
        : Lockable(parent, mode)
        , Shareable<T>()
        , QApplicationMainThreadMover(this, thread)
    {}
};

} // namespace Shared::Synchronization
