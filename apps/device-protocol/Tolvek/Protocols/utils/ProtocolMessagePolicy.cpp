#include "Protocols/utils/ProtocolMessagePolicy.h"

#include <QMutexLocker>

namespace Protocols::utils {

ProtocolMessagePolicy::ProtocolMessagePolicy() = default;

ProtocolMessagePolicy::~ProtocolMessagePolicy() = default;

bool ProtocolMessagePolicy::isPending(const QString &name) const
{
    const QMutexLocker locker(&m_mutex);
    return m_pending.contains(name);
}

bool ProtocolMessagePolicy::addPending(const QString &name)
{
    const QMutexLocker locker(&m_mutex);
    if (m_pending.contains(name))
        return false;
    m_pending.insert(name);
    return true;
}

bool ProtocolMessagePolicy::removePending(const QString &name)
{
    const QMutexLocker locker(&m_mutex);
    return m_pending.remove(name);
}

void ProtocolMessagePolicy::clearPending()
{
    const QMutexLocker locker(&m_mutex);
    m_pending.clear();
}

} // namespace Protocols::utils
