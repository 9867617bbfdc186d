#include "WrappedRepositoryAttributeValidationProvider.h"

#include <Bramlet/AppConfig/utils/RepositoryAttributeValidationProvider.h>

#include <QReadWriteLock>

namespace Bramlet::AppConfig::utils {

WrappedRepositoryAttributeValidationProvider::WrappedRepositoryAttributeValidationProvider(
    const std::shared_ptr<RepositoryAttributeValidationProvider> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedRepositoryAttributeValidationProvider::~WrappedRepositoryAttributeValidationProvider() =
    default;

QStringList WrappedRepositoryAttributeValidationProvider::getValidationTypes()
{
    QReadLocker locker(m_lock);
    return m_provider ? m_provider->getValidationTypes() : QStringList();
}

unsigned int
WrappedRepositoryAttributeValidationProvider::addValidation(const QString &pathPattern,
                                                            const QString &validationName)
{
    QWriteLocker locker(m_lock);
    return m_provider ? m_provider->addValidation(pathPattern, validationName) : 0;
}

unsigned int
WrappedRepositoryAttributeValidationProvider::removeValidation(const QString &pathPattern,
                                                               const QString &validationName)
{
    QWriteLocker locker(m_lock);
    return m_provider ? m_provider->removeValidation(pathPattern, validationName) : 0;
}

} // namespace Bramlet::AppConfig::utils
