#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>

class QReadWriteLock;

namespace Bramlet::AppConfig::utils {

class RepositoryBackendProvider;

// The backend interface modules receive: every call under the repository lock; a creation
// holds the write lock only while its task is started, and found backends are handed out as
// references.
class WrappedRepositoryBackendProvider : public Interfaces::RepositoryBackendInterface
{
public:
    WrappedRepositoryBackendProvider(const std::shared_ptr<RepositoryBackendProvider> &provider,
                                     QReadWriteLock *lock);
    ~WrappedRepositoryBackendProvider() override;

    bool createBackend(const QString &type, const QString &name,
                       const Backends::BackendCreateDataDetails &details,
                       const Notification::CreatePoint &waitPoint) override;
    QString getBackendDescription(const QString &name) override;
    bool saveBackend(const QString &name) override;
    QStringList getBackendNames() override;
    bool hasBackend(const QString &name) override;
    Interfaces::BackendInterface::Ptr getBackend(const QString &name) override;

private:
    const std::shared_ptr<RepositoryBackendProvider> m_provider;
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppConfig::utils
