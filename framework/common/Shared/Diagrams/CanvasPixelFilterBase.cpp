#include "CanvasPixelFilterBase.h"

#include <limits>

namespace Shared::Diagrams {

namespace {

// The nearest integer, halves towards positive infinity; false when that lies outside the int
// range or the value is not a number. No library calls: this runs once per sample.
bool RoundPixelCoordinateHalfUp(const double &value, int &pixel)
{
    if (!(value >= -2147483648.5 && value < 2147483647.5))
        return false;
    qint64 lower = qint64(value);
    if (double(lower) > value)
        --lower;
    pixel = int(value - double(lower) >= 0.5 ? lower + 1 : lower);
    return true;
}

// One above the smallest int, so that the first sample of a column always passes.
constexpr int cvPixelFilterNoRow = -std::numeric_limits<int>::max();

} // namespace

std::shared_ptr<CanvasPixelFilterBase>
CanvasPixelFilterBase::CreateCanvasPixelFilterByType(const PixelFilterType &type)
{
    switch (type) {
    case MaxFilter:
        return std::make_shared<CanvasPixelMaxFilter>();
    case MinMaxFilter:
        return std::make_shared<CanvasPixelMinMaxFilter>();
    default:
        return std::make_shared<CanvasPixelPassThroughFilter>();
    }
}

CanvasPixelFilterBase::CanvasPixelFilterBase(const PixelFilterType &type)
    : m_type(type), m_canvasSize(-1, -1)
{}

CanvasPixelFilterBase::CanvasPixelFilterBase(const CanvasPixelFilterBase &other) = default;

CanvasPixelFilterBase &
CanvasPixelFilterBase::operator=(const CanvasPixelFilterBase &other) = default;

CanvasPixelFilterBase::~CanvasPixelFilterBase() = default;

PixelFilterType CanvasPixelFilterBase::getType() const
{
    return m_type;
}

void CanvasPixelFilterBase::resetFilter(const QSize &canvasSize, const QwtScaleMap &xMap,
                                        const QwtScaleMap &yMap)
{
    m_canvasSize = canvasSize;
    m_xMap = xMap;
    m_yMap = yMap;
    resetOverlapTracker();
}

bool CanvasPixelFilterBase::isValid() const
{
    return m_canvasSize.isValid();
}

QSize CanvasPixelFilterBase::getCanvasSize() const
{
    return m_canvasSize;
}

bool CanvasPixelFilterBase::testSample(const QPointF &sample)
{
    if (!m_canvasSize.isValid())
        return false;
    int x = 0;
    int y = 0;
    if (!RoundPixelCoordinateHalfUp(m_xMap.transform(sample.x()), x) ||
        !RoundPixelCoordinateHalfUp(m_yMap.transform(sample.y()), y))
        return true;
    return !checkIndex(x, y);
}

CanvasPixelPassThroughFilter::CanvasPixelPassThroughFilter()
    : CanvasPixelFilterBase(PassThroughFilter)
{}

CanvasPixelPassThroughFilter::CanvasPixelPassThroughFilter(
    const CanvasPixelPassThroughFilter &other) = default;

CanvasPixelPassThroughFilter::~CanvasPixelPassThroughFilter() = default;

bool CanvasPixelPassThroughFilter::checkIndex(const int &, const int &)
{
    return true;
}

void CanvasPixelPassThroughFilter::resetOverlapTracker()
{}

CanvasPixelMaxFilter::CanvasPixelMaxFilter() : CanvasPixelFilterBase(MaxFilter)
{}

CanvasPixelMaxFilter::CanvasPixelMaxFilter(const CanvasPixelMaxFilter &other) = default;

CanvasPixelMaxFilter::~CanvasPixelMaxFilter() = default;

bool CanvasPixelMaxFilter::checkIndex(const int &x, const int &y)
{
    if (x < 0 || x >= m_largestRows.size())
        return false;
    int &largest = m_largestRows[x];
    if (y <= largest)
        return false;
    largest = y;
    return true;
}

void CanvasPixelMaxFilter::resetOverlapTracker()
{
    if (!isValid()) {
        m_largestRows.clear();
        return;
    }
    m_largestRows.fill(cvPixelFilterNoRow, getCanvasSize().width());
}

CanvasPixelMinMaxFilter::CanvasPixelMinMaxFilter() : CanvasPixelFilterBase(MinMaxFilter)
{}

CanvasPixelMinMaxFilter::CanvasPixelMinMaxFilter(const CanvasPixelMinMaxFilter &other) = default;

CanvasPixelMinMaxFilter::~CanvasPixelMinMaxFilter() = default;

bool CanvasPixelMinMaxFilter::checkIndex(const int &x, const int &y)
{
    if (x < 0 || x >= m_rowExtents.size())
        return false;
    QPair<int, int> &extent = m_rowExtents[x];
    bool passes = false;
    if (y < extent.first) {
        extent.first = y;
        passes = true;
    }
    if (y > extent.second) {
        extent.second = y;
        passes = true;
    }
    return passes;
}

void CanvasPixelMinMaxFilter::resetOverlapTracker()
{
    if (!isValid()) {
        m_rowExtents.clear();
        return;
    }
    m_rowExtents.fill(qMakePair(std::numeric_limits<int>::max(), cvPixelFilterNoRow),
                      getCanvasSize().width());
}

} // namespace Shared::Diagrams
