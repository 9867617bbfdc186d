#include "Lockable.h"

#include <QAtomicPointer>
#include <QMetaMethod>
#include <QThread>

namespace Shared::Synchronization {
namespace {

// The mutex of a Lockable is always a plain one: recursion is counted here, since a recursive
// QMutex costs a chain of calls on every lock. The owner takes the plain mutex once; a nested
// lock costs one comparison and the depth count.
struct LockableMutex : QMutex
{
    explicit LockableMutex(bool isRecursive) : QMutex(QMutex::NonRecursive), recursive(isRecursive)
    {}
    const bool recursive;
    QAtomicPointer<void> owner{nullptr};
};

LockableMutex *LockableMutexOf(QMutex *mutex)
{
    return static_cast<LockableMutex *>(mutex);
}

} // namespace

Lockable::Lockable(QObject *parent, const QMutex::RecursionMode &mode)
    : QObject(parent), m_mutex(new LockableMutex(mode == QMutex::Recursive))
{}

Lockable::~Lockable()
{
    delete LockableMutexOf(m_mutex);
}

int Lockable::lock() const
{
    LockableMutex *const mutex = LockableMutexOf(m_mutex);
    if (!mutex->recursive) {
        mutex->lock();
    } else {
        // Only this thread can have stored its own handle, so a relaxed load is enough to tell.
        const Qt::HANDLE self = QThread::currentThreadId();
        if (mutex->owner.loadRelaxed() != self) {
            mutex->lock();
            mutex->owner.storeRelaxed(self);
        }
    }
    const int previous = m_depth.fetchAndAddOrdered(1);
    if (previous == 0 && m_heard.loadRelaxed())
        Q_EMIT locked();
    return previous + 1;
}

int Lockable::unlock() const
{
    LockableMutex *const mutex = LockableMutexOf(m_mutex);
    const int previous = m_depth.fetchAndAddOrdered(-1);
    if (previous == 1 && m_heard.loadRelaxed())
        Q_EMIT unlocked();
    if (!mutex->recursive) {
        mutex->unlock();
    } else if (previous == 1) {
        mutex->owner.storeRelaxed(nullptr);
        mutex->unlock();
    }
    return previous - 1;
}

void Lockable::connectNotify(const QMetaMethod &signal)
{
    if (isLockSignal(signal))
        m_heard.fetchAndAddRelaxed(1);
    QObject::connectNotify(signal);
}

// Qt tells of a removal once however many connections went (and not at all for a destroyed
// receiver), so the count may stay above the true one: the signals then go out unheard, never
// the other way round.
void Lockable::disconnectNotify(const QMetaMethod &signal)
{
    if (isLockSignal(signal))
        m_heard.fetchAndAddRelaxed(-1);
    QObject::disconnectNotify(signal);
}

bool Lockable::isLockSignal(const QMetaMethod &signal)
{
    static const QMetaMethod lockedSignal = QMetaMethod::fromSignal(&Lockable::locked);
    static const QMetaMethod unlockedSignal = QMetaMethod::fromSignal(&Lockable::unlocked);
    return signal == lockedSignal || signal == unlockedSignal;
}

int Lockable::lockLevel() const
{
    return m_depth.loadAcquire();
}

bool Lockable::isLocked() const
{
    return m_depth.loadAcquire() != 0;
}

} // namespace Shared::Synchronization
