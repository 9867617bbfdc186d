#pragma once

#include <Shared/Diagrams/QwtRegion.h>
#include <Shared/Export.h>

#include <QRectF>
#include <QVariant>

#include <memory>

class QwtPlotItem;

namespace Shared::Diagrams::Interfaces {

// A plotted series; its implementations are plot items too.
class QUENBY_EXPORT SeriesInterface
{
public:
    SeriesInterface();
    SeriesInterface(const SeriesInterface &other);
    SeriesInterface &operator=(const SeriesInterface &other);

    virtual QwtPlotItem *getPlotItem() = 0;
    // Reloads when the provider's stamp changed or it signalled a refresh; true when reloaded.
    virtual bool refreshSeriesData(const QwtRegion &regionOfInterest) = 0;
    // QwtPlot::Axis values.
    virtual int getXAxis() = 0;
    virtual int getYAxis() = 0;
    virtual void detach() = 0;
    // Of the loaded data, in plot coordinates (y grows upwards); invalid without data.
    virtual QRectF boundingRect() = 0;
    // Keys: 0 colour, 1 baseline, 2 auto hide, 3 direct refresh, 4 the series specification.
    virtual QVariant getSeriesAttribute(int key) = 0;
    // Stored only when applying it to the plot item succeeded.
    virtual bool setSeriesAttribute(int key, const QVariant &value) = 0;

protected:
    virtual ~SeriesInterface();
};

using SeriesInterfacePtr = std::shared_ptr<SeriesInterface>;
using SeriesInterfaceConstPtr = std::shared_ptr<const SeriesInterface>;

} // namespace Shared::Diagrams::Interfaces
