#include "WrappedAttributesManipulationProvider.h"

#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>

#include <QReadWriteLock>

namespace Bramlet::AppConfig::utils {

namespace {

// Starts under the write lock, then runs or waits with the lock released; the task's flag.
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

// A create started under the write lock and run or waited for with the lock released.
template<typename Start>
bool WrappedAttributesManipulationProviderCreate(QReadWriteLock *lock, const Start &start)
{
    AttributesManipulationProvider::StartedCreate create;
    {
        QWriteLocker locker(lock);
        create = start();
    }
    return AttributesManipulationProvider::WaitForCreate(std::move(create));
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
    return m_provider && WrappedAttributesManipulationProviderCreate(m_lock, [&] {
               return m_provider->startCreateAttribute(path, value, point, accessMode);
           });
}

bool WrappedAttributesManipulationProvider::createCustomAttribute(
    const QString &path, const QVariant &value,
    const Interfaces::CustomAttributeDataInterface::Ptr &customData,
    const Notification::CreatePoint &point, const int &accessMode)
{
    return m_provider && WrappedAttributesManipulationProviderCreate(m_lock, [&] {
               return m_provider->startCreateCustomAttribute(path, value, point, customData,
                                                             accessMode);
           });
}

Notification::UpdateResult WrappedAttributesManipulationProvider::writeAttributeValue(
    const QString &path, const QVariant &value, const Notification::UpdatePoint &point)
{
    if (!m_provider)
        return Notification::UpdateNotProcessed;
    AttributesManipulationProvider::StartedWrite write;
    {
        QWriteLocker locker(m_lock);
        write = m_provider->startWriteAttributeValue(path, value, point);
    }
    // A task run on this thread runs with the lock released, as a pool task would.
    return AttributesManipulationProvider::WaitForWrite(std::move(write));
}

bool WrappedAttributesManipulationProvider::deleteAttribute(const QString &path,
                                                            const Notification::DeletePoint &point)
{
    return m_provider && WrappedAttributesManipulationProviderRun(
                             m_lock, [&] { return m_provider->startDeleteAttribute(path, point); });
}

} // namespace Bramlet::AppConfig::utils
