// Resampling and zero crossings of shot curves.
#include <CommonDRELM/DAC/SignalProcessing.h>

#include "Samples/SampleVectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

namespace Utils = CommonDRELM::DAC::utils;

// Each value equals its index, so the means and extremes below can be read off the block limits:
// 3, 4 and 5 have mean 4 and extreme 5.
QVector<double> ProcessingTestRamp(int count)
{
    QVector<double> ramp(count);
    for (int i = 0; i < count; ++i)
        ramp[i] = i;
    return ramp;
}

// Both functions keep the same rules: the factor must be at least 1 and below the number of
// values, and an incomplete last block is dropped. Ten values by 3 give three blocks, and the
// value 9 is left out.
TEST(SampleDecimation, RampGivesBlockMeansAndBlockExtremes)
{
    const struct
    {
        const char *name;
        QVector<double> input;
        int factor;
        bool ok;
        QVector<double> means;
        // The value of largest magnitude in each block with its sign, so -5 wins over a later 5.
        QVector<double> extremes;
    } rows[] = {
        {"10 by 3", ProcessingTestRamp(10), 3, true, {1.0, 4.0, 7.0}, {2.0, 5.0, 8.0}},
        {"10 by 5", ProcessingTestRamp(10), 5, true, {2.0, 7.0}, {4.0, 9.0}},
        {"10 by 1", ProcessingTestRamp(10), 1, true, ProcessingTestRamp(10),
         ProcessingTestRamp(10)},
        {"signs kept, first of equal magnitudes",
         {2.0, -5.0, 5.0, 0.0, 0.0, 0.0},
         3,
         true,
         {2.0 / 3.0, 0.0},
         {-5.0, 0.0}},
        {"factor equal to the size", ProcessingTestRamp(10), 10, false, {}, {}},
        {"factor 0", ProcessingTestRamp(10), 0, false, {}, {}},
        {"negative factor", ProcessingTestRamp(10), -2, false, {}, {}},
        {"no input", {}, 1, false, {}, {}},
        {"one value", {5.0}, 1, false, {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Filled beforehand so that a refused call can be seen to leave the output alone, and a
        // successful one to replace it instead of appending.
        const QVector<double> untouched{-1.0, -2.0, -3.0, -4.0, -5.0};
        QVector<double> means = untouched;
        QVector<double> extremes = untouched;
        EXPECT_EQ(Utils::DecimateSamples(row.input, row.factor, means), row.ok);
        EXPECT_EQ(Utils::DownsampleSamples(row.input, row.factor, extremes), row.ok);
        if (!row.ok) {
            EXPECT_EQ(means, untouched);
            EXPECT_EQ(extremes, untouched);
            continue;
        }
        ASSERT_EQ(means.size(), row.means.size());
        // Means are calculated and need a tolerance; extremes are values taken from the input and
        // are compared exactly.
        for (int i = 0; i < means.size(); ++i)
            EXPECT_NEAR(means.at(i), row.means.at(i), 1e-12) << i;
        EXPECT_EQ(extremes, row.extremes);

        // In place: input and output one vector.
        QVector<double> inPlace = row.input;
        // Callers may pass one vector as input and output, as the period reference in the shot
        // tests does. The output must therefore not overwrite input values that are still to be
        // read.
        ASSERT_TRUE(Utils::DownsampleSamples(inPlace, row.factor, inPlace));
        EXPECT_EQ(inPlace, row.extremes);
        // The call before has overwritten the vector, so the input is restored first.
        inPlace = row.input;
        ASSERT_TRUE(Utils::DecimateSamples(inPlace, row.factor, inPlace));
        EXPECT_EQ(inPlace.size(), row.means.size());
    }
}

// The fraction is added up from the start index on, and a value is inserted before a sample each
// time the sum reaches 1. With 0.5 from index 0 this happens at indexes 1 and 3, giving 5 before
// 10 and 25 before 30.
TEST(SampleUpsampling, MidpointsAreInsertedAsTheFractionAddsUp)
{
    const struct
    {
        const char *name;
        QVector<qint32> input;
        // Samples before it are copied unchanged. At the start index the sample itself stands in
        // for its predecessor, so from index 2 a second 20 is inserted and not the 15 between 10
        // and 20. It must be a valid index, so a start equal to the size is refused.
        int start;
        // More than 1 does not insert more than one value per sample: 3.0 gives the same as 1.0
        // would.
        double fraction;
        bool ok;
        // Each neighbour is halved on its own and truncated before the two are added. Before the 3
        // this gives 3 / 2 + 3 / 2 = 1 + 1 = 2, not 3, and between 3 and -7 it gives 1 - 3 = -2.
        QVector<qint32> expected;
    } rows[] = {
        {"half from the start", {0, 10, 20, 30}, 0, 0.5, true, {0, 5, 10, 20, 25, 30}},
        {"every sample from index 2", {0, 10, 20, 30}, 2, 1.0, true, {0, 10, 20, 20, 25, 30}},
        {"at most one before each sample", {0, 10}, 0, 3.0, true, {0, 0, 5, 10}},
        {"halves truncate toward zero", {-3, 3, -7}, 1, 1.0, true, {-3, 2, 3, -2, -7}},
        {"no fraction", {1, 2, 3}, 0, 0.0, true, {1, 2, 3}},
        {"start at the size", {0, 10, 20, 30}, 4, 0.5, false, {}},
        {"negative start", {0, 10}, -1, 0.5, false, {}},
        {"no samples", {}, 0, 0.5, false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The 99 must be gone after a success and still be there after a refusal.
        SampleVector output = Samples({99});
        EXPECT_EQ(Utils::UpsampleSamples(Samples(row.input), row.start, row.fraction, output),
                  row.ok);
        EXPECT_EQ(SampleValues(output), row.ok ? row.expected : QVector<qint32>{99});
    }
}

TEST(SampleDownsampling, EachBlockGivesItsSampleOfLargestKey)
{
    using CommonDRELM::Entries::Results::Space2D::SampleData;
    // The key only ranks the samples; the output takes the sample itself, so -5 wins by its
    // magnitude 5 and is still written as -5.
    const auto magnitude = [](const SampleData &sample) {
        return SampleData{std::abs(sample.value)};
    };
    const auto itself = [](const SampleData &sample) { return sample; };
    const struct
    {
        const char *name;
        QVector<qint32> input;
        int step;
        // Chooses the key: by magnitude the block 2, -5, 1 gives -5, by value it gives 2.
        bool byMagnitude;
        bool ok;
        QVector<qint32> expected;
    } rows[] = {
        {"sign kept, incomplete block dropped", {2, -5, 1, 3, 0, -1, 9}, 3, true, true, {-5, 3}},
        {"first of equal keys", {2, -5, 5, -4, 4, 1}, 3, true, true, {-5, -4}},
        {"the key decides", {2, -5, 1, 3, 0, -1}, 3, false, true, {2, 3}},
        {"block of zeros", {0, 0, 7, 0}, 2, true, true, {0, 7}},
        {"step 1 keeps all", {4, -2, 6}, 1, true, true, {4, -2, 6}},
        {"step equal to the size", {1, 2, 3}, 3, true, false, {}},
        {"step 0", {1, 2, 3}, 0, true, false, {}},
        {"no samples", {}, 1, true, false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SampleVector output = Samples({99});
        // The two lambdas have different types, which the conditional operator cannot combine;
        // wrapped in std::function, both have the same type.
        EXPECT_EQ(Utils::DownsampleSampleData(Samples(row.input), row.step, output,
                                              row.byMagnitude ? std::function(magnitude)
                                                              : std::function(itself)),
                  row.ok);
        EXPECT_EQ(SampleValues(output), row.ok ? row.expected : QVector<qint32>{99});
    }
}

TEST(SampleFiltering, EveryFilterTypeGivesTheSamplesUnchanged)
{
    const SampleVector samples = Samples({3, -1, 4, 1, -5});
    // The filter parameters are the same for each of the types and must not influence the values
    // either.
    for (const int type : {0, 1, 7})
        EXPECT_EQ(SampleValues(Utils::FilterSampleData(
                      samples, CommonDRELM::DigitalFilterType(type), 4, 1.0, 2.0, 3.0)),
                  SampleValues(samples));
}

TEST(ZeroCrossings, DampedSineGivesEachCrossingWithinTheResolution)
{
    // Crossings at 50.5, 150.5, ..., 950.5, rising first.
    QVector<double> curve(1000);
    // The zeros lie half a sample off the grid, so no value is exactly 0 there, and the damping
    // changes the height of the waves but not the place of their zeros.
    for (int t = 0; t < curve.size(); ++t)
        curve[t] = std::exp(-t / 500.0) * std::sin(2.0 * M_PI * (t - 50.5) / 200.0);
    // The entry made beforehand shows that positions are appended. The directions start empty, so
    // position k + 1 belongs to direction k.
    QVector<int> positions{-7};
    QVector<int> directions;
    ASSERT_TRUE(Utils::ExtractZeroCrossings(curve, positions, &directions));
    ASSERT_EQ(positions.size(), 11);
    ASSERT_EQ(directions.size(), 10);
    EXPECT_EQ(positions.first(), -7);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(positions.at(k + 1), 50.5 + 100.0 * k, 10.0) << k;
        // Rising and falling crossings alternate, beginning with a rising one at 50.5.
        EXPECT_EQ(directions.at(k), k % 2 == 0 ? 1 : -1) << k;
    }
}

TEST(ZeroCrossings, CurvesWithoutSignChangeOrTooShortForTheGridEnd)
{
    const struct
    {
        const char *name;
        QVector<double> curve;
        // The position is the index of the first value with the new sign: -1, -1, 2, 2, -3 gives 2
        // and 4. As 0 counts as negative, 0 followed by 1 is a crossing at 1.
        QVector<int> expected;
    } rows[] = {
        {"constant", QVector<double>(1000, 3.0), {}},
        {"zeros count as negative", QVector<double>(500, 0.0), {}},
        {"empty", {}, {}},
        {"one value", {1.0}, {}},
        {"short curve probed at every value", {-1.0, -1.0, 2.0, 2.0, -3.0}, {2, 4}},
        {"single step in a short curve", {0.0, 1.0}, {1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QVector<int> positions;
        // The return value says whether a crossing was found, so an empty list goes with false.
        // The directions are optional and left out here.
        EXPECT_EQ(Utils::ExtractZeroCrossings(row.curve, positions), !row.expected.isEmpty());
        EXPECT_EQ(positions, row.expected);
    }
    // A single change near the middle of 1000 values.
    QVector<double> step(1000, -1.0);
    std::fill(step.begin() + 503, step.end(), 1.0);
    QVector<int> positions;
    ASSERT_TRUE(Utils::ExtractZeroCrossings(step, positions));
    ASSERT_EQ(positions.size(), 1);
    // A long curve is searched on a grid, so the position is only expected to within 10 values,
    // unlike the exact ones of the short curves above.
    EXPECT_NEAR(positions.first(), 503, 10);
}

TEST(ZeroCrossings, FirstVlfPeriodStartsAfterTheCutOffTime)
{
    // 0.1 Hz at 1 kHz: a period of 10,000 samples, crossings at 2500 and 7500.
    QVector<double> curve(30000);
    // The cosine starts at its maximum, so the first crossing falls and the one at 7500 rises.
    for (int t = 0; t < curve.size(); ++t)
        curve[t] = std::cos(2.0 * M_PI * t / 10000.0);
    const struct
    {
        const char *name;
        // In microseconds, converted with the sample rate: 1,000,000 at 1 kHz are 1000 samples.
        double cutOffTime;
        bool ok;
        int start;
        // The first crossing after the start. With a start at 3000 the one at 2500 has already
        // passed, so 7500 is taken and the direction turns to rising.
        int crossing;
        int direction;
    } rows[] = {
        // 1 kHz: 1000 microseconds is one sample.
        {"no cut-off", 0.0, true, 0, 2500, -1},
        {"cut-off inside the first half wave", 1000.0 * 1000.0, true, 1000, 2500, -1},
        {"cut-off after the first crossing", 3000.0 * 1000.0, true, 3000, 7500, 1},
        {"negative cut-off counts as none", -5000.0, true, 0, 2500, -1},
        {"cut-off past the curve", 40000.0 * 1000.0, false, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Four entries against the three of a result show that success replaces the list, while
        // ExtractZeroCrossings appends to it.
        QVector<int> positions{1, 2, 3, 4};
        int direction = 0;
        ASSERT_EQ(Utils::ExtractFirstPeriodPositionsFromVlf(curve, 1000.0, positions,
                                                            row.cutOffTime, &direction),
                  row.ok);
        if (!row.ok) {
            EXPECT_EQ(positions, (QVector<int>{1, 2, 3, 4}));
            continue;
        }
        ASSERT_EQ(positions.size(), 3);
        EXPECT_EQ(positions.at(0), row.start);
        EXPECT_NEAR(positions.at(1), row.crossing, 10);
        // The end is as far behind the crossing as the start is before it, and at most the last
        // index. From 1000 with the crossing at 2500 it is 4000, from 3000 with 7500 it is 12,000;
        // it moves with the cut-off and is not a full period of the curve.
        EXPECT_EQ(positions.at(2),
                  std::min(row.start + 2 * (positions.at(1) - row.start), curve.size() - 1));
        EXPECT_EQ(direction, row.direction);
    }
}

} // namespace
} // namespace TrastorTests
