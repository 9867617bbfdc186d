/*
 * Gives modules one object for the whole repository, while the work stays with the sub-providers
 * of the RepositoryProvider singleton. The constructor wraps five of them around the same lock,
 * and the sub-interface getters only hand out these wrappers, which do their own locking. Three
 * calls go straight to the singleton instead: the backend types, under a read lock taken here, and
 * the two path conversions, without one.
 */
#include "ManagedRepository.h"

#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppConfig/utils/WrappedAttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/WrappedAttributesQueryProvider.h>
#include <Bramlet/AppConfig/utils/WrappedRepositoryAttributeValidationProvider.h>
#include <Bramlet/AppConfig/utils/WrappedRepositoryBackendProvider.h>
#include <Bramlet/Notification/utils/WrappedNotificationProvider.h>

#include <QReadWriteLock>

namespace Bramlet::AppConfig {

// The sub-providers are fetched once, so one exchanged in the RepositoryProvider later is not
// picked up here. The cast yields null, which the wrapper then receives, unless the backend
// provider is a utils::RepositoryBackendProvider. The localization goes to the manipulation
// wrapper as well as to the query wrapper. The lock is kept as a plain pointer and must outlive
// this object.
ManagedRepository::ManagedRepository(
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
    QReadWriteLock *lock)
    : m_lock(lock)
    , m_backendProvider(std::make_shared<utils::WrappedRepositoryBackendProvider>(
          std::dynamic_pointer_cast<utils::RepositoryBackendProvider>(
              utils::RepositoryProvider::getInstance()->getRepositoryBackendProvider()),
          lock))
    , m_queryProvider(std::make_shared<utils::WrappedAttributesQueryProvider>(
          utils::RepositoryProvider::getInstance()->getAttributesQueryProvider(), localization,
          lock))
    , m_notificationProvider(std::make_shared<Notification::utils::WrappedNotificationProvider>(
          utils::RepositoryProvider::getInstance()->getNotificationProvider(), lock))
    , m_validationProvider(std::make_shared<utils::WrappedRepositoryAttributeValidationProvider>(
          utils::RepositoryProvider::getInstance()->getRepositoryAttributeValidationProvider(),
          lock))
    , m_manipulationProvider(std::make_shared<utils::WrappedAttributesManipulationProvider>(
          utils::RepositoryProvider::getInstance()->getAttributesManipulationProvider(), lock,
          localization))
{}

ManagedRepository::~ManagedRepository() = default;

QStringList ManagedRepository::getBackendTypes()
{
    // Needed here because no wrapper stands between this call and the provider; it is released
    // only after the returned list is built.
    QReadLocker locker(m_lock);
    return utils::RepositoryProvider::getInstance()->getBackendTypes();
}

// Joining and splitting read only the root's separator, which never changes: without the
// repository lock, a read or write function may call them under its attribute's lock.
QString ManagedRepository::getPathFromPathElements(const QStringList &elements)
{
    return utils::RepositoryProvider::getInstance()->getPathFromPathElements(elements);
}

QStringList ManagedRepository::getPathElementsFromPath(const QString &path)
{
    return utils::RepositoryProvider::getInstance()->getPathElementsFromPath(path);
}

std::shared_ptr<Interfaces::RepositoryBackendInterface> ManagedRepository::getBackendInterface()
{
    // No lock is needed to hand out a wrapper: the member is const and set at construction. The
    // caller's copy keeps the wrapper alive even after this object is gone.
    return m_backendProvider;
}

std::shared_ptr<const Interfaces::RepositoryBackendInterface>
ManagedRepository::getBackendInterface() const
{
    return m_backendProvider;
}

Interfaces::AttributesQueryInterface::Ptr ManagedRepository::getAttributesQueryInterface()
{
    return m_queryProvider;
}

Interfaces::AttributesManipulationInterface::Ptr
ManagedRepository::getAttributesManipulationInterface()
{
    return m_manipulationProvider;
}

std::shared_ptr<const Interfaces::AttributesManipulationInterface>
ManagedRepository::getAttributesManipulationInterface() const
{
    return m_manipulationProvider;
}

std::shared_ptr<Notification::Interfaces::NotificationInterface>
ManagedRepository::getNotificationInterface()
{
    return m_notificationProvider;
}

std::shared_ptr<const Notification::Interfaces::NotificationInterface>
ManagedRepository::getNotificationInterface() const
{
    return m_notificationProvider;
}

Interfaces::RepositoryAttributeValidationInterface::Ptr
ManagedRepository::getAttributeValidationInterface()
{
    return m_validationProvider;
}

std::shared_ptr<const Interfaces::RepositoryAttributeValidationInterface>
ManagedRepository::getAttributeValidationInterface() const
{
    // The same wrapper as in the non-const call, not a copy; only the pointer's type becomes
    // const.
    return m_validationProvider;
}

} // namespace Bramlet::AppConfig
