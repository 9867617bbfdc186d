#include <Shared/Diagrams/CanvasPixelFilterBase.h>

#include <QVector>

#include <cmath>
#include <limits>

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

std::shared_ptr<CanvasPixelFilterBase> PixelFilterReset(Shared::Diagrams::PixelFilterType type,
                                                        const QSize &canvas = QSize(100, 100))
{
    auto filter = CanvasPixelFilterBase::CreateCanvasPixelFilterByType(type);
    filter->resetFilter(canvas, PixelFilterIdentityMap(), PixelFilterIdentityMap());
    return filter;
}

} // namespace

TEST(CanvasPixelFilter, DropsWhatAddsNothingToItsPixelColumn)
{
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
        EXPECT_EQ(filter->getType(), type == 7 ? Shared::Diagrams::PassThroughFilter : type);
        EXPECT_FALSE(filter->isValid());
        for (int repeat = 0; repeat < 3; ++repeat)
            EXPECT_FALSE(filter->testSample(QPointF(-5.0, 1e15)));
        filter->resetFilter(QSize(-1, -1), PixelFilterIdentityMap(), PixelFilterIdentityMap());
        EXPECT_FALSE(filter->testSample(QPointF(std::nan(""), 1.0)));
    }
}

} // namespace DiagramsTests
