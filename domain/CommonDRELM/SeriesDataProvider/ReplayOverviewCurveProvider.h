#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QList>
#include <QMutex>
#include <QObject>
#include <QVector>

#include <memory>

namespace CommonDRELM::SeriesDataProvider {

// Base of the curve providers of a replay overview: they read a recording's entry
// ("classification", "name") as a whole once the entry reports that it is loaded, and keep
// interleaved samples x0, y0, x1, y1, ... that getDataSamples hands out from any thread. The rest
// runs in the provider's thread.
class TRASTOR_EXPORT ReplayOverviewCurveProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    using ElementConstPtr =
        std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface>;

    struct SampleCache
    {
        mutable QMutex mutex;
        QVector<double> samples;
        int sampleCount = 0;
    };

    ~ReplayOverviewCurveProvider() override;

    // The cached samples; the region is not used.
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;

protected:
    explicit ReplayOverviewCurveProvider(const QString &source);

    // Stops the monitor and stores the options; false when they name no entry.
    bool restart(const QMap<QString, QVariant> &options);
    // Follows the entry the options name; its load status reaches onLoadStatusChanged, the one
    // reported while starting too.
    void startMonitor();
    Utilities::DataEntryMonitor &entryMonitor() const;
    // The entry's active elements, oldest first; empty without an entry.
    QList<ElementConstPtr> activeElementsByTime() const;
    // The point at the index of interleaved samples; (0, 0) after the warning outside them.
    QPointF samplePoint(const int &index, const QVector<double> &samples,
                        const QString &outOfBoundsWarning) const;

    virtual void getDataSamplesAsynchronous(SampleCache &cache) const = 0;
    void triggerRefreshAsynchronous();

    SampleCache m_sampleCache;

private Q_SLOTS:
    virtual void onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus) = 0;

private:
    const std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
};

// The option's value as a number, 0 when it is none; the default without the key.
TRASTOR_EXPORT double
GetDoubleOption(const Shared::Diagrams::Interfaces::SeriesDataProviderInterface &provider,
                const QString &key, const double &defaultValue);

} // namespace CommonDRELM::SeriesDataProvider
