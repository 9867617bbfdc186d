/*
 * Supplies the image of the current element of a followed data entry, cropped to the requested
 * region. The follower holds the element and its time stamp, while the slots decide which monitor
 * signals trigger a refresh. The image is parsed on request in getRasterData(), and
 * CropImageToRegion() returns the region that the remaining pixels really cover.
 */
#include "SeriesDataProvider/AppDataImageProvider.h"

#include <cmath>

namespace SeriesDataProvider {

namespace {

// Goes with a null image. Both intervals count as valid, so Raster::refreshSeriesData() clears its
// picture instead of keeping the old one.
Shared::Diagrams::QwtRegion ImageProviderZeroRegion()
{
    return {QwtInterval(0.0, 0.0), QwtInterval(0.0, 0.0)};
}

} // namespace

AppDataImageProvider::AppDataImageProvider(const QString &source)
    : QObject(), SeriesRasterDataProvider(source, true)
{}

AppDataImageProvider::~AppDataImageProvider() = default;

bool AppDataImageProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    m_follower.stop();
    setOptions(options);
    if (!m_follower.follow(options, true))
        return false;
    // The monitor is fetched only after follow() has succeeded. Unique connections keep a repeated
    // initialisation from running a slot twice per signal.
    connect(m_follower.getMonitor(), &Utilities::DataEntryMonitor::elementAdded, this,
            &AppDataImageProvider::onNewDataElementReceived, Qt::UniqueConnection);
    connect(m_follower.getMonitor(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &AppDataImageProvider::onDataElementUpdateReceived, Qt::UniqueConnection);
    return true;
}

bool AppDataImageProvider::isValid() const
{
    // Tells only that an element exists; its data may still yield no image.
    return bool(m_follower.getCurrent());
}

quint64 AppDataImageProvider::getLastDataTimeStamp() const
{
    return m_follower.getTimeStamp();
}

Shared::Diagrams::QwtRegion
AppDataImageProvider::getRasterData(QImage &image,
                                    const Shared::Diagrams::QwtRegion &regionOfInterest) const
{
    // Cleared first, so the caller gets a null image when no parsed data is available.
    image = QImage();
    const std::shared_ptr<QVariant> data = m_follower.getParsedData(
        "AppDataImageProvider::getDataSamples() retrieve nullptr data for element uuid=");
    if (!data)
        return ImageProviderZeroRegion();
    image = data->value<QImage>();
    return CropImageToRegion(image, regionOfInterest);
}

Shared::Diagrams::QwtRegion
AppDataImageProvider::CropImageToRegion(QImage &image, const Shared::Diagrams::QwtRegion &region)
{
    const QwtInterval xImage(0.0, image.width());
    const QwtInterval yImage(-image.height(), 0.0);
    // An invalid interval on either axis means no crop: the whole image is returned with its full
    // extent.
    if (!region.xInterval.isValid() || !region.yInterval.isValid())
        return {xImage, yImage};
    const QwtInterval x = xImage.intersect(region.xInterval.normalized());
    const QwtInterval y = yImage.intersect(region.yInterval.normalized());
    if (!x.isValid() || !y.isValid() || x.width() <= 0.0 || y.width() <= 0.0) {
        image = QImage();
        return ImageProviderZeroRegion();
    }
    // Column c covers x from c to c + 1, row r covers y from -r - 1 to -r.
    const int firstColumn = int(std::floor(x.minValue()));
    const int lastColumn = std::min(image.width(), int(std::ceil(x.maxValue()))) - 1;
    // Rows run down while y runs up, so the largest y gives the first row.
    const int firstRow = int(std::floor(-y.maxValue()));
    const int lastRow = std::min(image.height(), int(std::ceil(-y.minValue()))) - 1;
    // For a 10 by 8 image and the region x 2.3 to 5.1, y -4.5 to -1.2, this keeps columns 2 to 5
    // and rows 1 to 4, and x 2 to 6, y -5 to -1 is returned. The copy keeps the colour table, so
    // the indexes still fit.
    image = image.copy(firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1);
    return {QwtInterval(firstColumn, lastColumn + 1.0), QwtInterval(-lastRow - 1.0, -firstRow)};
}

void AppDataImageProvider::onNewDataElementReceived(QString uuid)
{
    if (m_follower.takeNewElement(uuid))
        triggerRefresh();
}

void AppDataImageProvider::onDataElementUpdateReceived(QString uuid)
{
    // Updates of elements other than the current one do not affect the image, so they trigger
    // nothing.
    if (m_follower.isCurrent(uuid))
        triggerRefresh();
}

} // namespace SeriesDataProvider
