#pragma once

#include <Shared/Diagrams/Interfaces/SeriesRasterDataProviderInterface.h>
#include <Shared/Export.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesDataProviderBase.h>

namespace Utilities::Diagrams::SeriesDataProvider::utils {

// Instantiated once, in Quenby: an optimised caller that devirtualises a call through the
// interface must find the base's members there, not in a copy it never emitted.
extern template class QUENBY_EXPORT
    SeriesDataProviderBase<Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterface>;

// Base of the providers of images; a provider that needs signals puts QObject first.
class QUENBY_EXPORT SeriesRasterDataProvider
    : public SeriesDataProviderBase<Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterface>
{
public:
    SeriesRasterDataProvider(const SeriesRasterDataProvider &other);
    ~SeriesRasterDataProvider() override;

protected:
    SeriesRasterDataProvider(const QString &source, const bool &hasRefreshSignal);
};

} // namespace Utilities::Diagrams::SeriesDataProvider::utils
