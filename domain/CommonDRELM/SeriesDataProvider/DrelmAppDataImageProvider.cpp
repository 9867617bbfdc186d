#include "CommonDRELM/SeriesDataProvider/DrelmAppDataImageProvider.h"

#include <algorithm>
#include <cmath>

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
    const QImage whole = entry->get(imageName).value<QImage>();
    const QwtInterval regionX = regionOfInterest.xInterval.normalized();
    const QwtInterval regionY = regionOfInterest.yInterval.normalized();
    // The image's own extent, so that the diagram draws each cell where its values lie and an
    // automatic axis fits to what the image holds.
    if (whole.isNull() || !regionX.isValid() || !regionY.isValid() ||
        (regionX.minValue() <= x.minValue() && regionX.maxValue() >= x.maxValue() &&
         regionY.minValue() <= y.minValue() && regionY.maxValue() >= y.maxValue())) {
        image = whole;
        return {x, y};
    }
    const QwtInterval coveredX = x.intersect(regionX);
    const QwtInterval coveredY = y.intersect(regionY);
    if (!coveredX.isValid() || !coveredY.isValid() || coveredX.width() <= 0.0 ||
        coveredY.width() <= 0.0)
        return ImageDataEmptyRegion();
    // Whole cells only: columns from the left, rows downwards from the top of the extent.
    const double cellWidth = x.width() / whole.width();
    const double cellHeight = y.width() / whole.height();
    const int firstColumn =
        std::max(0, int(std::floor((coveredX.minValue() - x.minValue()) / cellWidth)));
    const int lastColumn =
        std::min(whole.width(), int(std::ceil((coveredX.maxValue() - x.minValue()) / cellWidth))) -
        1;
    const int firstRow =
        std::max(0, int(std::floor((y.maxValue() - coveredY.maxValue()) / cellHeight)));
    const int lastRow =
        std::min(whole.height(),
                 int(std::ceil((y.maxValue() - coveredY.minValue()) / cellHeight))) -
        1;
    image = whole.copy(firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1);
    return {QwtInterval(x.minValue() + firstColumn * cellWidth,
                        x.minValue() + (lastColumn + 1) * cellWidth),
            QwtInterval(y.maxValue() - (lastRow + 1) * cellHeight,
                        y.maxValue() - firstRow * cellHeight)};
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
