#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QObject>
#include <QStringList>

namespace CommonDRELM::SeriesDataProvider {

// The samples of the sample-information record in the property "property_name" of the entry
// held by the newest element of a data entry ("classification", "name"); point i = (i, sample
// i). Read on each request, in the provider's thread.
class TRASTOR_EXPORT DrelmSampleInformationProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    explicit DrelmSampleInformationProvider(const QString &source);
    ~DrelmSampleInformationProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private Q_SLOTS:
    virtual void onNewDataElementReceived(const QString &uuid);
    virtual void onDataElementUpdateReceived(const QString &uuid);

private:
    DisplayedElementFollower m_follower;
    QStringList m_propertyPath;
};

} // namespace CommonDRELM::SeriesDataProvider
