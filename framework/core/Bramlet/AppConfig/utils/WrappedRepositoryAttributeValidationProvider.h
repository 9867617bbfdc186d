#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryAttributeValidationInterface.h>

namespace Shared::Synchronization {
class RecursiveReadWriteLock;
}

namespace Bramlet::AppConfig::utils {

class RepositoryAttributeValidationProvider;

// The validation interface modules receive: every call under the repository lock.
class WrappedRepositoryAttributeValidationProvider
    : public Interfaces::RepositoryAttributeValidationInterface
{
public:
    WrappedRepositoryAttributeValidationProvider(
        const std::shared_ptr<RepositoryAttributeValidationProvider> &provider,
        Shared::Synchronization::RecursiveReadWriteLock *lock);
    ~WrappedRepositoryAttributeValidationProvider() override;

    QStringList getValidationTypes() override;
    unsigned int addValidation(const QString &pathPattern, const QString &validationName) override;
    unsigned int removeValidation(const QString &pathPattern,
                                  const QString &validationName) override;

private:
    const std::shared_ptr<RepositoryAttributeValidationProvider> m_provider;
    Shared::Synchronization::RecursiveReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppConfig::utils
