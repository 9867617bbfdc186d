#include "Shared/Diagrams/Specification/GridSpecification.h"

#include <algorithm>

namespace Shared::Diagrams::Specification {

GridLines::GridLines() : GridLines(GridUnknown, QPen(), false)
{}

GridLines::GridLines(const GridIdentification &identification, const QPen &pen, const bool &enabled)
    : m_identification(identification), m_pen(pen), m_enabled(enabled)
{}

GridLines::GridLines(const GridLines &other) = default;
GridLines &GridLines::operator=(const GridLines &other) = default;
GridLines::~GridLines() = default;

GridIdentification GridLines::getIdentification() const
{
    return m_identification;
}

QPen GridLines::getGridPen() const
{
    return m_pen;
}

bool GridLines::isEnabled() const
{
    return m_enabled;
}

bool GridLines::isValid() const
{
    return m_identification != GridUnknown;
}

MajorGridLines::MajorGridLines(const QPen &pen, const bool &enabled)
    : GridLines(GridMajor, pen, enabled)
{}

MinorGridLines::MinorGridLines(const QPen &pen, const bool &enabled)
    : GridLines(GridMinor, pen, enabled)
{}

GridSpecification::GridSpecification() : GridSpecification(QString(), QwtPlot::axisCnt, {}, false)
{}

GridSpecification::GridSpecification(const QString &identification, const QwtPlot::Axis &axis,
                                     const QList<GridLines> &gridLines, bool enabled)
    : utils::ToolSpecification(identification, ConvertAxisIdentificationToString(axis), enabled)
    , m_axis(axis)
    , m_gridLines(gridLines)
{}

GridSpecification::GridSpecification(const GridSpecification &other) = default;

GridSpecification &GridSpecification::operator=(const GridSpecification &other)
{
    if (this != &other) {
        assignEnabled(other);
        m_axis = other.m_axis;
        m_gridLines = other.m_gridLines;
    }
    return *this;
}

GridSpecification::~GridSpecification() = default;

QwtPlot::Axis GridSpecification::getAxisIdentification() const
{
    return m_axis;
}

QList<GridLines> GridSpecification::getGridLines() const
{
    return m_gridLines;
}

GridLines
GridSpecification::getGridLineForGridIdentification(const GridIdentification &identification) const
{
    for (const auto &lines : m_gridLines)
        if (lines.getIdentification() == identification)
            return lines;
    return GridLines();
}

QPen GridSpecification::getGridLinesPen(const GridIdentification &identification) const
{
    const GridLines lines = getGridLineForGridIdentification(identification);
    return lines.isValid() ? lines.getGridPen() : QPen();
}

bool GridSpecification::hasGridLines(const GridIdentification &identification) const
{
    return getGridLineForGridIdentification(identification).isValid();
}

bool GridSpecification::isGridLineEnabled(const GridIdentification &identification) const
{
    const GridLines lines = getGridLineForGridIdentification(identification);
    return lines.isValid() && lines.isEnabled();
}

bool GridSpecification::isAxisIdentificationHorizontalAxis() const
{
    return m_axis == QwtPlot::xBottom || m_axis == QwtPlot::xTop;
}

bool GridSpecification::isValid() const
{
    return utils::ToolSpecification::isValid() && m_axis != QwtPlot::axisCnt &&
           std::all_of(m_gridLines.cbegin(), m_gridLines.cend(),
                       [](const GridLines &lines) { return lines.isValid(); });
}

} // namespace Shared::Diagrams::Specification
