#pragma once

#include "Series/SeriesItem.h"

#include <Shared/Diagrams/Interfaces/SeriesRasterDataProviderInterface.h>
#include <Shared/Diagrams/QwtRegion.h>

#include <atomic>

#include <qwt_plot_spectrogram.h>

namespace Series {

class RasterData;

using RasterItem = SeriesItem<QwtPlotSpectrogram>;

// An image series: shows the indexed image of a raster provider, each pixel in the colour that
// the image's own colour table gives its index. Loads in the GUI thread.
class Raster : public RasterItem
{
    Q_OBJECT

public:
    Raster(const QString &title,
           const Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterfacePtr &provider);
    ~Raster() override;

    int rtti() const override;
    using QwtPlotSpectrogram::boundingRect;

    bool refreshSeriesData(const Shared::Diagrams::QwtRegion &regionOfInterest) override;
    QRectF boundingRect() override;
    // Only the series specification (4) is accepted.
    bool applySeriesAttribute(int key, const QVariant &value) override;

    RasterData *getRasterData() const;

public Q_SLOTS:
    bool refreshSeries(Shared::Diagrams::QwtRegion regionOfInterest = {QwtInterval(0.0, 0.0),
                                                                       QwtInterval(0.0, 0.0)});

Q_SIGNALS:
    void rasterChanged();

private:
    Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterfacePtr m_provider;
    quint64 m_lastTimeStamp = 0;
    // The region the image was asked for: a provider may crop to it.
    Shared::Diagrams::QwtRegion m_lastRegion;
    std::atomic<bool> m_outOfDate{false};
    bool m_refreshRegistered = false;
};

} // namespace Series
