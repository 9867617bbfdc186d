#pragma once

#include <Shared/Diagrams/Interfaces/SeriesDataProviderInterface.h>
#include <Shared/Diagrams/QwtRegion.h>
#include <Shared/Export.h>

#include <QPointF>
#include <QVector>

namespace Shared::Diagrams::Interfaces {

// A provider of curve and bar samples.
class QUENBY_INTERFACE SeriesCurveDataProviderInterface : public SeriesDataProviderInterface
{
public:
    SeriesCurveDataProviderInterface() {}
    SeriesCurveDataProviderInterface(const SeriesCurveDataProviderInterface &other)
        : SeriesDataProviderInterface(other)
    {}
    SeriesCurveDataProviderInterface &operator=(const SeriesCurveDataProviderInterface &other)
    {
        SeriesDataProviderInterface::operator=(other);
        return *this;
    }

    // Fills the samples of the region, laid out as the provider likes; returns the number of
    // points, below 1 for none.
    virtual int getDataSamples(QVector<double> &samples,
                               const QwtRegion &regionOfInterest) const = 0;
    // Point index (0 to count - 1) of samples filled by getDataSamples.
    virtual QPointF readSamplePoint(const int &index, const QVector<double> &samples) = 0;

protected:
    ~SeriesCurveDataProviderInterface() override = 0;
};

inline SeriesCurveDataProviderInterface::~SeriesCurveDataProviderInterface()
{}

using SeriesCurveDataProviderInterfacePtr = std::shared_ptr<SeriesCurveDataProviderInterface>;
using SeriesCurveDataProviderInterfaceConstPtr =
    std::shared_ptr<const SeriesCurveDataProviderInterface>;

} // namespace Shared::Diagrams::Interfaces
