#pragma once

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/ScaleTransform.h>

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QObject>

namespace SeriesDataProvider {

// The first periods of the shot that the newest DAC result of a running test refers to (PD
// channel or test voltage by the option "samples"), optionally reduced to about
// "downsampling_number_of_samples" points, over a time axis in microseconds.
class DacMeasurementPeriodDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider,
      public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    explicit DacMeasurementPeriodDataProvider(const QString &name);
    ~DacMeasurementPeriodDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    void setShotEntry(const QString &entryUuid);
    void takeResult(const QString &elementUuid);
    // A cleared selection hides the result; the selection of its shot shows it again.
    void followSelection();
    // The shot of the result's "ShotDataRef"; a default shot, with a warning, when the shot
    // entry lacks it.
    bool findShot(const QString &shotUuid, CommonDRELM::Entries::Test::ShotV1 &shot) const;

    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_shotEntry;
    Utilities::DataEntryMonitor::Ptr m_resultMonitor;
    Utilities::NotificationWrapper::Ptr m_shotSelection;
    Utilities::NotificationWrapper::Ptr m_shotEntryUuid;
    QString m_selectionPath;
    // The newest reported result, and the one drawn: that one unless the selection is cleared.
    CommonDRELM::Entries::Test::DacResultV1Ptr m_newest;
    CommonDRELM::Entries::Test::DacResultV1Ptr m_result;
    // Published whole: the sample loads read it on worker threads while a refresh changes it.
    utils::Published<Shared::ScaleTransform> m_timeTransform;
    quint32 m_zeroCrossingLimit = 0;
    qint32 m_downsamplingNumber = 0;
};

} // namespace SeriesDataProvider
