#pragma once

#include <Bramlet/AppConfig/Validation/utils/ValidationContainerInterface.h>

#include <QHash>
#include <QMutex>

#include <atomic>

namespace Bramlet::AppConfig::Validation::utils {

// Holds the validations attached to one attribute under their names.
class ValidationContainer : public ValidationContainerInterface
{
public:
    ValidationContainer();
    ~ValidationContainer() override;

    QList<std::shared_ptr<AttributeValidationInterface>> getValidations() override;
    QStringList getValidationNames() override;
    bool addValidation(const std::shared_ptr<AttributeValidationInterface> &validation) override;
    bool hasValidation(const QString &name) override;
    bool removeValidation(const QString &name) override;

private:
    QMutex m_mutex{QMutex::Recursive};
    QHash<QString, std::shared_ptr<AttributeValidationInterface>> m_validations;
    // Their number, set under the mutex: a write of an attribute without validations (nearly
    // every one) takes no lock for them.
    std::atomic<int> m_count{0};
};

} // namespace Bramlet::AppConfig::Validation::utils
