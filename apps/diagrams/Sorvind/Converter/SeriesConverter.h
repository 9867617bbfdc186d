#pragma once

#include "Converter/Converter.h"
#include "Converter/Environment.h"

#include <Shared/Diagrams/Specification/SeriesSpecification.h>

#include <QJsonValue>
#include <QList>

#include <memory>

namespace Converter {

// The series object: one member per series, in ascending order of the ids.
class SeriesConverter : public Converter
{
public:
    SeriesConverter();

    // The valid series.
    QList<std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>>
    convert(const Environment &environment) const;
    // Null when an axis or the pen does not convert.
    std::shared_ptr<Shared::Diagrams::Specification::SeriesSpecification>
    convertSeries(const QString &identification, const Environment &environment) const;
    // Never null.
    static std::shared_ptr<Shared::Diagrams::Specification::SeriesDataSpecification>
    convertSeriesData(const QJsonValue &value);
    // The default symbol when the one read is not valid.
    static Shared::Diagrams::Specification::SeriesSymbolSpecification
    convertSymbol(const QJsonValue &value);
};

} // namespace Converter
