#include "CommonDRELM/SeriesDataProvider/DrelmAppDataImageProvider.h"

#include <qwt_scale_map.h>

namespace CommonDRELM::SeriesDataProvider {
namespace {

Shared::Diagrams::QwtRegion ImageDataEmptyRegion()
{
    return {QwtInterval(0.0, 0.0), QwtInterval(0.0, 0.0)};
}

} // namespace

DrelmAppDataImageProvider::DrelmAppDataImageProvider(const QString &source)
    : QObject(nullptr), SeriesRasterDataProvider(source, true)
{}

DrelmAppDataImageProvider::~DrelmAppDataImageProvider() = default;

bool DrelmAppDataImageProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    m_follower.stop();
    setOptions(options);
    if (!m_follower.follow(*this, false))
        return false;
    m_follower.showNewestActiveElement();
    m_follower.connectSlots(this, &DrelmAppDataImageProvider::onNewDataElementReceived,
                            &DrelmAppDataImageProvider::onDataElementUpdateReceived);
    return true;
}

bool DrelmAppDataImageProvider::isValid() const
{
    return bool(m_follower.current());
}

quint64 DrelmAppDataImageProvider::getLastDataTimeStamp() const
{
    return m_follower.timeStamp();
}

Shared::Diagrams::QwtRegion
DrelmAppDataImageProvider::getRasterData(QImage &image,
                                         const Shared::Diagrams::QwtRegion &regionOfInterest) const
{
    image = QImage();
    if (!isValid())
        return ImageDataEmptyRegion();
    const DataEntryConstPtr entry = m_follower.currentEntry(
        "DrelmAppDataImageProvider::getDataSamples() retrieve nullptr data for element uuid=",
        "DrelmAppDataImageProvider::getDataSamples() retrieved invalid "
        "CommonDRELM::DataEntryConstPtr from ");
    if (!entry)
        return ImageDataEmptyRegion();
    const QList<QString> &properties = entry->getPropertyNames();
    const QString imageName = GetStringOption(*this, QStringLiteral("image_property_name"));
    const QString scaleName = GetStringOption(*this, QStringLiteral("max_scale_property_name"));
    const QString bipolarName = GetStringOption(*this, QStringLiteral("bipolar_property_name"));
    if (!properties.contains(imageName))
        return ImageDataEmptyRegion();

    const QwtInterval x(0.0, 360.0);
    QwtInterval y(0.0, 1.0);
    if (properties.contains(scaleName) && properties.contains(bipolarName)) {
        const double maximum = entry->get(scaleName).toDouble();
        y = entry->get(bipolarName).toBool() ? QwtInterval(-maximum, maximum)
                                             : QwtInterval(0.0, maximum);
    }
    const QwtInterval &regionX = regionOfInterest.xInterval;
    const QwtInterval &regionY = regionOfInterest.yInterval;
    if (regionX == x && regionY == y) {
        image = entry->get(imageName).value<QImage>();
    } else if (x.intersects(regionX) && y.intersects(regionY)) {
        const QImage whole = entry->get(imageName).value<QImage>();
        QwtScaleMap xMap;
        xMap.setPaintInterval(0.0, whole.width());
        xMap.setScaleInterval(x.minValue(), x.maxValue());
        QwtScaleMap yMap;
        yMap.setPaintInterval(0.0, whole.height());
        yMap.setScaleInterval(y.minValue(), y.maxValue());
        QRectF mapped = QwtScaleMap::transform(
            xMap, yMap,
            QRectF(regionX.minValue(), regionY.maxValue(), regionX.width(), regionY.width()));
        // Image rows run downwards from the top of the y interval.
        mapped.moveTop(whole.height() - mapped.top());
        image = whole.copy(mapped.toAlignedRect());
    }
    return regionOfInterest;
}

void DrelmAppDataImageProvider::onNewDataElementReceived(const QString &uuid)
{
    if (m_follower.showAddedElement(uuid))
        triggerRefresh();
}

void DrelmAppDataImageProvider::onDataElementUpdateReceived(const QString &uuid)
{
    if (m_follower.isCurrent(uuid))
        triggerRefresh();
}

} // namespace CommonDRELM::SeriesDataProvider
