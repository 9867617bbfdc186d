#include "WrappedRepositoryBackendProvider.h"

#include <Bramlet/AppConfig/Backends/BackendReference.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>
#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>

#include <QReadWriteLock>

namespace Bramlet::AppConfig::utils {

WrappedRepositoryBackendProvider::WrappedRepositoryBackendProvider(
    const std::shared_ptr<RepositoryBackendProvider> &provider, QReadWriteLock *lock)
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
        QWriteLocker locker(m_lock);
        observer = m_provider->startCreateBackend(type, name, details, waitPoint);
    }
    if (!observer)
        return false;
    ObjectThreadCall::WaitFor(observer);
    return observer->getLastValue().second;
}

QString WrappedRepositoryBackendProvider::getBackendDescription(const QString &name)
{
    QReadLocker locker(m_lock);
    return m_provider ? m_provider->getBackendDescription(name) : QString();
}

bool WrappedRepositoryBackendProvider::saveBackend(const QString &name)
{
    QWriteLocker locker(m_lock);
    return m_provider && m_provider->saveBackend(name);
}

QStringList WrappedRepositoryBackendProvider::getBackendNames()
{
    QReadLocker locker(m_lock);
    return m_provider ? m_provider->getBackendNames() : QStringList();
}

bool WrappedRepositoryBackendProvider::hasBackend(const QString &name)
{
    QReadLocker locker(m_lock);
    return m_provider && m_provider->hasBackend(name);
}

Interfaces::BackendInterface::Ptr WrappedRepositoryBackendProvider::getBackend(const QString &name)
{
    QReadLocker locker(m_lock);
    const auto backend = m_provider ? m_provider->findBackend(name) : nullptr;
    if (!backend)
        return {};
    return std::make_shared<Backends::BackendReference>(backend);
}

} // namespace Bramlet::AppConfig::utils
