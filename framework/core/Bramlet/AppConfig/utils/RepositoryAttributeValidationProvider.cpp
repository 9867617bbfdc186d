/*
 * Adds and removes validations on the nodes a path pattern matches. Both operations collect the
 * containers with the same query, then count those that report success. The validation repository
 * is needed only to turn a name into a validation when adding.
 */
#include "RepositoryAttributeValidationProvider.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>

namespace Bramlet::AppConfig::utils {

RepositoryAttributeValidationProvider::RepositoryAttributeValidationProvider(
    const Shared::Hierarchy::HierarchyNode::Ptr &root)
    : m_root(root)
{}

RepositoryAttributeValidationProvider::~RepositoryAttributeValidationProvider() = default;

QStringList RepositoryAttributeValidationProvider::getValidationTypes()
{
    return Validation::AttributeValidationRepository::getInstance()->getValidationNames();
}

QList<Validation::utils::ValidationContainerInterface::Ptr>
RepositoryAttributeValidationProvider::queryValidationContainers(const QString &pathPattern)
{
    QList<Validation::utils::ValidationContainerInterface::Ptr> containers;
    // The query asks for plain nodes, and the cast then picks out those that are containers; other
    // matches are skipped without an error. The constness is cast away because callers change the
    // containers.
    for (const auto &node : m_root->queryChildren<Shared::Hierarchy::HierarchyNode>(pathPattern)) {
        if (auto container =
                std::dynamic_pointer_cast<const Validation::utils::ValidationContainerInterface>(
                    node)) {
            containers.append(
                std::const_pointer_cast<Validation::utils::ValidationContainerInterface>(
                    container));
        }
    }
    return containers;
}

unsigned int RepositoryAttributeValidationProvider::addValidation(const QString &pathPattern,
                                                                  const QString &validationName)
{
    const auto containers = queryValidationContainers(pathPattern);
    const auto validation =
        Validation::AttributeValidationRepository::getInstance()->getValidation(validationName);
    // Zero stands for a pattern without containers as well as for an unknown name. A null
    // validation never reaches a container.
    if (containers.isEmpty() || !validation)
        return 0;
    unsigned int added = 0;
    for (const auto &container : containers) {
        // When three containers match and one returns false, the result is 2.
        if (container->addValidation(validation))
            ++added;
    }
    return added;
}

unsigned int RepositoryAttributeValidationProvider::removeValidation(const QString &pathPattern,
                                                                     const QString &validationName)
{
    unsigned int removed = 0;
    for (const auto &container : queryValidationContainers(pathPattern)) {
        // Removal passes the name straight to the container, so it does not depend on the
        // validation still being found in the repository.
        if (container->removeValidation(validationName))
            ++removed;
    }
    return removed;
}

} // namespace Bramlet::AppConfig::utils
