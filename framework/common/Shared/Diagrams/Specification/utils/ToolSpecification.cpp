/*
 * Holds what tool specifications share: two identifications and an enabled flag. A derived class
 * passes them in through the protected constructors, and its own copy assignment calls
 * assignEnabled in place of the base assignment when its identifications are to stay.
 */
#include "Shared/Diagrams/Specification/utils/ToolSpecification.h"

namespace Shared::Diagrams::Specification::utils {

ToolSpecification::ToolSpecification(const QString &identification,
                                     const QString &instanceIdentification, const bool &enabled)
    : m_enabled(enabled)
    , m_identification(identification)
    , m_instanceIdentification(instanceIdentification)
{}

ToolSpecification::ToolSpecification(const ToolSpecification &other) = default;
// Takes over the two identifications as well, unlike assignEnabled.
ToolSpecification &ToolSpecification::operator=(const ToolSpecification &other) = default;
ToolSpecification::~ToolSpecification() = default;

void ToolSpecification::assignEnabled(const ToolSpecification &other)
{
    m_enabled = other.m_enabled;
}

QString ToolSpecification::getIdentification() const
{
    return m_identification;
}

QString ToolSpecification::getInstanceIdentification() const
{
    return m_instanceIdentification;
}

bool ToolSpecification::isValid() const
{
    return !m_identification.isEmpty();
}

bool ToolSpecification::isEnabled() const
{
    return m_enabled;
}

} // namespace Shared::Diagrams::Specification::utils
