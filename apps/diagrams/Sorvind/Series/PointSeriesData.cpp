/*
 * Turns raw samples into the points a plot item draws, in a pool thread unless direct refresh is
 * set. loadSamples() and reload() lead to schedule(), which takes a snapshot of canvas and scales;
 * RunLoads() then fills a private record through the loader and swaps it into the current record
 * that painting reads. One load runs at a time, and requests made meanwhile are merged into one
 * follow-up load. Resize and show events of the canvas trigger reloads, and PointSeriesState
 * fetches samples from the provider only when the time stamp has changed or the series is out of
 * date.
 */
#include "Series/PointSeriesData.h"

#include "Series/PointSeries_p.h"

#include <Shared/Logging/Log.h>

#include <QEvent>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QResizeEvent>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qwt_interval.h>
#include <qwt_plot.h>
#include <qwt_plot_item.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Series {

namespace {

// The reload timer restarts on each request, so a burst of resizes ends in one reload this long
// after the last.
constexpr int cvPointSeriesReloadDelayMs = 350;
// Samples read through the reader before the filter and the bookkeeping look at them.
constexpr int cvPointLoadBlockSize = 512;

// Equal up to a relative 1e-12, measured on the values plus 1.
bool IsPointSeriesFuzzyEqual(const double &first, const double &second)
{
    const double a = first + 1.0;
    const double b = second + 1.0;
    // Adding 1 lets values near 0 match: 0 and 1e-13 give 1 >= 0.1 and are equal, 0 and 1e-11 give
    // 1 < 10 and are not. A NaN equals nothing.
    return std::min(std::abs(a), std::abs(b)) >= std::abs(a - b) * 1e12;
}

// An extent without width of its own is widened to include 0; an empty one becomes 0 to 0.
void WidenDegeneratePointExtent(double &minimum, double &maximum, bool &empty)
{
    const double lower = empty ? 0.0 : minimum;
    const double upper = empty ? 0.0 : maximum;
    // An empty extent goes on from here, its two zeros being equal. Samples all at 5 give 0 to 5,
    // all at -3 give -3 to 0, all at 0 stay 0 to 0.
    if (!IsPointSeriesFuzzyEqual(lower, upper))
        return;
    minimum = std::min(lower, 0.0);
    maximum = std::max(upper, 0.0);
    empty = false;
}

// Steps shared by both loaders: false when there is nothing to compute.
bool StartPointLoad(DataInformation &record, const PointLoadContext &context,
                    const SampleReader &reader, Shared::Diagrams::CanvasPixelFilterBase &filter)
{
    // A refused record keeps its empty points, and RunLoads() publishes it all the same, so an
    // item without a canvas ends up with no points.
    if (!reader || record.sampleCount < 0 || !context.hasCanvas || !context.canvasSize.isValid())
        return false;
    filter.resetFilter(context.canvasSize, context.xMap, context.yMap);
    record.points.clear();
    record.points.reserve(record.sampleCount);
    record.loadState = 1;
    record.resetExtents();
    return true;
}

// The extents of a load, x and y in the two lanes of one SSE2 register: the comparisons of
// std::min(minimum, value) and std::max(maximum, value), a NaN widening nothing.
class PointLoadExtents
{
public:
    // _mm_set_pd takes the high lane first: x ends up in lane 0 and y in lane 1, the order in
    // which QPointF stores them.
    explicit PointLoadExtents(const DataInformation &record)
#if defined(__SSE2__)
        : m_minimum(_mm_set_pd(record.yMinimum, record.xMinimum))
        , m_maximum(_mm_set_pd(record.yMaximum, record.xMaximum))
#else
        : m_minimum(record.xMinimum, record.yMinimum), m_maximum(record.xMaximum, record.yMaximum)
#endif
    {}

    Q_ALWAYS_INLINE void widen(const QPointF &point)
    {
#if defined(__SSE2__)
        static_assert(sizeof(QPointF) == 2 * sizeof(double), "QPointF holds x and y only");
        const __m128d value = _mm_loadu_pd(reinterpret_cast<const double *>(&point));
        // The order of the operands matters: SSE2 returns the second one when either is NaN, so
        // the extent so far survives.
        m_minimum = _mm_min_pd(value, m_minimum);
        m_maximum = _mm_max_pd(value, m_maximum);
#else
        m_minimum.setX(std::min(m_minimum.x(), point.x()));
        m_minimum.setY(std::min(m_minimum.y(), point.y()));
        m_maximum.setX(std::max(m_maximum.x(), point.x()));
        m_maximum.setY(std::max(m_maximum.y(), point.y()));
#endif
    }

    void store(DataInformation &record) const
    {
#if defined(__SSE2__)
        double minimum[2];
        double maximum[2];
        _mm_storeu_pd(minimum, m_minimum);
        _mm_storeu_pd(maximum, m_maximum);
        record.xMinimum = minimum[0];
        record.yMinimum = minimum[1];
        record.xMaximum = maximum[0];
        record.yMaximum = maximum[1];
#else
        record.xMinimum = m_minimum.x();
        record.yMinimum = m_minimum.y();
        record.xMaximum = m_maximum.x();
        record.yMaximum = m_maximum.y();
#endif
    }

private:
#if defined(__SSE2__)
    __m128d m_minimum;
    __m128d m_maximum;
#else
    QPointF m_minimum;
    QPointF m_maximum;
#endif
};

// Reads every sample of the record through the reader in series order, widens the record's
// extents by it, appends it to the points when the filter lets it through and tells
// onSample(index, point, kept). Samples are read a block at a time, so that the reading loop
// makes the reader's call only (the provider's call for a ProviderSampleReader) and the filter
// and the bookkeeping run over the block without calls. onSample is taken and handed back by
// value, so that its state stays in registers.
template<typename OnSample>
OnSample ReadPointSamples(DataInformation &record, const SampleReader &reader,
                          Shared::Diagrams::CanvasPixelFilterBase &filter, OnSample onSample)
{
    // target() gives null unless the std::function holds exactly a ProviderSampleReader; with one,
    // the loop below calls the provider without going through the std::function.
    const ProviderSampleReader *direct = reader.target<ProviderSampleReader>();
    Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface *provider =
        direct ? direct->provider.get() : nullptr;
    const QVector<double> &raw = record.rawSamples;
    QPointF block[cvPointLoadBlockSize];
    bool dropped[cvPointLoadBlockSize];
    PointLoadExtents extents(record);
    const int sampleCount = record.sampleCount;
    for (int first = 0; first < sampleCount; first += cvPointLoadBlockSize) {
        const int count = std::min(cvPointLoadBlockSize, sampleCount - first);
        if (provider) {
            for (int offset = 0; offset < count; ++offset)
                block[offset] = provider->readSamplePoint(first + offset, raw);
        } else {
            for (int offset = 0; offset < count; ++offset)
                block[offset] = reader(first + offset, raw);
        }
        filter.testSamples(block, count, dropped);
        for (int offset = 0; offset < count; ++offset) {
            const QPointF &point = block[offset];
            // Widened by dropped samples too, so the extents describe the whole record and not
            // just the visible part.
            extents.widen(point);
            const bool kept = !dropped[offset];
            if (kept)
                record.points.append(point);
            onSample(first + offset, point, kept);
        }
    }
    if (sampleCount > 0) {
        extents.store(record);
        record.xEmpty = record.yEmpty = false;
    }
    return onSample;
}

// Equal scale maps: the same scale and paint intervals and the same kind of transformation.
bool IsSamePointScaleMap(const QwtScaleMap &first, const QwtScaleMap &second)
{
    // Every QwtScaleMap owns its own copy of its transformation, so the pointers differ between
    // two paints with the same axis; the types are compared instead.
    const QwtTransform *a = first.transformation();
    const QwtTransform *b = second.transformation();
    return first.s1() == second.s1() && first.s2() == second.s2() && first.p1() == second.p1() &&
           first.p2() == second.p2() && (a == b || (a && b && typeid(*a) == typeid(*b)));
}

// A scale map's paint coordinate of a value, rounded half away from zero as Qwt rounds the points
// it draws; the map's own arithmetic, inline where it has no transformation.
class PointPaintMap
{
public:
    // Keeps a reference to the map, which must outlive this object. A scale of no width gets the
    // factor 1, so nothing is divided by 0.
    explicit PointPaintMap(const QwtScaleMap &map)
        : m_map(map)
        , m_linear(!map.transformation())
        , m_p1(map.p1())
        , m_s1(map.s1())
        , m_factor(map.s1() != map.s2() ? (map.p2() - map.p1()) / (map.s2() - map.s1()) : 1.0)
    {}

    Q_ALWAYS_INLINE double paint(const double value) const
    {
        const double mapped = m_linear ? m_p1 + (value - m_s1) * m_factor : m_map.transform(value);
        // Beyond 2^52 every double is a whole number already.
        if (!(std::abs(mapped) < 4.0e15))
            return mapped;
        // Adding a signed half and cutting off turns 2.5 into 3, -2.5 into -3 and 2.4 into 2. The
        // negated test above has already returned NaN and infinities, for which this cast would be
        // undefined.
        return double(qint64(mapped + std::copysign(0.5, mapped)));
    }

private:
    const QwtScaleMap &m_map;
    const bool m_linear;
    const double m_p1;
    const double m_s1;
    const double m_factor;
};

// Appends the point unless it equals the one before: it would add nothing to the lines.
void AppendOutlinePoint(QPolygonF &polyline, const double x, const double y)
{
    const QPointF point(x, y);
    if (polyline.isEmpty() || polyline.constLast() != point)
        polyline.append(point);
}

// Appends the column outline of the points: of each run of points with the same paint x, the
// first, the lowest and the highest in their order, and the last. The run's state stays in
// registers; only its end appends.
void AppendColumnOutline(QPolygonF &polyline, const QPointF *points, const int count,
                         const PointPaintMap &xMap, const PointPaintMap &yMap)
{
    // Paint y values 5, 7, 9, 4, 2, 6 in one column become 5, 9, 2, 6: the highest comes before
    // the lowest because it was met first. A line through these four covers the same pixels. An x
    // that returns to an earlier column starts a new run.
    int index = 0;
    while (index < count) {
        const double column = xMap.paint(points[index].x());
        const double firstY = yMap.paint(points[index].y());
        double lastY = firstY;
        double lowY = firstY;
        double highY = firstY;
        int lowAt = index;
        int highAt = index;
        // Starts past index, so each run takes at least one point and the outer loop ends even
        // where a NaN column equals nothing, itself included.
        int next = index + 1;
        for (; next < count; ++next) {
            if (xMap.paint(points[next].x()) != column)
                break;
            const double y = yMap.paint(points[next].y());
            lastY = y;
            lowAt = y < lowY ? next : lowAt;
            lowY = y < lowY ? y : lowY;
            highAt = y > highY ? next : highAt;
            highY = y > highY ? y : highY;
        }
        AppendOutlinePoint(polyline, column, firstY);
        AppendOutlinePoint(polyline, column, lowAt < highAt ? lowY : highY);
        AppendOutlinePoint(polyline, column, lowAt < highAt ? highY : lowY);
        AppendOutlinePoint(polyline, column, lastY);
        index = next;
    }
}

// The kept run and the sample nearest to the centre of the x scale, of a curve's load. The nearest
// sample counts only while nothing is kept, so it is looked for only until the first kept sample.
struct CurveLoadRun
{
    double centre = 0.0;
    int firstKept = -1;
    int lastKept = -1;
    int nearest = -1;
    double nearestDistance = std::numeric_limits<double>::max();

    void operator()(const int &index, const QPointF &point, const bool &kept)
    {
        if (kept) {
            if (firstKept < 0)
                firstKept = index;
            lastKept = index;
        } else if (firstKept < 0) {
            const double distance = std::abs(point.x() - centre);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = index;
            }
        }
    }
};

} // namespace

void DataInformation::resetExtents()
{
    xMinimum = yMinimum = std::numeric_limits<double>::max();
    xMaximum = yMaximum = -std::numeric_limits<double>::max();
    xEmpty = yEmpty = true;
}

void LoadCurvePoints(DataInformation &record, const PointLoadContext &context,
                     const SampleReader &reader, Shared::Diagrams::CanvasPixelFilterBase &filter)
{
    // The record belongs to this load alone; the current record's mutex is not taken, so painting
    // goes on with the old points meanwhile.
    QMutexLocker lock(&record.mutex);
    if (!StartPointLoad(record, context, reader, filter))
        return;
    // A reversed scale, say 10 to 0, has width 0 in Qwt until it is normalized; its centre is then
    // 5.
    const QwtInterval scale = QwtInterval(context.xMap.s1(), context.xMap.s2()).normalized();
    CurveLoadRun run;
    run.centre = scale.minValue() + scale.width() / 2.0;
    run = ReadPointSamples(record, reader, filter, run);
    const int count = record.sampleCount;
    const QVector<double> &raw = record.rawSamples;
    QVector<QPointF> &points = record.points;
    int firstKept = run.firstKept;
    int lastKept = run.lastKept;
    const int nearest = run.nearest;
    if (count > 0) {
        // Zoomed in between two samples, the filter may keep nothing. With samples at x = 0, 100,
        // 200, 300 and a scale of 120 to 160, the centre is 140 and the nearest sample is 100;
        // with its neighbours the points are 0, 100, 200, so the line across the canvas is still
        // drawn.
        if (firstKept < 0 && nearest >= 0) {
            points.prepend(reader(nearest, raw));
            firstKept = lastKept = nearest;
        }
        // The neighbours lie outside the kept run, so the line goes on to the canvas edge instead
        // of stopping at the outermost kept sample. They are read again, as the filter dropped
        // them.
        if (firstKept - 1 >= 0)
            points.prepend(reader(firstKept - 1, raw));
        // lastKept is still -1 when neither a kept nor a nearest sample was found; without the
        // first test, sample 0 would be appended.
        if (lastKept >= 0 && lastKept + 1 < count)
            points.append(reader(lastKept + 1, raw));
    }
    WidenDegeneratePointExtent(record.xMinimum, record.xMaximum, record.xEmpty);
    WidenDegeneratePointExtent(record.yMinimum, record.yMaximum, record.yEmpty);
    points.squeeze();
}

void LoadBarPoints(DataInformation &record, const PointLoadContext &context,
                   const SampleReader &reader, Shared::Diagrams::CanvasPixelFilterBase &filter)
{
    QMutexLocker lock(&record.mutex);
    if (!StartPointLoad(record, context, reader, filter))
        return;
    ReadPointSamples(record, reader, filter, [](const int &, const QPointF &, const bool &) {});
    record.points.squeeze();
}

// Shared by the data object and its running load. The guard keeps the data object alive while a
// load reports to it; the other fields after it are guarded by the current record's mutex, the
// last three are used by the one running load only.
struct PointSeriesData::LoadState
{
    // Recursive, because resized() is emitted with it held: a slot in the same thread may start a
    // direct load, which takes it again. Where both locks are needed, guard comes before the
    // current record's mutex.
    QRecursiveMutex guard;
    PointSeriesData *owner = nullptr;
    // The one record readers see. The pointer never changes; finished loads swap their contents
    // into it.
    const std::shared_ptr<DataInformation> current = std::make_shared<DataInformation>();
    bool tracksVisibility = false;
    std::shared_ptr<DataInformation> pending;
    bool reloadPending = false;
    PointLoadContext context;
    Shared::Diagrams::CanvasPixelFilterBasePtr filter;
    SampleReader reader;
    Loader loader = nullptr;
};

PointSeriesData::PointSeriesData(QwtPlotItem *plotItem, const int &pixelFilterType,
                                 const SampleReader &reader, const bool &autoHide,
                                 const bool &directRefresh, const bool &tracksVisibility,
                                 Loader loader)
    : m_plotItem(plotItem)
    , m_autoHide(autoHide)
    , m_directRefresh(directRefresh)
    , m_tracksVisibility(tracksVisibility)
    , m_canvasSize()
    , m_state(std::make_shared<LoadState>())
{
    m_state->owner = this;
    m_state->tracksVisibility = tracksVisibility;
    m_state->filter = Shared::Diagrams::CanvasPixelFilterBase::CreateCanvasPixelFilterByType(
        Shared::Diagrams::PixelFilterType(pixelFilterType));
    m_state->reader = reader;
    m_state->loader = loader;
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(cvPointSeriesReloadDelayMs);
    connect(&m_reloadTimer, &QTimer::timeout, this, &PointSeriesData::reloadSamples);
    // The event filter is installed only for an item that is on a plot already, so the item has to
    // be attached before this object is made for resize and show events to arrive.
    if (QwtPlot *plot = plotItem ? plotItem->plot() : nullptr)
        plot->canvas()->installEventFilter(this);
}

PointSeriesData::~PointSeriesData()
{
    // Waits for a load that is just reporting. One still computing is not waited for: it shares
    // the state, finds owner null afterwards and ends without publishing.
    QMutexLocker guard(&m_state->guard);
    m_state->owner = nullptr;
}

std::shared_ptr<DataInformation> PointSeriesData::getCurrent() const
{
    return m_state->current;
}

size_t PointSeriesData::size() const
{
    QMutexLocker lock(&m_state->current->mutex);
    return size_t(m_state->current->points.size());
}

QPointF PointSeriesData::sample(size_t index) const
{
    QMutexLocker lock(&m_state->current->mutex);
    const QVector<QPointF> &points = m_state->current->points;
    // size() and sample() lock separately, so a load may shorten the points between the two calls;
    // an index past the end then gives (0, 0).
    return index < size_t(points.size()) ? points.at(int(index)) : QPointF();
}

QRectF PointSeriesData::boundingRect() const
{
    // Goes over the kept points, while getExtentRect() covers every loaded sample.
    return qwtBoundingRect(*this);
}

QRectF PointSeriesData::getExtentRect() const
{
    const DataInformation &current = *m_state->current;
    QMutexLocker lock(&m_state->current->mutex);
    const bool xNone = m_tracksVisibility && current.xEmpty;
    const bool yNone = m_tracksVisibility && current.yEmpty;
    const QwtInterval x =
        QwtInterval(xNone ? 0.0 : current.xMinimum, xNone ? 0.0 : current.xMaximum).normalized();
    const QwtInterval y =
        QwtInterval(yNone ? 0.0 : current.yMinimum, yNone ? 0.0 : current.yMaximum).normalized();
    // y() of the result is the maximum, not the minimum: x from 0 to 10 and y from -2 to 3 give
    // (0, 3) with a size of 10 by 5.
    return QRectF(xNone ? 0.0 : current.xMinimum, yNone ? 0.0 : current.yMaximum, x.width(),
                  y.width());
}

void PointSeriesData::setRectOfInterest(const QRectF &rect)
{
    if (IsPointSeriesFuzzyEqual(rect.x(), m_regionOfInterest.x()) &&
        IsPointSeriesFuzzyEqual(rect.y(), m_regionOfInterest.y()) &&
        IsPointSeriesFuzzyEqual(rect.width(), m_regionOfInterest.width()) &&
        IsPointSeriesFuzzyEqual(rect.height(), m_regionOfInterest.height()))
        return;
    m_regionOfInterest = rect;
    reload();
}

void PointSeriesData::setAutoHide(const bool &autoHide)
{
    m_autoHide = autoHide;
}

void PointSeriesData::setDirectRefresh(const bool &directRefresh)
{
    m_directRefresh = directRefresh;
}

void PointSeriesData::loadSamples(const QVector<double> &samples, const int &count)
{
    auto record = std::make_shared<DataInformation>();
    record->rawSamples = samples;
    record->sampleCount = count;
    schedule(record);
}

void PointSeriesData::reloadSamples()
{
    schedule(nullptr);
}

void PointSeriesData::reload()
{
    if (m_directRefresh)
        reloadSamples();
    else
        m_reloadTimer.start();
}

// Brings the points up to date in the calling thread. Points already computed are taken as they
// are unless recompute is set; a running load is waited for until the deadline, and false means it
// was still running. The deadline limits this waiting only, not the computing that may follow.
// Reads the plot's widgets, so it belongs in the GUI thread.
bool PointSeriesData::settle(const QDeadlineTimer &deadline, bool recompute)
{
    const PointLoadContext context = takeContext();
    DataInformation &current = *m_state->current;
    auto load = std::make_shared<DataInformation>();
    for (;;) {
        {
            QMutexLocker lock(&current.mutex);
            if (current.loadState == 2 && !recompute)
                return true;
            if (current.loadState != 1) {
                m_state->context = context;
                load->rawSamples = current.rawSamples;
                load->sampleCount = current.sampleCount;
                // Claims the load under the lock, so that schedule() queues its requests instead
                // of starting a second load.
                current.loadState = 1;
                break;
            }
        }
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
    m_reloadTimer.stop();
    RunLoads(m_state, load);
    return true;
}

QPolygonF PointSeriesData::getColumnOutline(const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                            int from, int to) const
{
    const DataInformation &current = *m_state->current;
    QMutexLocker lock(&m_state->current->mutex);
    const QVector<QPointF> &points = current.points;
    from = std::max(from, 0);
    to = std::min(to, int(points.size()) - 1);
    // Repaints with the same points, range and scales reuse the last outline. generation grows
    // with every published load, so an outline of older points does not match.
    if (m_outline.generation == current.generation && m_outline.from == from &&
        m_outline.to == to && IsSamePointScaleMap(m_outline.xMap, xMap) &&
        IsSamePointScaleMap(m_outline.yMap, yMap))
        return m_outline.polyline;
    m_outline = {current.generation, from, to, xMap, yMap, QPolygonF()};
    AppendColumnOutline(m_outline.polyline, points.constData() + from, to - from + 1,
                        PointPaintMap(xMap), PointPaintMap(yMap));
    return m_outline.polyline;
}

PointLoadContext PointSeriesData::takeContext()
{
    // Widgets may be touched in the GUI thread only, so canvas size and scale maps are copied here
    // for the load to use in its pool thread.
    PointLoadContext context;
    QwtPlot *plot = m_plotItem ? m_plotItem->plot() : nullptr;
    if (plot && plot->canvas()) {
        context.hasCanvas = true;
        context.canvasSize = plot->canvas()->size();
        context.xMap = plot->canvasMap(m_plotItem->xAxis());
        context.yMap = plot->canvasMap(m_plotItem->yAxis());
        m_canvasSize = context.canvasSize;
    }
    return context;
}

// A null record asks for a reload of the current samples. The load state decides: at 1 a load is
// running and the request waits; otherwise a load is started or, for a hidden curve, the samples
// are only stored. State 2 marks points from a finished load, 0 points that have yet to be
// computed.
void PointSeriesData::schedule(const std::shared_ptr<DataInformation> &record)
{
    const PointLoadContext context = takeContext();
    DataInformation &current = *m_state->current;
    std::shared_ptr<DataInformation> load = record;
    {
        QMutexLocker lock(&current.mutex);
        m_state->context = context;
        if (current.loadState == 1) {
            // The newest request waits for the running load; a reload keeps newer samples.
            if (record) {
                // Samples A, then B, then a reload during one load leave only B waiting: B
                // replaces A, and B's load takes the newest context anyway.
                m_state->pending = record;
                m_state->reloadPending = false;
            } else if (!m_state->pending) {
                m_state->reloadPending = true;
            }
            return;
        }
        if (!load) {
            load = std::make_shared<DataInformation>();
            load->rawSamples = current.rawSamples;
            load->sampleCount = current.sampleCount;
        }
        if (m_tracksVisibility && !current.visible) {
            // The points of the last load stay. State 0 lets settle() compute the new ones, and
            // the reload on the next show event does so too.
            current.rawSamples.swap(load->rawSamples);
            current.sampleCount = load->sampleCount;
            current.loadState = 0;
            return;
        }
        current.loadState = 1;
    }
    if (m_directRefresh)
        RunLoads(m_state, load);
    else
        QtConcurrent::run(QThreadPool::globalInstance(), &PointSeriesData::RunLoads, m_state, load);
}

void PointSeriesData::RunLoads(const std::shared_ptr<LoadState> &state,
                               std::shared_ptr<DataInformation> record)
{
    DataInformation &current = *state->current;
    while (record) {
        PointLoadContext context;
        {
            QMutexLocker lock(&current.mutex);
            // Copied afresh for each pass, since schedule() may have stored newer scales during
            // the last one.
            context = state->context;
        }
        // Runs without any lock of the shared state, so the GUI thread can paint and queue
        // requests during a long load.
        state->loader(*record, context, state->reader, *state->filter);
        std::shared_ptr<DataInformation> next;
        QMutexLocker guard(&state->guard);
        if (!state->owner)
            return;
        {
            QMutexLocker lock(&current.mutex);
            // Swapping takes the same short time for any record size; the old vectors are freed
            // with the record, after the mutex is released.
            current.rawSamples.swap(record->rawSamples);
            current.points.swap(record->points);
            current.sampleCount = record->sampleCount;
            current.xMinimum = record->xMinimum;
            current.xMaximum = record->xMaximum;
            current.xEmpty = record->xEmpty;
            current.yMinimum = record->yMinimum;
            current.yMaximum = record->yMaximum;
            current.yEmpty = record->yEmpty;
            current.loadState = 2;
            ++current.generation;
            next = std::move(state->pending);
            state->pending.reset();
            if (!next && state->reloadPending) {
                next = std::make_shared<DataInformation>();
                next->rawSamples = current.rawSamples;
                next->sampleCount = current.sampleCount;
            }
            state->reloadPending = false;
            if (next && state->tracksVisibility && !current.visible) {
                current.rawSamples.swap(next->rawSamples);
                current.sampleCount = next->sampleCount;
                current.loadState = 0;
                next.reset();
            } else if (next) {
                current.loadState = 1;
            }
        }
        // guard keeps another thread from destroying the owner during the signal, while the mutex
        // is free again so that slots can read the points.
        Q_EMIT state->owner->resized();
        record = std::move(next);
    }
}

bool PointSeriesData::eventFilter(QObject *object, QEvent *event)
{
    if (!m_plotItem || !m_plotItem->plot())
        return QObject::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::Resize:
        m_canvasSize = static_cast<QResizeEvent *>(event)->size();
        reload();
        break;
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (m_autoHide) {
            // Without visibility tracking this stays false, so each show or activation reloads;
            // with it, only the change from hidden to visible does.
            bool wasVisible = false;
            if (m_tracksVisibility) {
                QMutexLocker lock(&m_state->current->mutex);
                wasVisible = m_state->current->visible;
                m_state->current->visible = true;
            }
            if (!wasVisible)
                reload();
        }
        break;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (m_autoHide && m_tracksVisibility) {
            QMutexLocker lock(&m_state->current->mutex);
            m_state->current->visible = false;
        }
        m_reloadTimer.stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}

bool PointSeriesState::refresh(
    const char *kind, const Shared::Diagrams::QwtRegion &region, PointSeriesData *existing,
    const std::function<bool(const QVector<double> &, int)> &setSeriesData)
{
    if (!provider) {
        MODULE_LOG().warning() << kind
                               << "::refreshSeriesData() called with invalid series data provider";
        return false;
    }
    // Read before the samples: if data arrives between the two calls, the older stamp is noted and
    // the next refresh fetches again.
    const quint64 stamp = provider->getLastDataTimeStamp();
    if (stamp == lastTimeStamp && !outOfDate)
        return false;
    QVector<double> samples;
    const int count = provider->getDataSamples(samples, region);
    // An answer without samples goes to an existing series as an empty load, which removes the
    // points drawn so far.
    if (count < 1 && existing)
        existing->loadSamples({}, 0);
    else
        setSeriesData(samples, count);
    lastTimeStamp = stamp;
    outOfDate = false;
    return true;
}

bool PointSeriesState::AcceptSamples(const char *kind, const QVector<double> &samples,
                                     const int &count)
{
    if (!samples.isEmpty() && count != 0)
        return true;
    MODULE_LOG().warning() << kind
                           << "::setSeriesData() the provided samples are empty, no data to add.";
    return false;
}

} // namespace Series
