/*
 * Loads an indexed image from a raster provider and passes it, with the intervals it covers, to a
 * Qwt spectrogram item. The provider's refresh signal merely marks the series out of date and
 * emits rasterChanged(); the load happens when refreshSeriesData() is called, which skips it while
 * time stamp, region and flag are unchanged. The values in RasterData are indexes into the image's
 * colour table, so data and colour map are replaced in the same refresh.
 */
#include "Series/Raster.h"
#include "Series/RasterData.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Logging/Log.h>

#include <qwt_color_map.h>

namespace Series {

namespace {

// Shows each value as the colour that the image's table gives its index; indexes beyond the table
// take colour 0.
class IndexedImageColorMap : public QwtLinearColorMap
{
public:
    explicit IndexedImageColorMap(const QVector<QRgb> &colorTable)
        : QwtLinearColorMap(QwtColorMap::Indexed), m_colorTable(colorTable)
    {}

    // The value is the index itself and is not scaled over the interval as in the base class: 3.0
    // selects entry 3 whatever the z interval is.
    unsigned char colorIndex(const QwtInterval &, double value) const override
    {
        const auto index = static_cast<unsigned char>(int(value));
        return index < m_colorTable.size() ? index : 0;
    }
    QVector<QRgb> colorTable(const QwtInterval &) const override { return m_colorTable; }

private:
    QVector<QRgb> m_colorTable;
};

} // namespace

Raster::Raster(const QString &title,
               const Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterfacePtr &provider)
    : RasterItem(title), m_provider(provider)
{
    setData(new RasterData);
    setPaintAttribute(QwtPlotRasterItem::PaintInDeviceResolution, false);
    if (m_provider && m_provider->hasRefreshSignal())
        m_refreshRegistered = m_provider->registerRefreshSignalReceiver([this] {
            // Set before the signal, so that a slot that refreshes at once gets past the unchanged
            // check.
            m_outOfDate = true;
            Q_EMIT rasterChanged();
        });
}

Raster::~Raster()
{
    // The registered receiver captures this, so an empty one takes its place before the item goes.
    // The flag is true only if m_provider is set, which spares a null check.
    if (m_refreshRegistered)
        m_provider->registerRefreshSignalReceiver({});
}

int Raster::rtti() const
{
    return Shared::Diagrams::RasterPlotType;
}

RasterData *Raster::getRasterData() const
{
    return const_cast<RasterData *>(dynamic_cast<const RasterData *>(data()));
}

bool Raster::refreshSeries(Shared::Diagrams::QwtRegion regionOfInterest)
{
    return refreshSeriesData(regionOfInterest);
}

bool Raster::refreshSeriesData(const Shared::Diagrams::QwtRegion &regionOfInterest)
{
    if (!m_provider) {
        MODULE_LOG().warning()
            << "Raster::refreshSeriesData() called with invalid series data provider";
        return false;
    }
    const quint64 stamp = m_provider->getLastDataTimeStamp();
    const bool sameRegion = regionOfInterest.xInterval == m_lastRegion.xInterval &&
                            regionOfInterest.yInterval == m_lastRegion.yInterval;
    if (stamp == m_lastTimeStamp && !m_outOfDate && sameRegion)
        return false;
    m_lastRegion = regionOfInterest;
    QImage image;
    const Shared::Diagrams::QwtRegion covered = m_provider->getRasterData(image, regionOfInterest);
    // An invalid region keeps the image shown so far. A region of [0, 0] is still valid here and
    // replaces it; with the maximum excluded below it becomes an empty interval, so boundingRect()
    // returns an empty rectangle.
    if (covered.xInterval.isValid() && covered.yInterval.isValid()) {
        if (RasterData *raster = getRasterData()) {
            QwtInterval x = covered.xInterval.normalized();
            x.setBorderFlags(QwtInterval::ExcludeMaximum);
            QwtInterval y = covered.yInterval.normalized();
            y.setBorderFlags(QwtInterval::ExcludeMaximum);
            raster->setInterval(Qt::XAxis, x);
            raster->setInterval(Qt::YAxis, y);
            raster->setImage(image);
        }
        // RasterData changes without telling the item. Setting a new map, which the item takes
        // ownership of, also drops its cached image and requests a redraw.
        setColorMap(new IndexedImageColorMap(image.colorTable()));
    }
    m_lastTimeStamp = stamp;
    m_outOfDate = false;
    return true;
}

QRectF Raster::boundingRect()
{
    const RasterData *raster = getRasterData();
    if (!raster || !raster->interval(Qt::XAxis).isValid() || !raster->interval(Qt::YAxis).isValid())
        return QRectF();
    const QwtInterval x = raster->interval(Qt::XAxis).normalized();
    const QwtInterval y = raster->interval(Qt::YAxis).normalized();
    // The rectangle starts at the largest y: x 0 to 4 and y -3 to 0 give (0, 0, 4, 3).
    return QRectF(x.minValue(), y.maxValue(), x.width(), y.width());
}

bool Raster::applySeriesAttribute(int key, const QVariant &)
{
    return key == 4;
}

} // namespace Series
