#pragma once

#include <Shared/Diagrams/Interfaces/SeriesCurveDataProviderInterface.h>
#include <Shared/Export.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesDataProviderBase.h>

namespace Utilities::Diagrams::SeriesDataProvider::utils {

// Instantiated once, in Quenby: an optimised caller that devirtualises a call through the
// interface must find the base's members there, not in a copy it never emitted.
extern template class QUENBY_EXPORT
    SeriesDataProviderBase<Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>;

// Base of the providers of curve and bar samples; a provider that needs signals puts QObject first.
class QUENBY_EXPORT SeriesCurveDataProvider
    : public SeriesDataProviderBase<Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>
{
public:
    SeriesCurveDataProvider(const SeriesCurveDataProvider &other);
    ~SeriesCurveDataProvider() override;

protected:
    SeriesCurveDataProvider(const QString &source, const bool &hasRefreshSignal);
};

} // namespace Utilities::Diagrams::SeriesDataProvider::utils
