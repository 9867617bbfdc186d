#include "AttributeValidationInterface.h"

namespace Bramlet::AppConfig::Validation {

AttributeValidationInterface::AttributeValidationInterface(const QString &id)
    : HierarchyNodeInstance(id), AppConfigRepositoryEventThreadUser(this)
{}

AttributeValidationInterface::~AttributeValidationInterface() = default;

} // namespace Bramlet::AppConfig::Validation
