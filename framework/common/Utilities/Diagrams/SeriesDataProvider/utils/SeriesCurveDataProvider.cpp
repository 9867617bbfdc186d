/*
 * Holds the single instantiation of the provider base for curve samples, and the constructors and
 * destructor of the class built on it.
 */
#include "SeriesCurveDataProvider.h"

namespace Utilities::Diagrams::SeriesDataProvider::utils {

// Counterpart of the header's extern template declaration; without it, users of the base would
// fail to link.
template class SeriesDataProviderBase<
    Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>;

SeriesCurveDataProvider::SeriesCurveDataProvider(const QString &source,
                                                 const bool &hasRefreshSignal)
    : SeriesDataProviderBase(source, hasRefreshSignal)
{}

SeriesCurveDataProvider::SeriesCurveDataProvider(const SeriesCurveDataProvider &other) = default;

SeriesCurveDataProvider::~SeriesCurveDataProvider() = default;

} // namespace Utilities::Diagrams::SeriesDataProvider::utils
