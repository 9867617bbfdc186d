#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryAttributeValidationInterface.h>

class QReadWriteLock;

namespace Bramlet::AppConfig::utils {

class RepositoryAttributeValidationProvider;

// The validation interface modules receive: every call under the repository lock.
class WrappedRepositoryAttributeValidationProvider
    : public Interfaces::RepositoryAttributeValidationInterface
{
public:
    WrappedRepositoryAttributeValidationProvider(
        const std::shared_ptr<RepositoryAttributeValidationProvider> &provider,
        QReadWriteLock *lock);
    ~WrappedRepositoryAttributeValidationProvider() override;

    QStringList getValidationTypes() override;
    unsigned int addValidation(const QString &pathPattern, const QString &validationName) override;
    unsigned int removeValidation(const QString &pathPattern,
                                  const QString &validationName) override;

private:
    const std::shared_ptr<RepositoryAttributeValidationProvider> m_provider;
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppConfig::utils
