#include "WrappedRepositoryMemoryStrategyProvider.h"

#include "Bramlet/AppData/utils/RepositoryMemoryStrategyProvider.h"

#include <Shared/Synchronization/RecursiveReadWriteLock.h>

namespace Bramlet::AppData::utils {

WrappedRepositoryMemoryStrategyProvider::WrappedRepositoryMemoryStrategyProvider(
    const std::shared_ptr<RepositoryMemoryStrategyProvider> &provider,
    Shared::Synchronization::RecursiveReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedRepositoryMemoryStrategyProvider::~WrappedRepositoryMemoryStrategyProvider() = default;

QStringList WrappedRepositoryMemoryStrategyProvider::getMemoryStrategyTypes() const
{
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    return m_provider->getMemoryStrategyTypes();
}

int WrappedRepositoryMemoryStrategyProvider::installMemoryStrategy(const QString &classification,
                                                                   const QString &name,
                                                                   const QString &type)
{
    Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
    return m_provider->installMemoryStrategy(classification, name, type);
}

bool WrappedRepositoryMemoryStrategyProvider::uninstallMemoryStrategy(const QString &classification,
                                                                      const QString &name)
{
    Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
    return m_provider->uninstallMemoryStrategy(classification, name);
}

} // namespace Bramlet::AppData::utils
