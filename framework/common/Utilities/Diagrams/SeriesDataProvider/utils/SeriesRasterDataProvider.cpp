#include "SeriesRasterDataProvider.h"

namespace Utilities::Diagrams::SeriesDataProvider::utils {

template class SeriesDataProviderBase<
    Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterface>;

SeriesRasterDataProvider::SeriesRasterDataProvider(const QString &source,
                                                   const bool &hasRefreshSignal)
    : SeriesDataProviderBase(source, hasRefreshSignal)
{}

SeriesRasterDataProvider::SeriesRasterDataProvider(const SeriesRasterDataProvider &other) = default;

SeriesRasterDataProvider::~SeriesRasterDataProvider() = default;

} // namespace Utilities::Diagrams::SeriesDataProvider::utils
