#include "Lockable.h"

#include <QMetaMethod>
#include <QThread>

namespace Shared::Synchronization {

Lockable::Lockable(QObject *parent, const QMutex::RecursionMode &mode)
    : QObject(parent), m_mutex(QMutex::NonRecursive), m_recursive(mode == QMutex::Recursive)
{}

Lockable::~Lockable() = default;

int Lockable::lock() const
{
    if (!m_recursive) {
        m_mutex.lock();
    } else {
        // Only this thread can have stored its own handle, so a relaxed load is enough to tell.
        const Qt::HANDLE self = QThread::currentThreadId();
        if (m_owner.loadRelaxed() != self) {
            m_mutex.lock();
            m_owner.storeRelaxed(self);
        }
    }
    const int previous = m_depth.fetchAndAddOrdered(1);
    if (previous == 0 && m_heard.loadRelaxed())
        Q_EMIT locked();
    return previous + 1;
}

int Lockable::unlock() const
{
    const int previous = m_depth.fetchAndAddOrdered(-1);
    if (previous == 1 && m_heard.loadRelaxed())
        Q_EMIT unlocked();
    if (!m_recursive) {
        m_mutex.unlock();
    } else if (previous == 1) {
        m_owner.storeRelaxed(nullptr);
        m_mutex.unlock();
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
