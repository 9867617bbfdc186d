/*
 * Builds the common part of a validation: a hierarchy node with the given id, created for the
 * thread that RepositoryHierarchyThreadProvider hands out.
 */
#include "AttributeValidationInterface.h"

#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>

namespace Bramlet::AppConfig::Validation {

AttributeValidationInterface::AttributeValidationInterface(const QString &id)
    : HierarchyNodeInstance(id, Core::RepositoryHierarchyThreadProvider::getInstance()->getThread())
    , AppConfigRepositoryEventThreadUser(this)
{}

AttributeValidationInterface::~AttributeValidationInterface() = default;

} // namespace Bramlet::AppConfig::Validation
