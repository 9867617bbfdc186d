#include "WrappedRepositoryBackendProvider.h"

#include <Bramlet/AppConfig/Backends/BackendReference.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>
#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>

#include <Shared/Synchronization/RecursiveReadWriteLock.h>

namespace Bramlet::AppConfig::utils {

WrappedRepositoryBackendProvider::WrappedRepositoryBackendProvider(
    const std::shared_ptr<RepositoryBackendProvider> &provider,
    Shared::Synchronization::RecursiveReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedRepositoryBackendProvider::~WrappedRepositoryBackendProvider() = default;

bool WrappedRepositoryBackendProvider::createBackend(
    const QString &type, const QString &name, const Backends::BackendCreateDataDetails &details,
    const Notification::CreatePoint &waitPoint)
{
    if (!m_provider)
        return false;
    Notification::CreateObserver::Ptr observer;
    {
        Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
        observer = m_provider->startCreateBackend(type, name, details, waitPoint);
    }
    if (!observer)
        return false;
    ObjectThreadCall::WaitFor(observer);
    return observer->getLastValue().second;
}

QString WrappedRepositoryBackendProvider::getBackendDescription(const QString &name)
{
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    return m_provider ? m_provider->getBackendDescription(name) : QString();
}

bool WrappedRepositoryBackendProvider::saveBackend(const QString &name)
{
    Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
    return m_provider && m_provider->saveBackend(name);
}

QStringList WrappedRepositoryBackendProvider::getBackendNames()
{
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    return m_provider ? m_provider->getBackendNames() : QStringList();
}

bool WrappedRepositoryBackendProvider::hasBackend(const QString &name)
{
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    return m_provider && m_provider->hasBackend(name);
}

Interfaces::BackendInterface::Ptr WrappedRepositoryBackendProvider::getBackend(const QString &name)
{
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    const auto backend = m_provider ? m_provider->findBackend(name) : nullptr;
    if (!backend)
        return {};
    return std::make_shared<Backends::BackendReference>(backend);
}

} // namespace Bramlet::AppConfig::utils
