/*
 * Decides for each sample of a series whether drawing it would still change its pixel column.
 * resetFilter stores the canvas size and scale maps and prepares one tracker entry per column;
 * testSamples then maps each sample to a pixel and asks the column check, which also updates the
 * tracker. The answers therefore depend on the sample order and on what was tested since the last
 * reset. Mapping and column check are picked once per run and inlined into a single loop.
 */
#include "CanvasPixelFilterBase.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Shared::Diagrams {

namespace {

// The nearest integer, halves towards positive infinity; false when that lies outside the int
// range or the value is not a number. No library calls: this runs once per sample.
Q_ALWAYS_INLINE bool RoundPixelCoordinateHalfUp(const double value, int &pixel)
{
    // Written as a negated conjunction so that a NaN, for which both comparisons fail, is rejected
    // too. The bounds are where rounding leaves the int range: 2147483647.4 still gives
    // 2147483647, while 2147483647.5 would round up past it.
    if (!(value >= -2147483648.5 && value < 2147483647.5))
        return false;
    // The cast truncates towards zero, so negative fractions need one step down to reach the
    // floor: -2.7 becomes -2, then -3, and stays there with a remainder of 0.3; -2.5 leaves 0.5
    // and ends at -2. At the lower bound the floor is -2147483649, which needs the 64 bits.
    qint64 lower = qint64(value);
    if (double(lower) > value)
        --lower;
    pixel = int(value - double(lower) >= 0.5 ? lower + 1 : lower);
    return true;
}

// One above the smallest int, so that the first sample of a column always passes.
constexpr int cvPixelFilterNoRow = -std::numeric_limits<int>::max();

// A row passes only when it is larger than the one stored for its column, and is then stored
// itself: rows 5, 3, 5, 8 pass, drop, drop, pass. A column outside the tracker is dropped before
// the array is touched.
bool MaxFilterColumnPasses(int *largestRows, const int &columns, const int &x, const int &y)
{
    if (x < 0 || x >= columns)
        return false;
    int &largest = largestRows[x];
    if (y <= largest)
        return false;
    largest = y;
    return true;
}

bool MinMaxFilterColumnPasses(QPair<int, int> *rowExtents, const int &columns, const int &x,
                              const int &y)
{
    if (x < 0 || x >= columns)
        return false;
    QPair<int, int> &extent = rowExtents[x];
    bool passes = false;
    // Two separate tests instead of an else, because the first sample of a column has to set both
    // ends. Rows 5, 7, 6, 2 give pass, pass, drop, pass and leave the extent (2, 7).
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

// A scale map without transformation as the constants of QwtScaleMap::transform, p1 + (s - s1) *
// factor, held in registers by the loops below.
struct LinearPixelMap
{
    double p1 = 0.0;
    double s1 = 0.0;
    double factor = 1.0;

    Q_ALWAYS_INLINE double transform(const double s) const { return p1 + (s - s1) * factor; }
};

// False for a map with a transformation, or when the constants do not reproduce the map's own
// results.
bool TakeLinearPixelMap(const QwtScaleMap &map, LinearPixelMap &linear)
{
    if (map.transformation())
        return false;
    linear.p1 = map.p1();
    linear.s1 = map.s1();
    // With s1 equal to s2 the quotient would divide by zero, so the factor is 1.
    linear.factor = map.s1() != map.s2() ? (map.p2() - map.p1()) / (map.s2() - map.s1()) : 1.0;
    const double span = map.s2() - map.s1();
    // Demands exact equality at points inside, at the end of and outside the scale. One mismatch
    // or a NaN makes the caller stay with QwtScaleMap's own transform.
    for (const double s : {map.s2(), map.s1() + 0.3 * span, map.s1() - 7.7 * span, 1.0, -1.0})
        if (!(linear.transform(s) == map.transform(s)))
            return false;
    return true;
}

// Sample to pixel through the scale maps.
struct ScaleMapPixelMapper
{
    // References into the filter, so the mapper must not outlive the testSamples call that builds
    // it.
    const QwtScaleMap &xMap;
    const QwtScaleMap &yMap;

    Q_ALWAYS_INLINE bool operator()(const QPointF &sample, int &x, int &y) const
    {
        // x may already be written when y fails, so the outputs count only when the result is
        // true.
        return RoundPixelCoordinateHalfUp(xMap.transform(sample.x()), x) &&
               RoundPixelCoordinateHalfUp(yMap.transform(sample.y()), y);
    }
};

// Both linear maps at once: x and y take the two lanes of one SSE2 register, with the arithmetic of
// LinearPixelMap and RoundPixelCoordinateHalfUp lane by lane (a truncation and the exact
// fraction it leaves, which within the int range give the same result as the floor).
struct LinearPixelMapper
{
    LinearPixelMap xMap;
    LinearPixelMap yMap;

#if defined(__SSE2__)
    Q_ALWAYS_INLINE bool operator()(const QPointF &sample, int &x, int &y) const
    {
        static_assert(sizeof(QPointF) == 2 * sizeof(double), "QPointF holds x and y only");
        // _mm_set_pd takes the high lane first: x sits in the low lane and y in the high one, as
        // QPointF has them in memory.
        const __m128d value = _mm_add_pd(
            _mm_set_pd(yMap.p1, xMap.p1),
            _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(reinterpret_cast<const double *>(&sample)),
                                  _mm_set_pd(yMap.s1, xMap.s1)),
                       _mm_set_pd(yMap.factor, xMap.factor)));
        const __m128d inRange = _mm_and_pd(_mm_cmpge_pd(value, _mm_set1_pd(-2147483648.5)),
                                           _mm_cmplt_pd(value, _mm_set1_pd(2147483647.5)));
        if (_mm_movemask_pd(inRange) != 3)
            return false;
        // Truncation leaves a fraction with the sign of the value. -2.7 gives -2 and -0.7,
        // adjusted by -1 to -3; 2.5 gives 2 and 0.5, adjusted by +1 to 3; -2.5 leaves exactly -0.5
        // and stays at -2, so halves go up as in the scalar code.
        const __m128i truncated = _mm_cvttpd_epi32(value);
        const __m128d fraction = _mm_sub_pd(value, _mm_cvtepi32_pd(truncated));
        // All ones (-1) in a 64-bit lane where the comparison holds; their low halves adjust.
        const __m128i adjust =
            _mm_sub_epi64(_mm_castpd_si128(_mm_cmplt_pd(fraction, _mm_set1_pd(-0.5))),
                          _mm_castpd_si128(_mm_cmpge_pd(fraction, _mm_set1_pd(0.5))));
        // The shuffle moves the low halves of the two 64-bit adjustments into the two lowest
        // 32-bit lanes, where _mm_cvttpd_epi32 puts its results.
        const __m128i pixel =
            _mm_add_epi32(truncated, _mm_shuffle_epi32(adjust, _MM_SHUFFLE(3, 3, 2, 0)));
        x = _mm_cvtsi128_si32(pixel);
        y = _mm_cvtsi128_si32(_mm_shuffle_epi32(pixel, _MM_SHUFFLE(1, 1, 1, 1)));
        return true;
    }
#else
    Q_ALWAYS_INLINE bool operator()(const QPointF &sample, int &x, int &y) const
    {
        return RoundPixelCoordinateHalfUp(xMap.transform(sample.x()), x) &&
               RoundPixelCoordinateHalfUp(yMap.transform(sample.y()), y);
    }
#endif
};

// testSample after its canvas check, for a run of samples; columnPasses(x, y) is the filter's
// checkIndex.
template<typename PixelMapper, typename ColumnCheck>
void TestPixelFilterSamples(const PixelMapper &toPixel, const QPointF *samples, const int count,
                            bool *dropped, ColumnCheck columnPasses)
{
    for (int index = 0; index < count; ++index) {
        int x = 0;
        int y = 0;
        // The short circuit keeps a sample without a pixel away from the column check, so it
        // cannot alter the tracker.
        dropped[index] = !toPixel(samples[index], x, y) || !columnPasses(x, y);
    }
}

} // namespace

// The shared_ptr is created for the concrete type and keeps that type's deleter, so it can be
// released although the base destructor is protected.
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
    // Must come last: the overrides size their trackers through isValid and getCanvasSize, which
    // read the size stored above.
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
    bool dropped = false;
    testSamples(&sample, 1, &dropped);
    return dropped;
}

void CanvasPixelFilterBase::testSamples(const QPointF *samples, const int &count, bool *dropped)
{
    if (count <= 0)
        return;
    // QSize counts 0 x 0 as valid. The max and min-max trackers then have no columns and drop
    // every sample.
    if (!m_canvasSize.isValid()) {
        std::fill_n(dropped, count, false);
        return;
    }
    LinearPixelMapper linear;
    const bool isLinear =
        TakeLinearPixelMap(m_xMap, linear.xMap) && TakeLinearPixelMap(m_yMap, linear.yMap);
    const auto testWith = [&](const auto &columnPasses) {
        if (isLinear)
            TestPixelFilterSamples(linear, samples, count, dropped, columnPasses);
        else
            TestPixelFilterSamples(ScaleMapPixelMapper{m_xMap, m_yMap}, samples, count, dropped,
                                   columnPasses);
    };
    // The filters of this file check their columns inline; any other kind through checkIndex.
    const std::type_info &type = typeid(*this);
    // Compares the exact dynamic type, so a class derived from one of these filters still gets its
    // own checkIndex called.
    if (type == typeid(CanvasPixelMinMaxFilter)) {
        QVector<QPair<int, int>> &tracker =
            static_cast<CanvasPixelMinMaxFilter *>(this)->m_rowExtents;
        // data() detaches a tracker that is shared with a copied filter, once before the loop. The
        // raw pointer stays good because nothing resizes the vector during the run.
        QPair<int, int> *rowExtents = tracker.data();
        const int columns = tracker.size();
        testWith([rowExtents, columns](const int &x, const int &y) {
            return MinMaxFilterColumnPasses(rowExtents, columns, x, y);
        });
    } else if (type == typeid(CanvasPixelMaxFilter)) {
        QVector<int> &tracker = static_cast<CanvasPixelMaxFilter *>(this)->m_largestRows;
        int *largestRows = tracker.data();
        const int columns = tracker.size();
        testWith([largestRows, columns](const int &x, const int &y) {
            return MaxFilterColumnPasses(largestRows, columns, x, y);
        });
    } else if (type == typeid(CanvasPixelPassThroughFilter)) {
        testWith([](const int &, const int &) { return true; });
    } else {
        testWith([this](const int &x, const int &y) { return checkIndex(x, y); });
    }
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
    return MaxFilterColumnPasses(m_largestRows.data(), m_largestRows.size(), x, y);
}

void CanvasPixelMaxFilter::resetOverlapTracker()
{
    if (!isValid()) {
        m_largestRows.clear();
        return;
    }
    // fill with a size also resizes, so a reset gives one entry per pixel column and forgets the
    // earlier samples.
    m_largestRows.fill(cvPixelFilterNoRow, getCanvasSize().width());
}

CanvasPixelMinMaxFilter::CanvasPixelMinMaxFilter() : CanvasPixelFilterBase(MinMaxFilter)
{}

CanvasPixelMinMaxFilter::CanvasPixelMinMaxFilter(const CanvasPixelMinMaxFilter &other) = default;

CanvasPixelMinMaxFilter::~CanvasPixelMinMaxFilter() = default;

bool CanvasPixelMinMaxFilter::checkIndex(const int &x, const int &y)
{
    return MinMaxFilterColumnPasses(m_rowExtents.data(), m_rowExtents.size(), x, y);
}

void CanvasPixelMinMaxFilter::resetOverlapTracker()
{
    if (!isValid()) {
        m_rowExtents.clear();
        return;
    }
    // First above second marks a column without samples; any ordinary row then replaces both ends.
    m_rowExtents.fill(qMakePair(std::numeric_limits<int>::max(), cvPixelFilterNoRow),
                      getCanvasSize().width());
}

} // namespace Shared::Diagrams
