#include "Lockable.h"

namespace Shared::Synchronization {

Lockable::Lockable(QObject *parent, const QMutex::RecursionMode &mode)
    : QObject(parent)
    , m_mutex(new QMutex(mode))
{}

Lockable::~Lockable()
{
    delete m_mutex;
}

int Lockable::lock() const
{
    m_mutex->lock();
    const int previous = m_depth.fetchAndAddOrdered(1);
    if (previous == 0)
        Q_EMIT locked();
    return previous + 1;
}

int Lockable::unlock() const
{
    const int previous = m_depth.fetchAndAddOrdered(-1);
    if (previous == 1)
        Q_EMIT unlocked();
    m_mutex->unlock();
    return previous - 1;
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
