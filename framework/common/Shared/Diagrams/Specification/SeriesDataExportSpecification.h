#pragma once

#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <QStringList>

namespace Shared::Diagrams::Specification {

// The tool that exports the data of series; both identifications are the same text.
class QUENBY_EXPORT SeriesDataExportSpecification : public utils::ToolSpecification
{
public:
    explicit SeriesDataExportSpecification(const QString &identification);
    SeriesDataExportSpecification(const QString &identification, const QStringList &series,
                                  const bool &enabled);
    SeriesDataExportSpecification(const SeriesDataExportSpecification &other);
    SeriesDataExportSpecification &operator=(const SeriesDataExportSpecification &other);
    ~SeriesDataExportSpecification() override;

    QStringList getSeries() const;
    // Valid with at least one series.
    bool isValid() const override;

private:
    QStringList m_series;
};

} // namespace Shared::Diagrams::Specification
