#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryAttributeValidationInterface.h>
#include <Bramlet/AppConfig/Validation/utils/ValidationContainerInterface.h>

#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppConfig::utils {

// Attaches registered validations to the attributes below the root that a pattern matches.
class RepositoryAttributeValidationProvider
    : public Interfaces::RepositoryAttributeValidationInterface
{
public:
    explicit RepositoryAttributeValidationProvider(
        const Shared::Hierarchy::HierarchyNode::Ptr &root);
    ~RepositoryAttributeValidationProvider() override;

    QStringList getValidationTypes() override;
    unsigned int addValidation(const QString &pathPattern, const QString &validationName) override;
    unsigned int removeValidation(const QString &pathPattern,
                                  const QString &validationName) override;

    // The matching nodes that are validation containers, in the order found.
    QList<Validation::utils::ValidationContainerInterface::Ptr>
    queryValidationContainers(const QString &pathPattern);

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
};

} // namespace Bramlet::AppConfig::utils
