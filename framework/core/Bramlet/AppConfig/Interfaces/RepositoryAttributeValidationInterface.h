#pragma once

#include <Bramlet/Export.h>

#include <QStringList>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {

// Attaches registered validations to the attributes that a path pattern matches.
class BRAMLET_INTERFACE RepositoryAttributeValidationInterface
{
public:
    using Ptr = std::shared_ptr<RepositoryAttributeValidationInterface>;

    // The names of the registered validations, ascending.
    virtual QStringList getValidationTypes() = 0;
    // How many matching attributes took (or gave up) the validation.
    virtual unsigned int addValidation(const QString &pathPattern,
                                       const QString &validationName) = 0;
    virtual unsigned int removeValidation(const QString &pathPattern,
                                          const QString &validationName) = 0;
    virtual ~RepositoryAttributeValidationInterface() = default;
};

} // namespace Bramlet::AppConfig::Interfaces
