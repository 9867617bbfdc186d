#pragma once

#include <Shared/Export.h>

#include <QAtomicInt>
#include <QAtomicPointer>
#include <QMutex>
#include <QObject>

namespace Shared::Synchronization {

// A Qt object with a recursive mutex, an atomic lock depth and locked/unlocked signals. The
// signals are emitted only while something is connected to one of them.
class QUENBY_EXPORT Lockable : public QObject
{
    Q_OBJECT

public:
    explicit Lockable(QObject *parent = nullptr,
                      const QMutex::RecursionMode &mode = QMutex::Recursive);
    ~Lockable() override;

    int lock() const;
    int unlock() const;
    int lockLevel() const;

public Q_SLOTS:
    virtual bool isLocked() const;
    virtual QString getId() const = 0;

Q_SIGNALS:
    void locked() const;
    void unlocked() const;

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    static bool isLockSignal(const QMetaMethod &signal);

    // Always a plain mutex, beside the depth it guards: recursion is counted here (a recursive
    // QMutex costs a chain of calls on every lock), and a lock meets one cache line.
    mutable QMutex m_mutex;
    // The thread that holds a recursive one; only that thread stores its own handle.
    mutable QAtomicPointer<void> m_owner{nullptr};
    const bool m_recursive;
    mutable QAtomicInt m_depth{0};
    // Connections to locked or unlocked, never counted below the true number.
    QAtomicInt m_heard{0};
};

} // namespace Shared::Synchronization
