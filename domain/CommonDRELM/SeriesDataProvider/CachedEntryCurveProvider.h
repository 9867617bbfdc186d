#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QMutex>
#include <QObject>
#include <QVector>

namespace CommonDRELM::SeriesDataProvider {

// Base of the curve providers that extract their samples once per element shown: each added
// element goes on display (an updated one too while none is), and the element on display is
// extracted again on its own update, then the diagram is asked to redraw. getDataSamples may be
// called from any thread; the rest runs in the provider's thread.
// Extracts once per element, in the provider's thread, into a cache that getDataSamples reads
// under its mutex from the diagram's thread.
class TRASTOR_EXPORT CachedEntryCurveProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    struct SampleCache
    {
        mutable QMutex mutex;
        QVector<double> samples;
        int sampleCount = 0;
    };

    ~CachedEntryCurveProvider() override;

    quint64 getLastDataTimeStamp() const override;
    // The cached samples; the region is not used.
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;

protected:
    explicit CachedEntryCurveProvider(const QString &source);

    // Drops the element, stores the options and follows the entry they name (by "uuid" when
    // taken); false when they name none. The newest active element goes on display.
    bool startFollowing(const QMap<QString, QVariant> &options, const bool &takeUuid);
    DisplayedElementFollower::ElementConstPtr getCurrentDataElement() const;
    const DisplayedElementFollower &follower() const;
    // Extracts the samples of the element on display into the cache, under its mutex.
    virtual void getDataSamplesAsynchronous(SampleCache &cache) const = 0;
    void triggerRefreshAsynchronous();

private Q_SLOTS:
    virtual void onNewDataElementReceived(const QString &uuid);
    virtual void onDataElementUpdateReceived(const QString &uuid);

private:
    DisplayedElementFollower m_follower;
    SampleCache m_sampleCache;
};

} // namespace CommonDRELM::SeriesDataProvider
