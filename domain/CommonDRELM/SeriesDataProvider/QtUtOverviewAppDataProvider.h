#pragma once

#include <CommonDRELM/SeriesDataProvider/ReplayOverviewCurveProvider.h>

#include <QPair>

namespace CommonDRELM::SeriesDataProvider {

// The Qt/Ut overview points of a recording (PdReplayQtUtOverviewV1): y = the property
// "y_property_name", x = the property "x_property_name" minus the smallest x of the entry. The
// points are read once the entry is first loaded, then again from the whole entry at every
// added or updated element. Elements without both properties are left out.
class TRASTOR_EXPORT QtUtOverviewAppDataProvider : public ReplayOverviewCurveProvider
{
    Q_OBJECT

public:
    explicit QtUtOverviewAppDataProvider(const QString &source);
    ~QtUtOverviewAppDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // True when the options name both properties.
    bool isValid() const override;
    // The largest x of the last rebuild.
    quint64 getLastDataTimeStamp() const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    void getDataSamplesAsynchronous(SampleCache &cache) const override;
    void onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus) override;
    QList<ElementConstPtr> getDataElements() const;
    // The smallest and largest x of the elements (of the whole entry for an empty list).
    QPair<quint64, quint64> getTimeStampRange(const QList<ElementConstPtr> &elements) const;

    mutable quint64 m_firstTimeStamp = 0;
    mutable quint64 m_lastTimeStamp = 0;
};

} // namespace CommonDRELM::SeriesDataProvider
