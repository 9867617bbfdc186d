#pragma once

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QAtomicInt>
#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QVector>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <memory>

namespace SorvindTesting {

// A curve provider of interleaved x, y samples that a test sets; it counts the requests for
// samples and can hold its next reading on a latch until the test opens it.
class TableProvider : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
public:
    explicit TableProvider(bool hasRefreshSignal = false)
        : SeriesCurveDataProvider(QStringLiteral("table"), hasRefreshSignal)
    {}

    void setSamples(const QVector<double> &samples, quint64 stamp)
    {
        QMutexLocker lock(&m_mutex);
        m_samples = samples;
        m_stamp = stamp;
    }
    using SeriesCurveDataProvider::triggerRefresh;
    // The next reading waits for open(); entered() tells when it waits.
    void closeLatch() { m_latched.storeRelease(1); }
    bool waitUntilLatched() { return m_entered.tryAcquire(1, 5000); }
    void openLatch()
    {
        m_latched.storeRelease(0);
        m_latch.release();
    }
    int sampleRequests() const { return m_requests.loadAcquire(); }

    bool initializeProvider(const QMap<QString, QVariant> &options) override
    {
        setOptions(options);
        return true;
    }
    bool isValid() const override { return true; }
    quint64 getLastDataTimeStamp() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_stamp;
    }
    int getDataSamples(QVector<double> &samples, const Shared::Diagrams::QwtRegion &) const override
    {
        m_requests.fetchAndAddOrdered(1);
        QMutexLocker lock(&m_mutex);
        samples = m_samples;
        return samples.size() / 2;
    }
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override
    {
        if (m_latched.testAndSetOrdered(1, 2)) {
            m_entered.release();
            m_latch.tryAcquire(1, 10000);
        }
        return QPointF(samples.at(2 * index), samples.at(2 * index + 1));
    }

private:
    mutable QMutex m_mutex;
    QVector<double> m_samples;
    quint64 m_stamp = 0;
    mutable QAtomicInt m_requests{0};
    QAtomicInt m_latched{0};
    QSemaphore m_entered;
    QSemaphore m_latch;
};

// A shown plot whose x scale runs from 0 to 10 and y scale from 0 to 100.
struct ShownPlot
{
    QwtPlot plot;
    bool exposed = false;

    ShownPlot()
    {
        plot.setAxisScale(QwtPlot::xBottom, 0.0, 10.0);
        plot.setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
        plot.resize(400, 300);
        plot.show();
        exposed = QTest::qWaitForWindowExposed(&plot);
        plot.replot();
    }
};

} // namespace SorvindTesting
