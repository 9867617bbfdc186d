/*
 * Serves validations in two separate steps: createValidation builds a new instance from the
 * creator of a type, and registerValidation stores a built instance under its own name, where
 * getValidation finds it. createValidation does not register what it builds, so that is left to
 * the caller. The read/write lock guards the map of names, not the creators.
 */
#include "AttributeValidationRepository.h"

#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

namespace Bramlet::AppConfig::Validation {

AttributeValidationRepository *AttributeValidationRepository::getInstance()
{
    return Shared::Singleton<AttributeValidationRepository>::getInstance();
}

// With null given, getInternalSettings asks the repository provider each time.
AttributeValidationRepository::AttributeValidationRepository() : InternalSettingsProvider(nullptr)
{}

AttributeValidationRepository::~AttributeValidationRepository() = default;

AttributeValidationInterface::Ptr
AttributeValidationRepository::createValidation(const QString &type, const QString &name)
{
    const auto settings = getInternalSettings();
    // Case is ignored also when there are no settings. A type "Range" is then looked up as
    // "range", so a creator registered as "Range" would not be found.
    const bool ignoreCase =
        !settings || settings->getValue<bool>(QStringLiteral("repository"),
                                              QStringLiteral("names_ignore_case"), true);
    // The local copy keeps the iterator below valid until the creator has run.
    const auto creators = getRegisteredProducts();
    const auto creator = creators.constFind(ignoreCase ? type.toLower() : type);
    return creator == creators.constEnd() ? nullptr : (*creator)(name);
}

bool AttributeValidationRepository::registerValidation(
    const AttributeValidationInterface::Ptr &validation)
{
    if (!validation || validation->getName().isEmpty())
        return false;
    {
        QWriteLocker locker(&m_lock);
        // Check and insert share one write lock, so of two threads registering the same name only
        // one succeeds.
        if (m_validations.contains(validation->getName()))
            return false;
        m_validations.insert(validation->getName(), validation);
    }
    // Listed outside the registry's lock: the list takes node locks, which come first.
    const auto list = AppConfig::utils::RepositoryProvider::getInstance()->getInternalList(
        QStringLiteral("validations"), QStringLiteral("names"));
    // Without the list the validation stays registered and the call still returns true.
    if (list) {
        list->addElementToList(validation->getId(),
                               QVariant::fromValue(Shared::Hierarchy::HierarchyStringPathLink(
                                   validation->getNodePath())),
                               true);
    }
    return true;
}

AttributeValidationInterface::Ptr AttributeValidationRepository::getValidation(const QString &name)
{
    QReadLocker locker(&m_lock);
    // An unknown name gives an empty pointer.
    return m_validations.value(name);
}

QStringList AttributeValidationRepository::getValidationNames()
{
    QReadLocker locker(&m_lock);
    return m_validations.keys();
}

} // namespace Bramlet::AppConfig::Validation
