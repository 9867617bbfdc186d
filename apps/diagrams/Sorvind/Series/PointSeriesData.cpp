#include "Series/PointSeriesData.h"

#include <QEvent>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QResizeEvent>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qwt_interval.h>
#include <qwt_plot.h>
#include <qwt_plot_item.h>

#include <algorithm>
#include <cmath>

namespace Series {

namespace {

constexpr int cvPointSeriesReloadDelayMs = 350;

void WidenPointExtent(const double &value, double &minimum, double &maximum, bool &empty)
{
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
    empty = false;
}

// Equal up to a relative 1e-12, measured on the values plus 1.
bool IsPointSeriesFuzzyEqual(const double &first, const double &second)
{
    const double a = first + 1.0;
    const double b = second + 1.0;
    return std::min(std::abs(a), std::abs(b)) >= std::abs(a - b) * 1e12;
}

// An extent without width of its own is widened to include 0; an empty one becomes 0 to 0.
void WidenDegeneratePointExtent(double &minimum, double &maximum, bool &empty)
{
    const double lower = empty ? 0.0 : minimum;
    const double upper = empty ? 0.0 : maximum;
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
    if (!reader || record.sampleCount < 0 || !context.hasCanvas || !context.canvasSize.isValid())
        return false;
    filter.resetFilter(context.canvasSize, context.xMap, context.yMap);
    record.points.clear();
    record.points.reserve(record.sampleCount);
    record.loadState = 1;
    record.resetExtents();
    return true;
}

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
    QMutexLocker lock(&record.mutex);
    if (!StartPointLoad(record, context, reader, filter))
        return;
    const QwtInterval scale = QwtInterval(context.xMap.s1(), context.xMap.s2()).normalized();
    const double centre = scale.minValue() + scale.width() / 2.0;
    const int count = record.sampleCount;
    const QVector<double> &raw = record.rawSamples;
    QVector<QPointF> &points = record.points;
    int firstKept = -1;
    int lastKept = -1;
    int nearest = -1;
    double nearestDistance = std::numeric_limits<double>::max();
    for (int index = 0; index < count; ++index) {
        const QPointF point = reader(index, raw);
        WidenPointExtent(point.x(), record.xMinimum, record.xMaximum, record.xEmpty);
        WidenPointExtent(point.y(), record.yMinimum, record.yMaximum, record.yEmpty);
        if (!filter.testSample(point)) {
            points.append(point);
            if (firstKept < 0)
                firstKept = index;
            lastKept = index;
        }
        const double distance = std::abs(point.x() - centre);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = index;
        }
    }
    if (count > 0) {
        if (firstKept < 0 && nearest >= 0) {
            points.prepend(reader(nearest, raw));
            firstKept = lastKept = nearest;
        }
        if (firstKept - 1 >= 0)
            points.prepend(reader(firstKept - 1, raw));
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
    for (int index = 0; index < record.sampleCount; ++index) {
        const QPointF point = reader(index, record.rawSamples);
        WidenPointExtent(point.x(), record.xMinimum, record.xMaximum, record.xEmpty);
        WidenPointExtent(point.y(), record.yMinimum, record.yMaximum, record.yEmpty);
        if (!filter.testSample(point))
            record.points.append(point);
    }
    record.points.squeeze();
}

// Shared by the data object and its running load. The guard keeps the data object alive while a
// load reports to it; the other fields after it are guarded by the current record's mutex, the
// last three are used by the one running load only.
struct PointSeriesData::LoadState
{
    QRecursiveMutex guard;
    PointSeriesData *owner = nullptr;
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
    if (QwtPlot *plot = plotItem ? plotItem->plot() : nullptr)
        plot->canvas()->installEventFilter(this);
}

PointSeriesData::~PointSeriesData()
{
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
    return index < size_t(points.size()) ? points.at(int(index)) : QPointF();
}

QRectF PointSeriesData::boundingRect() const
{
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

PointLoadContext PointSeriesData::takeContext()
{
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
            context = state->context;
        }
        state->loader(*record, context, state->reader, *state->filter);
        std::shared_ptr<DataInformation> next;
        QMutexLocker guard(&state->guard);
        if (!state->owner)
            return;
        {
            QMutexLocker lock(&current.mutex);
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

} // namespace Series
