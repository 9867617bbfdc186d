#pragma once

#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include <QVariant>

namespace Shared::Localization {
class LocalizationInterface;
}

namespace Bramlet::AppConfig::Validation {

// The answer of a validation.
enum ValidationResult : int {
    Valid = 0,        // accepted unchanged
    Adjusted = 1,     // replaced by an accepted value
    Failed = 2,       // rejected
    Incompatible = 3, // cannot be brought to the checked type
};

// A check of the values written into attributes; a node of the repository thread whose child
// attributes are its parameters. One instance may be attached to many attributes, so it keeps
// no state per attribute.
class AttributeValidationInterface : public Shared::Hierarchy::HierarchyNodeInstance,
                                     public AppConfig::utils::AppConfigRepositoryEventThreadUser
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<AttributeValidationInterface>;

    explicit AttributeValidationInterface(const QString &id);

    // The name under which it is registered and attached.
    virtual QString getName() const = 0;
    // Checks the value and, on Adjusted, replaces it. The localization may be empty.
    virtual ValidationResult
    validate(const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
             QVariant &value) const = 0;

protected:
    ~AttributeValidationInterface() override;
};

} // namespace Bramlet::AppConfig::Validation
