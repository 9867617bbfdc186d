/*
 * Checks the filters that tell which samples of a curve need not be drawn; testSample answers true
 * for a sample to drop. A filter comes from the factory by type and needs resetFilter with a
 * canvas size and two scale maps before it drops anything. The tests cover the dropping rules per
 * pixel column, the rounding to pixels, values outside the int range and filters without a canvas.
 * A recording subclass exposes the computed pixels for comparison with a plain reference
 * calculation, and a last test holds whole runs against single queries.
 */
#include <Shared/Diagrams/CanvasPixelFilterBase.h>

#include <QPoint>
#include <QVector>

#include <qwt_transform.h>

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace DiagramsTests {
namespace {

using Shared::Diagrams::CanvasPixelFilterBase;

// Scale value v lands on pixel v: both maps run 0..100 onto 0..100.
QwtScaleMap PixelFilterIdentityMap()
{
    QwtScaleMap map;
    map.setScaleInterval(0.0, 100.0);
    map.setPaintInterval(0.0, 100.0);
    return map;
}

// Gives a filter that has already been reset, which it needs in order to drop anything, with no
// samples seen so far.
std::shared_ptr<CanvasPixelFilterBase> PixelFilterReset(Shared::Diagrams::PixelFilterType type,
                                                        const QSize &canvas = QSize(100, 100))
{
    auto filter = CanvasPixelFilterBase::CreateCanvasPixelFilterByType(type);
    filter->resetFilter(canvas, PixelFilterIdentityMap(), PixelFilterIdentityMap());
    return filter;
}

// A filter of its own kind that records the pixels it is asked about and keeps everything.
class PixelFilterRecorder : public CanvasPixelFilterBase
{
public:
    // Reports itself as pass-through, which fits a checkIndex that refuses no pixel.
    PixelFilterRecorder() : CanvasPixelFilterBase(Shared::Diagrams::PassThroughFilter) {}
    ~PixelFilterRecorder() override = default;

    QVector<QPoint> pixels;

private:
    // Gets pixels that are already rounded. A sample whose pixel does not fit into int is dropped
    // before this call, so the list holds just the mapped samples, in the order they were tested.
    bool checkIndex(const int &x, const int &y) override
    {
        pixels << QPoint(x, y);
        return true;
    }
    void resetOverlapTracker() override { pixels.clear(); }
};

// The map takes ownership of the transform and copies it along with itself, so the tables can pass
// a plain new.
QwtScaleMap PixelFilterMap(double s1, double s2, double p1, double p2,
                           QwtTransform *transform = nullptr)
{
    QwtScaleMap map;
    map.setTransformation(transform);
    map.setScaleInterval(s1, s2);
    map.setPaintInterval(p1, p2);
    return map;
}

// The nearest integer of the mapped value, halves up, from the floor in 64 bits.
bool PixelFilterExpectedPixel(double value, int &pixel)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused too. The
    // limits are the int range shifted down by a half: -2147483648.5 still rounds up to the
    // smallest int, while 2147483647.5 would round up to one past the largest.
    if (!(value >= -2147483648.5 && value < 2147483647.5))
        return false;
    const double lower = std::floor(value);
    // Comparing the fraction avoids floor(value + 0.5), which goes wrong just below 0.5, where the
    // sum itself rounds to 1. For -2.5 the floor is -3 and the fraction 0.5, so the pixel is -2.
    // The 64 bits matter at the lower limit, whose floor is -2147483649 before the 1 is added.
    pixel = int(qint64(lower) + (value - lower >= 0.5 ? 1 : 0));
    return true;
}

} // namespace

TEST(CanvasPixelFilter, DropsWhatAddsNothingToItsPixelColumn)
{
    // All rows of a case fall into column 7. For the max filter 10 comes first and stays, 5 is
    // smaller and goes, 12 is a new maximum and stays, and the second 12 goes. For min-max, 12
    // widens the extent 10..10 upwards, 11 lies inside 10..12 and is dropped, and 9 widens it
    // downwards.
    const struct
    {
        const char *name;
        Shared::Diagrams::PixelFilterType type;
        QVector<double> rows;
        QVector<bool> dropped;
    } cases[] = {
        {"max: only a new largest row passes",
         Shared::Diagrams::MaxFilter,
         {10, 5, 12, 12},
         {false, true, false, true}},
        {"min-max: only a widened extent passes",
         Shared::Diagrams::MinMaxFilter,
         {10, 12, 11, 9},
         {false, false, true, false}},
        {"pass-through keeps repeats",
         Shared::Diagrams::PassThroughFilter,
         {10, 10, 10},
         {false, false, false}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto filter = PixelFilterReset(row.type);
        EXPECT_EQ(filter->getType(), row.type);
        QVector<bool> dropped;
        for (double pixelRow : row.rows)
            dropped << filter->testSample(QPointF(7.0, pixelRow));
        EXPECT_EQ(dropped, row.dropped);
        // Another column keeps its own tracker.
        EXPECT_FALSE(filter->testSample(QPointF(8.0, row.rows.first())));
    }
}

TEST(CanvasPixelFilter, RoundsHalvesUpAndDropsWhatLeavesTheCanvasOrTheIntRange)
{
    const double huge = 1e12;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Per sample: dropped by the pass-through, the max and the min-max filter (canvas 3 wide).
    const struct
    {
        const char *name;
        QPointF sample;
        bool passThrough;
        // Expected for max and min-max, which also drop pixels outside the canvas, unlike
        // pass-through. A canvas 3 wide has the columns 0 to 2, so 2.5, which rounds to 3, is
        // dropped by these two and kept by pass-through.
        bool bounded;
    } cases[] = {
        {"-0.5 rounds up to column 0", {-0.5, 1.0}, false, false},
        {"2.49 rounds to column 2", {2.49, 1.0}, false, false},
        {"2.5 rounds up to column 3, right of the canvas", {2.5, 1.0}, false, true},
        {"-0.51 rounds to column -1, left of the canvas", {-0.51, 1.0}, false, true},
        {"x beyond the int range", {huge, 1.0}, true, true},
        {"y beyond the int range", {1.0, -huge}, true, true},
        {"x not a number", {nan, 1.0}, true, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Each query gets a new filter; otherwise an earlier row in the same column could cause
        // the drop instead of the position under test.
        EXPECT_EQ(PixelFilterReset(Shared::Diagrams::PassThroughFilter, QSize(3, 3))
                      ->testSample(row.sample),
                  row.passThrough);
        EXPECT_EQ(
            PixelFilterReset(Shared::Diagrams::MaxFilter, QSize(3, 3))->testSample(row.sample),
            row.bounded);
        EXPECT_EQ(
            PixelFilterReset(Shared::Diagrams::MinMaxFilter, QSize(3, 3))->testSample(row.sample),
            row.bounded);
    }
}

TEST(CanvasPixelFilter, DropsNothingWithoutAValidCanvas)
{
    for (int type : {0, 1, 2, 7}) {
        SCOPED_TRACE(type);
        const auto filter = CanvasPixelFilterBase::CreateCanvasPixelFilterByType(
            Shared::Diagrams::PixelFilterType(type));
        // 7 is no known type, and the factory answers it with a pass-through filter instead of
        // null.
        EXPECT_EQ(filter->getType(), type == 7 ? Shared::Diagrams::PassThroughFilter : type);
        EXPECT_FALSE(filter->isValid());
        // The sample lies left of any canvas, its y is beyond the int range and it is repeated;
        // each of these would let some filter drop it after a proper reset.
        for (int repeat = 0; repeat < 3; ++repeat)
            EXPECT_FALSE(filter->testSample(QPointF(-5.0, 1e15)));
        // A reset with an invalid size leaves the filter without a canvas, so it keeps even a NaN.
        filter->resetFilter(QSize(-1, -1), PixelFilterIdentityMap(), PixelFilterIdentityMap());
        EXPECT_FALSE(filter->testSample(QPointF(std::nan(""), 1.0)));
    }
}

TEST(CanvasPixelFilter, MapsSamplesToTheNearestPixelOfTheScaleMaps)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The maps take in a y axis that runs upwards, fractional paint limits, a logarithmic scale
    // and a scale of no width. The one ending at 2e9 leaves the int range: a y of one unit past
    // its scale end maps to about 2.67e9 and has to be dropped.
    const struct
    {
        const char *name;
        QwtScaleMap xMap;
        QwtScaleMap yMap;
    } cases[] = {
        {"identity", PixelFilterIdentityMap(), PixelFilterIdentityMap()},
        {"degrees over a wide canvas, y upwards", PixelFilterMap(0, 360, 0, 1000),
         PixelFilterMap(-3, 3, 600, 0)},
        {"offset paint interval, tiny scale", PixelFilterMap(-1e-9, 1e-9, 17.25, 1017.25),
         PixelFilterMap(1e6, 1e6 + 3, -40, 2e9)},
        {"logarithmic x", PixelFilterMap(1, 1000, 0, 500, new QwtLogTransform),
         PixelFilterMap(0, 1, 0, 100)},
        {"degenerate x scale", PixelFilterMap(5, 5, 10, 20), PixelFilterIdentityMap()},
    };
    // The seed is fixed, so a failing sample turns up again in the next run.
    std::mt19937 random(7);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QVector<QPointF> samples;
        // Takes each half together with its two neighbouring doubles, the places where rounding
        // flips. With the identity map the value is the pixel position itself. The second and
        // third sample vary one coordinate alone, so a mix-up of x and y shows.
        for (double half : {-2.5, -0.5, 0.5, 2.5, 99.5})
            for (double value :
                 {std::nextafter(half, -infinity), half, std::nextafter(half, infinity)})
                samples << QPointF(value, value) << QPointF(3.0, value) << QPointF(value, -7.0);
        for (QPointF extreme : {QPointF(nan, 1), QPointF(1, nan), QPointF(infinity, 1),
                                QPointF(1, -infinity), QPointF(1e300, 1), QPointF(1, -3e9)})
            samples << extreme;
        // Widens the x range by its own width on both sides. On the logarithmic map it reaches
        // down to 1 - 999 = -998, where the logarithm is not a number and the sample must be
        // dropped; on the scale of no width the span is 0 and x stays at 5.
        const double span = row.xMap.s2() - row.xMap.s1();
        std::uniform_real_distribution<double> x(row.xMap.s1() - span, row.xMap.s2() + span);
        std::uniform_real_distribution<double> y(row.yMap.s1() - 1, row.yMap.s2() + 1);
        for (int index = 0; index < 3000; ++index)
            samples << QPointF(x(random), y(random));

        QVector<QPoint> expectedPixels;
        QVector<bool> expectedDropped;
        for (const QPointF &sample : samples) {
            int px = 0;
            int py = 0;
            // Both coordinates must fit into int for the sample to count as mapped. If x fails, y
            // is not computed, and neither pixel is used.
            const bool mapped = PixelFilterExpectedPixel(row.xMap.transform(sample.x()), px) &&
                                PixelFilterExpectedPixel(row.yMap.transform(sample.y()), py);
            if (mapped)
                expectedPixels << QPoint(px, py);
            expectedDropped << !mapped;
        }
        PixelFilterRecorder recorder;
        // Most samples land outside these 10 x 10 pixels and are still expected in the recorder:
        // the base class checks against the int range, and the canvas bounds are left to
        // checkIndex.
        recorder.resetFilter(QSize(10, 10), row.xMap, row.yMap);
        QVector<bool> dropped(samples.size());
        recorder.testSamples(samples.constData(), samples.size(), dropped.data());
        EXPECT_EQ(recorder.pixels, expectedPixels);
        EXPECT_EQ(dropped, expectedDropped);
    }
}

TEST(CanvasPixelFilter, AnswersInRunsAsSampleBySample)
{
    // Rows and columns around a 40 x 30 canvas, in runs of every length up to past a chunk.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-3.0, 43.0);
    std::uniform_real_distribution<double> y(-3.0, 33.0);
    QVector<QPointF> samples;
    for (int index = 0; index < 5000; ++index)
        samples << QPointF(x(random), y(random));
    for (auto type : {Shared::Diagrams::PassThroughFilter, Shared::Diagrams::MaxFilter,
                      Shared::Diagrams::MinMaxFilter}) {
        SCOPED_TRACE(type);
        // The filters remember what they have seen, so the single queries and the runs each need
        // an instance of their own, fed with the same samples in the same order.
        const auto single = PixelFilterReset(type, QSize(40, 30));
        const auto runs = PixelFilterReset(type, QSize(40, 30));
        QVector<bool> expected;
        for (const QPointF &sample : samples)
            expected << single->testSample(sample);
        QVector<bool> dropped(samples.size());
        int first = 0;
        // The lengths go 0, 37, 74 and so on up to 555, which makes 4440 samples; the next run of
        // 592 is cut to the remaining 560. The first run is empty and must neither change the
        // filter nor write an answer.
        for (int length = 0; first < samples.size(); length = (length + 37) % 700) {
            const int count = std::min(length, samples.size() - first);
            runs->testSamples(samples.constData() + first, count, dropped.data() + first);
            first += count;
        }
        EXPECT_EQ(dropped, expected);
    }
}

} // namespace DiagramsTests
