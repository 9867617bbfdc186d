#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesRasterDataProvider.h>

#include <QObject>

namespace CommonDRELM::SeriesDataProvider {

// The image property ("image_property_name") of the entry held by the newest element of a data
// entry ("classification", "name"), over x 0 to 360 and y 0 to 1, or, with the properties
// "max_scale_property_name" and "bipolar_property_name", y 0 to max or -max to max; cropped to
// the region asked for.
class TRASTOR_EXPORT DrelmAppDataImageProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesRasterDataProvider
{
    Q_OBJECT

public:
    explicit DrelmAppDataImageProvider(const QString &source);
    ~DrelmAppDataImageProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    // The requested region with the image, or the null image outside the data; [0, 0] x [0, 0]
    // with a null image while there is nothing to show.
    Shared::Diagrams::QwtRegion
    getRasterData(QImage &image,
                  const Shared::Diagrams::QwtRegion &regionOfInterest) const override;

private Q_SLOTS:
    virtual void onNewDataElementReceived(const QString &uuid);
    virtual void onDataElementUpdateReceived(const QString &uuid);

private:
    DisplayedElementFollower m_follower;
};

} // namespace CommonDRELM::SeriesDataProvider
