#include "SeriesRasterDataProvider.h"

namespace Utilities::Diagrams::SeriesDataProvider::utils {

SeriesRasterDataProvider::SeriesRasterDataProvider(const QString &source,
                                                   const bool &hasRefreshSignal)
    : SeriesDataProviderBase(source, hasRefreshSignal)
{}

SeriesRasterDataProvider::SeriesRasterDataProvider(const SeriesRasterDataProvider &other) = default;

SeriesRasterDataProvider::~SeriesRasterDataProvider() = default;

} // namespace Utilities::Diagrams::SeriesDataProvider::utils
