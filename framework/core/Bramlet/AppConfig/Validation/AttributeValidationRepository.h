#pragma once

#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>

#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QMap>
#include <QReadWriteLock>

#include <functional>

namespace Bramlet::AppConfig::Validation {

using ValidationCreator = std::function<AttributeValidationInterface::Ptr(const QString &name)>;

// The process-wide registry of validation instances by name, and the factory of validation
// types. A registered name is never replaced or removed.
class AttributeValidationRepository
    : public Shared::Singleton<AttributeValidationRepository>,
      public Shared::Factory<AttributeValidationInterface, QString,
                             AttributeValidationInterface::Ptr, ValidationCreator>,
      public InternalSettingsProvider
{
public:
    // Defined in the library, so that every caller reaches the library's one instance.
    static AttributeValidationRepository *getInstance();

    // A new validation of the type (lower-cased while "names_ignore_case" holds), or empty.
    AttributeValidationInterface::Ptr createValidation(const QString &type, const QString &name);
    // False for an empty or unnamed validation and for a name already registered.
    bool registerValidation(const AttributeValidationInterface::Ptr &validation);
    AttributeValidationInterface::Ptr getValidation(const QString &name);
    // The registered names, ascending.
    QStringList getValidationNames();

protected:
    AttributeValidationRepository();
    ~AttributeValidationRepository() override;

private:
    QReadWriteLock m_lock;
    QMap<QString, AttributeValidationInterface::Ptr> m_validations;
};

} // namespace Bramlet::AppConfig::Validation
