#pragma once

#include <Bramlet/Export.h>

#include <QList>
#include <QStringList>

#include <memory>

namespace Bramlet::AppConfig::Validation {
class AttributeValidationInterface;
}

namespace Bramlet::AppConfig::Validation::utils {

// The validations attached to an attribute, by name.
class BRAMLET_INTERFACE ValidationContainerInterface
{
public:
    using Ptr = std::shared_ptr<ValidationContainerInterface>;

    virtual ~ValidationContainerInterface() = default;
    virtual QList<std::shared_ptr<AttributeValidationInterface>> getValidations() = 0;
    virtual QStringList getValidationNames() = 0;
    // False for an empty validation or a name already attached.
    virtual bool addValidation(const std::shared_ptr<AttributeValidationInterface> &validation) = 0;
    virtual bool hasValidation(const QString &name) = 0;
    virtual bool removeValidation(const QString &name) = 0;
};

} // namespace Bramlet::AppConfig::Validation::utils
