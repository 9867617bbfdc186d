#pragma once

#include "SeriesDataProvider/utils/AppDataEntryFollower.h"

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesRasterDataProvider.h>

#include <QObject>

namespace SeriesDataProvider {

// The newest active element of a data-repository entry ("classification", "name") as an image
// over x 0 to w and y -h to 0 (row r at y = -r); follows the entry like AppDataProvider.
class AppDataImageProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesRasterDataProvider
{
    Q_OBJECT

public:
    explicit AppDataImageProvider(const QString &source);
    ~AppDataImageProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    // The part of the image inside the region, with the region widened to whole pixels, so
    // that every part shows the pixels of the whole image at their places.
    Shared::Diagrams::QwtRegion
    getRasterData(QImage &image,
                  const Shared::Diagrams::QwtRegion &regionOfInterest) const override;

    // The crop of getRasterData for an image already at hand.
    static Shared::Diagrams::QwtRegion CropImageToRegion(QImage &image,
                                                         const Shared::Diagrams::QwtRegion &region);

private Q_SLOTS:
    virtual void onNewDataElementReceived(QString uuid);
    virtual void onDataElementUpdateReceived(QString uuid);

private:
    utils::AppDataEntryFollower m_follower;
};

} // namespace SeriesDataProvider
