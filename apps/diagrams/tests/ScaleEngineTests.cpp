/*
 * Checks how the custom linear and logarithmic scale engines divide an interval into ticks. The
 * linear engine is compared with Qwt's own engine given the expected step, and the logarithmic
 * ones with lists of decades and of the minor ticks between them. The signed logarithmic engine
 * covers both sides of zero, while the all-positive one raises negative bounds to zero. Empty,
 * inverted, overflowing and very narrow intervals are covered as well.
 */
#include <CustomLogStepSizesScaleEngine.h>
#include <CustomLogStepSizesScaleEngineAllPositive.h>
#include <CustomStepSizesScaleEngine.h>

#include <Testing/LogCapture.h>

#include <qwt_scale_div.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

// Ticks computed through logarithms are equal up to rounding.
::testing::AssertionResult ScaleEngineTestsTicks(const QList<double> &ticks,
                                                 const QList<double> &expected)
{
    // Lists of different length are unequal before any element is read. The tolerance is relative
    // above 1 and absolute below: an expected 1e7 may be off by 0.01, an expected 0 by 1e-9.
    // Elements are compared by index, so the order of the ticks counts too.
    bool equal = ticks.size() == expected.size();
    for (int index = 0; equal && index < ticks.size(); ++index)
        equal = std::abs(ticks.at(index) - expected.at(index)) <=
                1e-9 * std::max(1.0, std::abs(expected.at(index)));
    if (equal)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(ticks) << " instead of "
                                         << ::testing::PrintToString(expected);
}

} // namespace

TEST(CustomStepSizesScaleEngine, TakesTheFirstStepSizeAboveTheComputedStep)
{
    const CustomStepSizesScaleEngine engine({1, 5, 10, 20, 50});
    const QwtLinearScaleEngine linear;
    // From 0 to 50 in at most 10 steps the computed step is 5; an equal entry is passed over and
    // 10 is taken. From 0 to 1000 it is 100, above the whole list, so the last entry serves. A
    // step of 25 is not in the list but is given by the caller, so it stays.
    const struct
    {
        const char *name;
        double upper;
        double step;
        double expectedStep;
    } cases[] = {
        {"a computed 5 becomes 10", 50, 0, 10},
        {"a computed 100 becomes the largest, 50", 1000, 0, 50},
        {"a given step stands", 50, 25, 25},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QwtScaleDiv division = engine.divideScale(0, row.upper, 10, 0, row.step);
        // Compares the complete divisions, bounds and ticks, not just the step.
        EXPECT_EQ(division, linear.divideScale(0, row.upper, 10, 0, row.expectedStep));
    }
    // Without step sizes the engine has to act as the plain linear one, for a computed step (0.0)
    // as for a given one, minor ticks included.
    const CustomStepSizesScaleEngine plain({});
    for (double step : {0.0, 3.0})
        EXPECT_EQ(plain.divideScale(-7, 93, 8, 4, step), linear.divideScale(-7, 93, 8, 4, step));
    EXPECT_TRUE(engine.divideScale(4, 4, 10, 0).isEmpty());

    // Has to exist before the call whose warning it should catch.
    Testing::LogCapture capture;
    const double largest = std::numeric_limits<double>::max();
    // The width of this interval exceeds the range of a double, which Qwt reports as an overflow.
    EXPECT_TRUE(engine.divideScale(-largest, largest, 10, 0).isEmpty());
    EXPECT_TRUE(capture.contains("QwtLinearScaleEngine::divideScale: overflow"));
}

TEST(LogScaleTransforms, MapMagnitudesBelowOneToZeroAndZeroFarDown)
{
    const CustomLogStepSizesScaleEngine::LogTransform signedLog;
    const CustomLogStepSizesScaleEngineAllPositive::LogTransform positiveLog;
    // The sign is kept and the logarithm is taken of the magnitude, so -1000 gives -3. Magnitudes
    // below 1 would turn the sign around and are held at 0.
    const struct
    {
        double value;
        double expected;
    } signedCases[] = {{1000, 3}, {-1000, -3}, {0.5, 0}, {-0.5, 0}, {0, 0}};
    for (const auto &row : signedCases)
        EXPECT_DOUBLE_EQ(signedLog.transform(row.value), row.expected) << row.value;
    EXPECT_DOUBLE_EQ(signedLog.invTransform(-2), -100);
    // Zero has no logarithm and is placed at -12, the logarithm of 1e-12; a negative zero must
    // land there too.
    EXPECT_DOUBLE_EQ(positiveLog.transform(-0.0), -12);
    EXPECT_DOUBLE_EQ(positiveLog.transform(100), 2);
    // Here a negative result means a value below 1, where the signed transform reads the same -2
    // as -100.
    EXPECT_DOUBLE_EQ(positiveLog.invTransform(-2), 0.01);
}

TEST(CustomLogStepSizesScaleEngine, DividesDecadesOnBothSidesOfZero)
{
    const CustomLogStepSizesScaleEngine engine;
    const struct
    {
        const char *name;
        double lower;
        double upper;
        QList<double> majors;
    } cases[] = {
        {"a negative-only interval keeps its decades", -1000, -10, {-1000, -100, -10}},
        {"both signs", -1000, 1000, {-1000, -100, -10, 0, 10, 100, 1000}},
        {"positive decades", 10, 10000, {10, 100, 1000, 10000}},
        {"below one decade: linear, small ticks collapse to 0", -0.5, 0.8, {0}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QwtScaleDiv division = engine.divideScale(row.lower, row.upper, 8, 0);
        EXPECT_TRUE(ScaleEngineTestsTicks(division.ticks(QwtScaleDiv::MajorTick), row.majors));
        // The bounds stay as requested and are not widened to full decades.
        EXPECT_EQ(division.interval(), QwtInterval(row.lower, row.upper));
    }
    // An inverted interval keeps its direction: the lower bound is still -10, not -1000.
    const QwtScaleDiv inverted = engine.divideScale(-10, -1000, 8, 0);
    EXPECT_EQ(inverted.lowerBound(), -10);
    EXPECT_TRUE(engine.divideScale(5, 5, 8, 0).isEmpty());
}

TEST(CustomLogStepSizesScaleEngineAllPositive, CountsNegativeBoundsAsZero)
{
    const CustomLogStepSizesScaleEngineAllPositive engine;
    const QwtScaleDiv fromZero = engine.divideScale(-5, 100, 8, 0);
    EXPECT_EQ(fromZero.interval(), QwtInterval(0, 100));
    // 13 decades in 3 steps: every fourth decade.
    const QList<double> decades =
        engine.divideScale(1, 1e13, 8, 0, 13.0 / 3.0).ticks(QwtScaleDiv::MajorTick);
    // Guards the cut of the last three ticks below.
    ASSERT_GE(decades.size(), 3);
    EXPECT_TRUE(ScaleEngineTestsTicks(decades.mid(decades.size() - 3), {1e3, 1e7, 1e11}));
    // A step of 13 / 3, about 4.33 decades, comes down to 4 whole decades, a factor of 1e4 between
    // neighbours.
    for (int index = 1; index < decades.size(); ++index)
        EXPECT_DOUBLE_EQ(decades.at(index) / decades.at(index - 1), 1e4);
    // From 2 to 8 is less than one decade, so the linear division is used.
    const QwtScaleDiv narrow = engine.divideScale(2, 8, 8, 0);
    EXPECT_EQ(narrow, QwtLinearScaleEngine().divideScale(2, 8, 8, 0));
    // Both bounds lie below zero, which leaves no interval to divide.
    EXPECT_TRUE(engine.divideScale(-5, -1, 8, 0).isEmpty());
}

} // namespace SorvindTests

namespace SorvindTests {

TEST(LogScaleEngines, PlaceMinorTicksWithinEachDecadeAndOnBothSidesOfZero)
{
    const CustomLogStepSizesScaleEngine signedEngine;
    const CustomLogStepSizesScaleEngineAllPositive positiveEngine;
    // For 10 this gives 20, 30 up to 90; for -10 it gives -20, -30 down to -90. The negative ticks
    // are thus expected in the order running away from zero.
    const auto decade = [](double from) {
        QList<double> ticks;
        for (int step = 2; step < 10; ++step)
            ticks << step * from;
        return ticks;
    };
    const struct
    {
        const char *name;
        // A reference, because the rows share one table although their engines differ in type;
        // both engines outlive it.
        const QwtScaleEngine &engine;
        double lower;
        double upper;
        QList<double> minors;
    } cases[] = {
        {"signed, positive decades", signedEngine, 1, 1000, decade(1) + decade(10) + decade(100)},
        {"signed, the zero tick serves both sides", signedEngine, -100, 100,
         decade(-10) + decade(-1) + decade(1) + decade(10)},
        {"positive decades", positiveEngine, 1, 1000, decade(1) + decade(10) + decade(100)},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Up to 9 minor steps split a decade at 2 to 9 times its start, which makes 8 ticks. With
        // 0 minor steps the same interval has none.
        const QwtScaleDiv division = row.engine.divideScale(row.lower, row.upper, 8, 9);
        EXPECT_TRUE(ScaleEngineTestsTicks(division.ticks(QwtScaleDiv::MinorTick), row.minors));
        EXPECT_TRUE(row.engine.divideScale(row.lower, row.upper, 8, 0)
                        .ticks(QwtScaleDiv::MinorTick)
                        .isEmpty());
    }
}

} // namespace SorvindTests
