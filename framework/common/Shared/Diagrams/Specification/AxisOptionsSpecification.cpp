#include "Shared/Diagrams/Specification/AxisOptionsSpecification.h"

namespace Shared::Diagrams::Specification {

RangeOption::RangeOption() : RangeOption(true, QString(), QString())
{}

RangeOption::RangeOption(const QString &lower, const QString &upper)
    : RangeOption(false, lower, upper)
{}

RangeOption::RangeOption(const bool &isDefaultConstructed, const QString &lower,
                         const QString &upper)
    : m_isDefaultConstructed(isDefaultConstructed), m_lower(lower), m_upper(upper)
{}

RangeOption::RangeOption(const RangeOption &other) = default;
RangeOption &RangeOption::operator=(const RangeOption &other) = default;
RangeOption::~RangeOption() = default;

QString RangeOption::getLower() const
{
    return m_lower;
}

QString RangeOption::getUpper() const
{
    return m_upper;
}

bool RangeOption::isDefaultConstructed() const
{
    return m_isDefaultConstructed;
}

SymmetryOption::SymmetryOption() : SymmetryOption(true, false, QString())
{}

SymmetryOption::SymmetryOption(const bool &enabled, const QString &referenceRangeId)
    : SymmetryOption(false, enabled, referenceRangeId)
{}

SymmetryOption::SymmetryOption(const bool &isDefaultConstructed, const bool &enabled,
                               const QString &referenceRangeId)
    : m_isDefaultConstructed(isDefaultConstructed)
    , m_enabled(enabled)
    , m_referenceRangeId(referenceRangeId)
{}

SymmetryOption::SymmetryOption(const SymmetryOption &other) = default;
SymmetryOption &SymmetryOption::operator=(const SymmetryOption &other) = default;
SymmetryOption::~SymmetryOption() = default;

bool SymmetryOption::isEnabled() const
{
    return m_enabled;
}

QString SymmetryOption::getReferenceRangeId() const
{
    return m_referenceRangeId;
}

bool SymmetryOption::isDefaultConstructed() const
{
    return m_isDefaultConstructed;
}

AxisOptionsSpecification::AxisOptionsSpecification() = default;

AxisOptionsSpecification::AxisOptionsSpecification(const QMap<QString, QVariant> &options)
    : m_options(options)
{}

AxisOptionsSpecification::AxisOptionsSpecification(const AxisOptionsSpecification &other) = default;
AxisOptionsSpecification &
AxisOptionsSpecification::operator=(const AxisOptionsSpecification &other) = default;
AxisOptionsSpecification::~AxisOptionsSpecification() = default;

QVariant AxisOptionsSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

bool AxisOptionsSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

} // namespace Shared::Diagrams::Specification
