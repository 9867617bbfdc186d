/*
 * Keeps a per-thread pointer to the current pool, which a scope sets and restores and a wait uses
 * to release and later re-reserve one thread.
 */
#include "PoolThreadWait.h"

#include <Shared/UnloadedLibraryTls.h>

#include <QThreadPool>

namespace Bramlet::Notification::utils {

namespace {
QUENBY_UNLOADED_LIBRARY_TLS thread_local QThreadPool *PoolThreadWaitCurrentPool = nullptr;
}

PoolThreadScope::PoolThreadScope(QThreadPool *pool) : m_previous(PoolThreadWaitCurrentPool)
{
    PoolThreadWaitCurrentPool = pool;
}

PoolThreadScope::~PoolThreadScope()
{
    PoolThreadWaitCurrentPool = m_previous;
}

// Outside a scope the pointer is null and the wait does nothing.
PoolThreadWait::PoolThreadWait() : m_pool(PoolThreadWaitCurrentPool)
{
    if (m_pool)
        m_pool->releaseThread();
}

PoolThreadWait::~PoolThreadWait()
{
    if (m_pool)
        m_pool->reserveThread();
}

} // namespace Bramlet::Notification::utils
