/*
 * Locks a Lockable on construction and unlocks it on destruction; a null one is skipped.
 */
#include "ScopedLock.h"

namespace Shared::Synchronization {

ScopedLock::ScopedLock(const std::shared_ptr<const Lockable> &object)
    : m_owner(object)
    , m_target(object.get())
{
    if (m_target)
        m_target->lock();
}

ScopedLock::ScopedLock(const Lockable *object)
    : m_target(object)
{
    if (m_target)
        m_target->lock();
}

ScopedLock::~ScopedLock()
{
    if (m_target)
        m_target->unlock();
    // Released after the unlock, as this may destroy the target.
    m_owner.reset();
}

} // namespace Shared::Synchronization
