#pragma once

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <Analysis/DacAnalysisContext.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>

#include <Shared/ScaleTransform.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/NotificationWrapper.h>

#include <QObject>

namespace SeriesDataProvider {

// The first periods of the shot selected in an opened test (PD channel or test voltage by the
// option "samples"), from the first zero crossing of its analysis result on, over a time axis
// in microseconds. Shot and result come from the test's analysis context; a shot selected
// before its result exists is drawn once the context reports the result.
class DacAnalysisPeriodDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    explicit DacAnalysisPeriodDataProvider(const QString &name);
    ~DacAnalysisPeriodDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    void selectShot(const QString &shotUuid);
    // The window of the selected channel's samples, packed in their own width with the scale
    // that the points take as they are read; empty, with a warning, when the shot has none.
    QVector<double>
    channelValues(const CommonDRELM::Entries::Test::ShotV1 &shot,
                  const CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData,
                  const QVector<int> &zeroCrossings) const;

    Analysis::DacAnalysisContextConstPtr m_context;
    Utilities::NotificationWrapper::Ptr m_shotSelection;
    CommonDRELM::Entries::Test::DacResultV1Ptr m_result;
    // Published whole: the sample loads read it on worker threads while a refresh changes it.
    utils::Published<Shared::ScaleTransform> m_timeTransform;
    QString m_pendingShotUuid;
    quint32 m_zeroCrossingLimit = 0;
    QMetaObject::Connection m_resultConnection;
};

} // namespace SeriesDataProvider
