#include "CanvasPixelFilterBase.h"

#include <cmath>
#include <limits>

namespace Shared::Diagrams {

namespace {

// Nearest integer, halves towards positive infinity, kept as a double so that the int range
// can be checked before converting; NaN stays NaN.
double RoundPixelCoordinateHalfUp(const double &value)
{
    const double lower = std::floor(value);
    return value - lower >= 0.5 ? lower + 1.0 : lower;
}

bool IsPixelCoordinateInIntRange(const double &value)
{
    return value >= double(std::numeric_limits<int>::min()) &&
           value <= double(std::numeric_limits<int>::max());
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
    const QPointF pixel = QwtScaleMap::transform(m_xMap, m_yMap, sample);
    const double x = RoundPixelCoordinateHalfUp(pixel.x());
    const double y = RoundPixelCoordinateHalfUp(pixel.y());
    if (!IsPixelCoordinateInIntRange(x) || !IsPixelCoordinateInIntRange(y))
        return true;
    return !checkIndex(int(x), int(y));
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
