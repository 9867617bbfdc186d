/*
 * Describes the export tool by its identification, its enabled state and the list of series to
 * export. One text fills both identifications of the base class.
 */
#include "Shared/Diagrams/Specification/SeriesDataExportSpecification.h"

namespace Shared::Diagrams::Specification {

// Starts disabled and with no series, so isValid() is false until an object with a filled list is
// assigned.
SeriesDataExportSpecification::SeriesDataExportSpecification(const QString &identification)
    : SeriesDataExportSpecification(identification, {}, false)
{}

SeriesDataExportSpecification::SeriesDataExportSpecification(const QString &identification,
                                                             const QStringList &series,
                                                             const bool &enabled)
    : utils::ToolSpecification(identification, identification, enabled), m_series(series)
{}

SeriesDataExportSpecification::SeriesDataExportSpecification(
    const SeriesDataExportSpecification &other) = default;

SeriesDataExportSpecification &
SeriesDataExportSpecification::operator=(const SeriesDataExportSpecification &other)
{
    if (this != &other) {
        // The base part goes through assignEnabled(), the series list is copied separately.
        assignEnabled(other);
        m_series = other.m_series;
    }
    return *this;
}

SeriesDataExportSpecification::~SeriesDataExportSpecification() = default;

QStringList SeriesDataExportSpecification::getSeries() const
{
    return m_series;
}

bool SeriesDataExportSpecification::isValid() const
{
    // Tests only that the list has an entry; the names in it are not checked against existing
    // series.
    return utils::ToolSpecification::isValid() && !m_series.isEmpty();
}

} // namespace Shared::Diagrams::Specification
