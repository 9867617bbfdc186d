#pragma once

#include <QString>

namespace Utilities::Diagrams::SeriesDataProvider::utils {
class SeriesCurveDataProvider;
}

namespace SeriesDataProvider::utils {

// The provider's option as text: the default only when the option is missing; an option
// without a text form gives the empty text.
QString GetStringOption(
    const Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider &provider,
    const QString &key, const QString &defaultValue);

} // namespace SeriesDataProvider::utils
