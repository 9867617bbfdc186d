#pragma once

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/FrameworkVisitor.h>

#include <QObject>
#include <QPointF>

namespace SeriesDataProvider {

// Curves of a test summary: one statistic over the test voltage ("statisticsdata"), binned per
// 1 % of U0 when relative to U0, or one value of every step of the live test procedure
// ("testproceduredata"), each for the selected phase.
class DacTestSummaryStatisticsDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider,
      public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    explicit DacTestSummaryStatisticsDataProvider(const QString &name);
    ~DacTestSummaryStatisticsDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    // (0, 0) for an index outside the points.
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

public Q_SLOTS:
    void onNewDataElementReceived(const QString &uuid);
    void onDataElementUpdateReceived(const QString &uuid);
    // The entry was found anew: a drawn summary it does not hold is dropped.
    void onEntryStatusReceived();

private:
    void selectSummaryElement();
    QVector<QPointF>
    computeStatisticsPoints(const CommonDRELM::Entries::Test::DacTestSummaryV1 &summary) const;
    QVector<QPointF>
    computeProcedurePoints(const CommonDRELM::Entries::Test::DacTestSummaryV1 &summary) const;

    utils::DrawnElement m_element;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_phaseBinding;
    QString m_summaryProperty;
    // The statistics base name or the procedure steps' property name.
    QString m_valueName;
    // The statistics quantity of the base name; null for another name.
    const CommonDRELM::Entries::Test::ResultValueKey *m_quantity = nullptr;
    bool m_relativeToU0 = false;
    QString m_phase;
    bool m_phaseFixed = false;
    QString m_fixedPhase;
    // Set by a refresh, read by sample loads on worker threads.
    utils::Published<QVector<QPointF>> m_points{QVector<QPointF>()};
};

} // namespace SeriesDataProvider
