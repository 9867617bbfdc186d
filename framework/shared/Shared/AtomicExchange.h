#pragma once

#include <Shared/Synchronization/Lockable.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QAtomicInt>

#include <memory>

namespace Shared {

// Hands a value from the threads that change it to a reader that takes no lock unless a new
// value waits. The reader takes a pending value over with exchange(), copies value() while the
// cell stays locked and ends the take-over with release().
template<typename T> class AtomicExchange : public Synchronization::Lockable
{
public:
    explicit AtomicExchange(const T &value = T())
        : Lockable(nullptr, QMutex::NonRecursive), m_current(value), m_pending(value)
    {}

    QString getId() const override { return QString(); }

    void setValue(const T &value)
    {
        Synchronization::ScopedLock lock(this);
        if (value == m_pending)
            return;
        m_pending = value;
        m_changed.storeRelease(1);
    }

    // Posts the value even when it equals the one waiting, so that the reader takes it over
    // once more (a stop request, a list to rebuild from).
    void post(const T &value)
    {
        Synchronization::ScopedLock lock(this);
        m_pending = value;
        m_changed.storeRelease(1);
    }

    // True while a value set with setValue() or post() waits to be taken over.
    bool isChanged() const { return m_changed.loadAcquire() == 1; }

    // Takes a waiting value over and keeps the cell locked until release(); false (and
    // nothing locked) when no value waits.
    bool exchange()
    {
        if (m_changed.loadAcquire() != 1)
            return false;
        m_held = std::make_unique<Synchronization::ScopedLock>(this);
        m_current = m_pending;
        m_changed.storeRelease(0);
        return true;
    }

    void release() { m_held.reset(); }

    const T &value() const { return m_current; }

private:
    T m_current;
    T m_pending;
    QAtomicInt m_changed{0};
    std::unique_ptr<Synchronization::ScopedLock> m_held;
};

} // namespace Shared
