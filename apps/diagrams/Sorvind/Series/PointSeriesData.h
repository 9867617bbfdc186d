#pragma once

#include <Shared/Diagrams/CanvasPixelFilterBase.h>
#include <Shared/Diagrams/Interfaces/SeriesCurveDataProviderInterface.h>

#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTimer>
#include <QVector>

#include <qwt_scale_map.h>
#include <qwt_series_data.h>

#include <functional>
#include <limits>
#include <memory>

class QwtPlotItem;

namespace Series {

// One load's data: the provider's raw samples and the points computed from them. The data object
// keeps one current record that Qwt reads; every load computes into a record of its own and swaps
// its results in. The mutex guards every field.
struct DataInformation
{
    QMutex mutex;
    // False while the canvas is hidden or its window inactive (auto hide of curves).
    bool visible = true;
    QVector<double> rawSamples;
    int sampleCount = 0;
    double xMinimum = std::numeric_limits<double>::max();
    double xMaximum = -std::numeric_limits<double>::max();
    bool xEmpty = true;
    double yMinimum = std::numeric_limits<double>::max();
    double yMaximum = -std::numeric_limits<double>::max();
    bool yEmpty = true;
    // 0 idle, 1 a load runs, 2 loaded.
    int loadState = 0;
    QVector<QPointF> points;
    // Counts the loads swapped into the current record.
    quint64 generation = 0;

    void resetExtents();
};

// Point index and raw samples to point, through the series' provider.
using SampleReader = std::function<QPointF(const int &, const QVector<double> &)>;

// The sample reader of a series: its provider's readSamplePoint, (0, 0) without a provider. The
// loaders call the provider of such a reader directly.
struct ProviderSampleReader
{
    Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr provider;

    QPointF operator()(const int &index, const QVector<double> &samples) const
    {
        return provider ? provider->readSamplePoint(index, samples) : QPointF();
    }
};

// What a load needs of the plot, taken in the GUI thread when the load is asked for.
struct PointLoadContext
{
    bool hasCanvas = false;
    QSize canvasSize;
    QwtScaleMap xMap;
    QwtScaleMap yMap;
};

// The loader of curves: the points that the filter lets through, one neighbour sample on each
// side of the kept run (the sample nearest to the centre of the x scale when nothing was kept),
// extents widened to include 0 where they have no width of their own.
void LoadCurvePoints(DataInformation &record, const PointLoadContext &context,
                     const SampleReader &reader, Shared::Diagrams::CanvasPixelFilterBase &filter);
// The loader of bars: the points that the filter lets through and their extents.
void LoadBarPoints(DataInformation &record, const PointLoadContext &context,
                   const SampleReader &reader, Shared::Diagrams::CanvasPixelFilterBase &filter);

// The series data of the point series kinds. Loads run on the global thread pool (in the calling
// thread with direct refresh), one at a time: a load asked for while one runs waits, and the
// newest such request runs when the running one has swapped its points in. A running load
// outlives the data object harmlessly: it finds it gone and drops its result.
class PointSeriesData : public QObject, public QwtSeriesData<QPointF>
{
    Q_OBJECT

public:
    ~PointSeriesData() override;

    size_t size() const override;
    QPointF sample(size_t index) const override;
    QRectF boundingRect() const override;
    void setRectOfInterest(const QRectF &rect) override;

    // Loads a copy of the raw samples.
    void loadSamples(const QVector<double> &samples, const int &count);
    // Loads the current raw samples again.
    void reloadSamples();
    // Of all samples of the last load: x = x minimum, y = y maximum (y grows upwards).
    QRectF getExtentRect() const;
    // Waits for a load on the pool to end, then computes the points in the calling thread for the
    // plot's scales as they are now, shown or not (a printed plot); without recompute only when
    // no load has ended yet. False when the deadline passed first; the points are then those of
    // the last load.
    bool settle(const QDeadlineTimer &deadline, bool recompute);
    // The points from `from` to `to` as lines draw them on a raster device (paint coordinates
    // rounded), each run of points in one pixel column cut to its first, lowest, highest and last
    // point in their order: a pen sets the same pixels along far fewer points. Made in the calling
    // thread under one lock of the current record, and kept for the next paint of the same
    // points and maps.
    QPolygonF getColumnOutline(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
                               int to) const;

    void setAutoHide(const bool &autoHide);
    void setDirectRefresh(const bool &directRefresh);

    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    // A load swapped its points in; emitted in the loading thread.
    void resized();

protected:
    using Loader = void (*)(DataInformation &, const PointLoadContext &, const SampleReader &,
                            Shared::Diagrams::CanvasPixelFilterBase &);

    // tracksVisibility: hidden data (auto hide) take raw samples but compute nothing until
    // shown; empty extents count as 0 to 0 in the extent rectangle.
    PointSeriesData(QwtPlotItem *plotItem, const int &pixelFilterType, const SampleReader &reader,
                    const bool &autoHide, const bool &directRefresh, const bool &tracksVisibility,
                    Loader loader);

    std::shared_ptr<DataInformation> getCurrent() const;

private:
    struct LoadState;

    static void RunLoads(const std::shared_ptr<LoadState> &state,
                         std::shared_ptr<DataInformation> record);
    PointLoadContext takeContext();
    // A null record reloads the current raw samples.
    void schedule(const std::shared_ptr<DataInformation> &record);
    void reload();

    QwtPlotItem *m_plotItem;
    bool m_autoHide;
    bool m_directRefresh;
    bool m_tracksVisibility;
    QRectF m_regionOfInterest;
    QSize m_canvasSize;
    QTimer m_reloadTimer;
    std::shared_ptr<LoadState> m_state;
    // The last column outline and what it was made of; guarded by the current record's mutex.
    struct ColumnOutline
    {
        quint64 generation = 0;
        int from = -1;
        int to = -1;
        QwtScaleMap xMap;
        QwtScaleMap yMap;
        QPolygonF polyline;
    };
    mutable ColumnOutline m_outline;
};

} // namespace Series
