#include "Protocols/utils/ProtocolMessagePolicy.h"

#include <Shared/Synchronization/ScopedLock.h>

namespace Protocols::utils {

ProtocolMessagePolicy::ProtocolMessagePolicy() = default;

ProtocolMessagePolicy::~ProtocolMessagePolicy()
{
    const Shared::Synchronization::ScopedLock lock(this);
    m_pending.clear();
}

QString ProtocolMessagePolicy::getId() const
{
    return QString();
}

bool ProtocolMessagePolicy::isPending(const QString &name)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    return m_pending.contains(name);
}

bool ProtocolMessagePolicy::addPending(const QString &name)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    if (m_pending.contains(name))
        return false;
    m_pending.insert(name);
    return true;
}

bool ProtocolMessagePolicy::removePending(const QString &name)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    return m_pending.remove(name);
}

void ProtocolMessagePolicy::clearPending()
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    m_pending.clear();
}

} // namespace Protocols::utils
