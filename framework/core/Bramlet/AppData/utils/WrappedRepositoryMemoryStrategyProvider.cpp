/*
 * Forwards the memory-strategy calls to the inner provider under the repository's lock and returns
 * its results unchanged. Listing the types takes the lock for reading, so several threads can list
 * at once, while installing and uninstalling exclude everyone else.
 */
#include "WrappedRepositoryMemoryStrategyProvider.h"

#include "Bramlet/AppData/utils/RepositoryMemoryStrategyProvider.h"

#include <QReadWriteLock>

namespace Bramlet::AppData::utils {

WrappedRepositoryMemoryStrategyProvider::WrappedRepositoryMemoryStrategyProvider(
    const std::shared_ptr<RepositoryMemoryStrategyProvider> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedRepositoryMemoryStrategyProvider::~WrappedRepositoryMemoryStrategyProvider() = default;

QStringList WrappedRepositoryMemoryStrategyProvider::getMemoryStrategyTypes() const
{
    // The locker lives until the returned list has been built, so no install or uninstall through
    // this class can run in between.
    QReadLocker locker(m_lock);
    return m_provider->getMemoryStrategyTypes();
}

int WrappedRepositoryMemoryStrategyProvider::installMemoryStrategy(const QString &classification,
                                                                   const QString &name,
                                                                   const QString &type)
{
    QWriteLocker locker(m_lock);
    return m_provider->installMemoryStrategy(classification, name, type);
}

bool WrappedRepositoryMemoryStrategyProvider::uninstallMemoryStrategy(const QString &classification,
                                                                      const QString &name)
{
    QWriteLocker locker(m_lock);
    return m_provider->uninstallMemoryStrategy(classification, name);
}

} // namespace Bramlet::AppData::utils
