/*
 * Keeps validations in a hash by name behind a mutex, with an atomic count beside it that lets
 * getValidations() skip the lock while the container is empty.
 */
#include "ValidationContainer.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>

namespace Bramlet::AppConfig::Validation::utils {

ValidationContainer::ValidationContainer() = default;

ValidationContainer::~ValidationContainer() = default;

QList<std::shared_ptr<AttributeValidationInterface>> ValidationContainer::getValidations()
{
    if (m_count.load(std::memory_order_acquire) == 0)
        return {};
    QMutexLocker locker(&m_mutex);
    // The caller gets its own list of shared pointers, so it can use the validations after the
    // lock is released, and one removed meanwhile stays alive as long as that list.
    return m_validations.values();
}

QStringList ValidationContainer::getValidationNames()
{
    QMutexLocker locker(&m_mutex);
    return m_validations.keys();
}

bool ValidationContainer::addValidation(
    const std::shared_ptr<AttributeValidationInterface> &validation)
{
    if (!validation)
        return false;
    const QString name = validation->getName();
    QMutexLocker locker(&m_mutex);
    // The first validation under a name stays until it is removed; a second one does not replace
    // it.
    if (m_validations.contains(name))
        return false;
    m_validations.insert(name, validation);
    m_count.store(m_validations.size(), std::memory_order_release);
    return true;
}

bool ValidationContainer::hasValidation(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    return m_validations.contains(name);
}

bool ValidationContainer::removeValidation(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    const bool removed = m_validations.remove(name) > 0;
    m_count.store(m_validations.size(), std::memory_order_release);
    return removed;
}

} // namespace Bramlet::AppConfig::Validation::utils
