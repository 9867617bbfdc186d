#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

class QReadWriteLock;

namespace Shared::Localization {
class LocalizationInterface;
}

namespace Bramlet::Notification::utils {
class WrappedNotificationProvider;
}

namespace Bramlet::AppConfig {

namespace utils {
class WrappedRepositoryBackendProvider;
class WrappedAttributesQueryProvider;
class WrappedRepositoryAttributeValidationProvider;
class WrappedAttributesManipulationProvider;
} // namespace utils

// The configuration repository as modules receive it: the repository provider's sub-providers
// as they were when it was built, each wrapped so that every call holds the repository lock
// (read for queries, write while a change is started).
class ManagedRepository : public Interfaces::RepositoryInterface
{
public:
    // The localization goes to the query provider's references only. The lock is the
    // repository's recursive read/write lock, owned by the framework core.
    ManagedRepository(
        const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
        QReadWriteLock *lock);
    ~ManagedRepository() override;

    QStringList getBackendTypes() override;
    QString getPathFromPathElements(const QStringList &elements) override;
    QStringList getPathElementsFromPath(const QString &path) override;
    std::shared_ptr<Interfaces::RepositoryBackendInterface> getBackendInterface() override;
    std::shared_ptr<const Interfaces::RepositoryBackendInterface>
    getBackendInterface() const override;
    Interfaces::AttributesQueryInterface::Ptr getAttributesQueryInterface() override;
    Interfaces::AttributesManipulationInterface::Ptr getAttributesManipulationInterface() override;
    std::shared_ptr<const Interfaces::AttributesManipulationInterface>
    getAttributesManipulationInterface() const override;
    std::shared_ptr<Notification::Interfaces::NotificationInterface>
    getNotificationInterface() override;
    std::shared_ptr<const Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const override;
    Interfaces::RepositoryAttributeValidationInterface::Ptr
    getAttributeValidationInterface() override;
    std::shared_ptr<const Interfaces::RepositoryAttributeValidationInterface>
    getAttributeValidationInterface() const override;

private:
    QReadWriteLock *const m_lock;
    const std::shared_ptr<utils::WrappedRepositoryBackendProvider> m_backendProvider;
    const std::shared_ptr<utils::WrappedAttributesQueryProvider> m_queryProvider;
    const std::shared_ptr<Notification::utils::WrappedNotificationProvider> m_notificationProvider;
    const std::shared_ptr<utils::WrappedRepositoryAttributeValidationProvider> m_validationProvider;
    const std::shared_ptr<utils::WrappedAttributesManipulationProvider> m_manipulationProvider;
};

} // namespace Bramlet::AppConfig
