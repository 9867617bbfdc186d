/*
 * Describes the screenshot tool by its identification, its enabled state and whether the axes
 * belong in the picture. The one identification is passed to the base class twice, as it also
 * serves as the instance identification.
 */
#include "Shared/Diagrams/Specification/PlotScreenShotSpecification.h"

namespace Shared::Diagrams::Specification {

// The two values are includeAxis, then enabled. Both are bool, so swapping them would compile and
// give a disabled tool that includes the axes.
PlotScreenShotSpecification::PlotScreenShotSpecification(const QString &identification)
    : PlotScreenShotSpecification(identification, false, true)
{}

PlotScreenShotSpecification::PlotScreenShotSpecification(const QString &identification,
                                                         const bool &includeAxis, bool enabled)
    : utils::ToolSpecification(identification, identification, enabled), m_includeAxis(includeAxis)
{}

PlotScreenShotSpecification::PlotScreenShotSpecification(const PlotScreenShotSpecification &other) =
    default;

PlotScreenShotSpecification &
PlotScreenShotSpecification::operator=(const PlotScreenShotSpecification &other)
{
    if (this != &other) {
        assignEnabled(other);
        m_includeAxis = other.m_includeAxis;
    }
    return *this;
}

PlotScreenShotSpecification::~PlotScreenShotSpecification() = default;

bool PlotScreenShotSpecification::includeAxis() const
{
    return m_includeAxis;
}

} // namespace Shared::Diagrams::Specification
