/*
 * Declares a locking layer over RepositoryMemoryStrategyProvider. It holds no strategies itself,
 * just the inner provider and the lock.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/RepositoryMemoryStrategyInterface.h>

#include <memory>

class QReadWriteLock;

namespace Bramlet::AppData::utils {

class RepositoryMemoryStrategyProvider;

// The memory-strategy interface that modules get: every call holds the repository's lock.
class WrappedRepositoryMemoryStrategyProvider : public Interfaces::RepositoryMemoryStrategyInterface
{
public:
    WrappedRepositoryMemoryStrategyProvider(
        const std::shared_ptr<RepositoryMemoryStrategyProvider> &provider, QReadWriteLock *lock);
    ~WrappedRepositoryMemoryStrategyProvider() override;

    QStringList getMemoryStrategyTypes() const override;
    int installMemoryStrategy(const QString &classification, const QString &name,
                              const QString &type) override;
    bool uninstallMemoryStrategy(const QString &classification, const QString &name) override;

private:
    // Shared ownership keeps the inner provider alive as long as this object is.
    const std::shared_ptr<RepositoryMemoryStrategyProvider> m_provider;
    // Not owned: the lock has to outlive this object, whose methods all lock through it except the
    // constructor and destructor.
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::utils
