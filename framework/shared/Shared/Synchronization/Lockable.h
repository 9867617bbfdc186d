#pragma once

#include <Shared/Export.h>

#include <QAtomicInt>
#include <QMutex>
#include <QObject>

namespace Shared::Synchronization {

// A Qt object with a recursive mutex, an atomic lock depth and locked/unlocked signals.
class QUENBY_EXPORT Lockable : public QObject
{
    Q_OBJECT

public:
    explicit Lockable(QObject *parent = nullptr, const QMutex::RecursionMode &mode = QMutex::Recursive);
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

private:
    QMutex *m_mutex;
    mutable QAtomicInt m_depth{0};
};

} // namespace Shared::Synchronization
