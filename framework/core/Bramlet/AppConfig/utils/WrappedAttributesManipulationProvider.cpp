#include "WrappedAttributesManipulationProvider.h"

#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>

#include <QReadWriteLock>

namespace Bramlet::AppConfig::utils {

namespace {

// Starts under the write lock, then waits with the lock released; the task's flag.
template<typename Start>
bool WrappedAttributesManipulationProviderRun(QReadWriteLock *lock, const Start &start)
{
    decltype(start()) observer;
    {
        QWriteLocker locker(lock);
        observer = start();
    }
    if (!observer)
        return false;
    ObjectThreadCall::WaitFor(observer);
    return observer->getLastValue().second;
}

} // namespace

WrappedAttributesManipulationProvider::WrappedAttributesManipulationProvider(
    const std::shared_ptr<AttributesManipulationProvider> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedAttributesManipulationProvider::~WrappedAttributesManipulationProvider() = default;

bool WrappedAttributesManipulationProvider::createAttribute(const QString &path,
                                                            const QVariant &value,
                                                            const Notification::CreatePoint &point,
                                                            const int &accessMode)
{
    return m_provider && WrappedAttributesManipulationProviderRun(m_lock, [&] {
               return m_provider->startCreateAttribute(path, value, point, accessMode);
           });
}

bool WrappedAttributesManipulationProvider::createCustomAttribute(
    const QString &path, const QVariant &value,
    const Interfaces::CustomAttributeDataInterface::Ptr &customData,
    const Notification::CreatePoint &point, const int &accessMode)
{
    return m_provider && WrappedAttributesManipulationProviderRun(m_lock, [&] {
               return m_provider->startCreateCustomAttribute(path, value, point, customData,
                                                             accessMode);
           });
}

Notification::UpdateResult WrappedAttributesManipulationProvider::writeAttributeValue(
    const QString &path, const QVariant &value, const Notification::UpdatePoint &point)
{
    if (!m_provider)
        return Notification::UpdateNotProcessed;
    Notification::UpdateObserver::Ptr observer;
    bool notStarted = false;
    {
        QWriteLocker locker(m_lock);
        observer = m_provider->startWriteAttributeValue(path, value, point, notStarted);
    }
    if (!observer)
        return notStarted ? Notification::UpdateNotProcessed : Notification::UpdateError;
    ObjectThreadCall::WaitFor(observer);
    const auto pair = observer->getLastValue();
    // A task dropped before it ran reported no point at all.
    return pair.first == 0 ? Notification::UpdateNotProcessed : pair.second;
}

bool WrappedAttributesManipulationProvider::deleteAttribute(const QString &path,
                                                            const Notification::DeletePoint &point)
{
    return m_provider && WrappedAttributesManipulationProviderRun(
                             m_lock, [&] { return m_provider->startDeleteAttribute(path, point); });
}

} // namespace Bramlet::AppConfig::utils
