/*
 * Declares the entry point to the repository: backend types and path conversion are answered
 * directly, while backends, queries, changes, notifications and validations are reached through
 * sub-interfaces handed out as shared pointers.
 */
#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryAttributeValidationInterface.h>

#include <QStringList>

namespace Bramlet::Notification::Interfaces {
// Declared only, which is enough for a shared pointer; a caller that uses the object includes its
// header itself.
class NotificationInterface;
}

namespace Bramlet::AppConfig::Interfaces {

class RepositoryBackendInterface;

// The configuration repository as a whole: its sub-interfaces and its path rules.
class BRAMLET_INTERFACE RepositoryInterface
{
public:
    using Ptr = std::shared_ptr<RepositoryInterface>;

    virtual QStringList getBackendTypes() = 0;
    virtual QString getPathFromPathElements(const QStringList &elements) = 0;
    virtual QStringList getPathElementsFromPath(const QString &path) = 0;
    virtual std::shared_ptr<RepositoryBackendInterface> getBackendInterface() = 0;
    // Every call of RepositoryBackendInterface is non-const, so this pointer can be tested or
    // passed on, but not even the backend names can be read through it.
    virtual std::shared_ptr<const RepositoryBackendInterface> getBackendInterface() const = 0;
    // Has no const overload, unlike the other sub-interfaces, so a query needs a non-const
    // repository.
    virtual AttributesQueryInterface::Ptr getAttributesQueryInterface() = 0;
    virtual AttributesManipulationInterface::Ptr getAttributesManipulationInterface() = 0;
    virtual std::shared_ptr<const AttributesManipulationInterface>
    getAttributesManipulationInterface() const = 0;
    virtual std::shared_ptr<Notification::Interfaces::NotificationInterface>
    getNotificationInterface() = 0;
    virtual std::shared_ptr<const Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const = 0;
    virtual RepositoryAttributeValidationInterface::Ptr getAttributeValidationInterface() = 0;
    virtual std::shared_ptr<const RepositoryAttributeValidationInterface>
    getAttributeValidationInterface() const = 0;
    virtual ~RepositoryInterface() = default;
};

} // namespace Bramlet::AppConfig::Interfaces
