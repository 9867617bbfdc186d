#pragma once

#include <CommonDRELM/SeriesDataProvider/ReplayOverviewCurveProvider.h>

#include <functional>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::SeriesDataProvider {

// One point per element of a recording's entry, all at one height: x = the element's time stamp
// minus the first one's. The height is "y_value", else the value of the configuration attribute
// "y_value_path" (followed while the provider lives), times "y_value_factor" (1 without it). The
// elements are read again at every report that the entry is loaded; an element that holds no
// entry of the provider's class clears all points.
class TRASTOR_EXPORT ReplayPointOverviewProvider : public ReplayOverviewCurveProvider
{
    Q_OBJECT

public:
    ~ReplayPointOverviewProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // True once the entry has elements.
    bool isValid() const override;
    // The time stamp of the newest element; 0 without one.
    quint64 getLastDataTimeStamp() const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

protected:
    using HoldsEntry = std::function<bool(const ElementConstPtr &element)>;
    // The class name starts the warnings; holdsEntry tells whether an element's value is an
    // entry of the provider's class.
    ReplayPointOverviewProvider(const QString &source, const char *className,
                                const HoldsEntry &holdsEntry);

private:
    void getDataSamplesAsynchronous(SampleCache &cache) const override;
    void onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus) override;
    // Follows the height's attribute; its value times the factor is the height.
    void followHeight(const QString &path, const double &factor);

    const QString m_className;
    const HoldsEntry m_holdsEntry;
    QList<ElementConstPtr> m_elements;
    std::shared_ptr<Utilities::NotificationWrapper> m_yValueWrapper;
    double m_yValue = 0.0;
};

} // namespace CommonDRELM::SeriesDataProvider
