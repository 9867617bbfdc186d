#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/Lockable.h>

#include <memory>

namespace Shared::Synchronization {

// Holds a Lockable for its own lifetime; made from a shared pointer it also keeps the
// object alive.
class QUENBY_EXPORT ScopedLock
{
public:
    explicit ScopedLock(const std::shared_ptr<const Lockable> &object);
    explicit ScopedLock(const Lockable *object);
    virtual ~ScopedLock();

    ScopedLock(const ScopedLock &) = delete;
    ScopedLock &operator=(const ScopedLock &) = delete;

private:
    std::shared_ptr<const Lockable> m_owner;
    const Lockable *m_target;
};

} // namespace Shared::Synchronization
