// Peaks of sample vectors: the integer peak detector, peak detection and ordering, the pulse
// description of one peak, damping between peaks, reflections and their histogram.
#include <CommonDRELM/DAC/DampingCurveUtilities.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/Evaluation/utils/IntegerPeakDetector.h>

#include <Testing/LogCapture.h>

#include "Samples/SampleVectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

namespace Utils = CommonDRELM::DAC::utils;
using CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;

Shared::Interval<quint64> PeakTestRange(quint64 first, quint64 second)
{
    Shared::Interval<quint64> range;
    range.lower = first;
    range.upper = second;
    return range;
}

void ExpectNoPeak(const DacPeakInformationV1 &information)
{
    EXPECT_FALSE(information.validPeak());
    EXPECT_EQ(information.peak(), 0u);
    EXPECT_EQ(information.start(), 0u);
    EXPECT_EQ(information.end(), 0u);
    EXPECT_EQ(information.width(), 0u);
}

TEST(PeakDetector, PeaksAreConfirmedAfterTheSearchTime)
{
    const struct
    {
        const char *name;
        qint64 trigger;
        quint64 searchTime;
        QVector<qint64> values;
        Utils::PeakList expected;
    } rows[] = {
        {"larger magnitude restarts the search",
         10,
         2,
         {5, 20, 15, -30, 0, 0, 0, 40, 0},
         {{3, -30}}},
        {"search time 0 confirms at once", 10, 0, {5, 20, 15, -30}, {{1, 20}, {2, 15}, {3, -30}}},
        {"nothing above the trigger", 10, 0, {10, -10, 3}, {}},
        {"negative trigger counts as its magnitude", -10, 1, {-11, 0, 12, 0}, {{0, -11}, {2, 12}}},
        {"extreme values",
         0,
         0,
         {std::numeric_limits<qint64>::min(), 1},
         {{0, std::numeric_limits<qint64>::min()}, {1, 1}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CommonDRELM::Evaluation::utils::IntegerPeakDetector detector(row.trigger, row.searchTime);
        EXPECT_EQ(detector.getTriggerLevel(), std::abs(row.trigger));
        Utils::PeakList peaks;
        for (int i = 0; i < row.values.size(); ++i) {
            if (detector.detectPeak(row.values.at(i), quint64(i)))
                peaks.append(qMakePair(detector.getPeakPosition(), detector.getPeakLevel()));
        }
        EXPECT_EQ(peaks, row.expected);
    }
}

TEST(PeakDetection, RangeIsCheckedAndPeaksAreAppended)
{
    const SampleVector samples = Samples({0, 50, 0, 0, -80, 0, 0, 0, 0, 0});
    const struct
    {
        const char *name;
        Shared::Interval<quint64> range;
        bool ok;
        bool warns;
        Utils::PeakList appended;
    } rows[] = {
        {"whole vector", PeakTestRange(0, 10), true, false, {{1, 50}, {4, -80}}},
        {"bounds in either order", PeakTestRange(10, 3), true, false, {{4, -80}}},
        {"range without peaks", PeakTestRange(5, 10), true, false, {}},
        {"empty range", PeakTestRange(4, 4), false, false, {}},
        {"range past the samples", PeakTestRange(2, 11), false, true, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Testing::LogCapture log;
        Utils::PeakList peaks{{77, 7}};
        EXPECT_EQ(Utils::PeakDetection(samples, 10.9, 2, row.range, peaks), row.ok);
        EXPECT_EQ(peaks, (Utils::PeakList{{77, 7}} + row.appended));
        EXPECT_EQ(log.contains(
                      QStringLiteral("DAC::utils::PeakDetection() failed with index out of range")),
                  row.warns);
    }
}

TEST(PeakDetection, PeaksSortByLevelOrMagnitude)
{
    Utils::PeakList peaks{{1, -7}, {2, 5}, {3, 6}};
    Utils::SortPeaksByAmplitude(peaks, true);
    EXPECT_EQ(peaks, (Utils::PeakList{{1, -7}, {3, 6}, {2, 5}}));
    Utils::SortPeaksByAmplitude(peaks, false);
    EXPECT_EQ(peaks, (Utils::PeakList{{3, 6}, {2, 5}, {1, -7}}));
}

TEST(PeakMeasures, WidthRunsBetweenTheFirstSamplesNotAboveTheLevel)
{
    const struct
    {
        const char *name;
        QVector<qint32> samples;
        int peak;
        double level;
        quint64 expected;
    } rows[] = {
        {"edges at 1 and 5", {0, 40, 60, 100, 70, 30}, 3, 0.5, 4},
        {"peak at index 0 reaches -1", {100, 70, 30}, 0, 0.5, 3},
        {"index 0 is not tested left of the peak", {90, 95, 100, 95, 90}, 2, 0.5, 5},
        {"negative pulse", {0, -40, -100, -60, 0}, 2, 0.5, 3},
        {"level 1 or more", {0, 40, 60, 100, 70, 30}, 3, 1.0, 0},
        {"zero peak takes 1", {3, 0, 2}, 1, 0.5, 0},
        {"negative index", {100, 70}, -1, 0.5, 0},
        {"index past the samples", {100, 70}, 2, 0.5, 0},
        {"no samples", {}, 0, 0.5, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utils::CalculateDacPeakWidth(Samples(row.samples), row.peak, row.level),
                  row.expected);
    }
}

TEST(PeakMeasures, PulseStartsAtTheEnergyOnsetAndSpansSixTimesItsRise)
{
    // A step of 100 from index 950 with the peak 200 at 1000. At 100 MHz the default window is
    // 250 samples from index 900: the onset is the last zero before the step.
    QVector<qint32> values(1300, 0);
    for (int i = 950; i < 1200; ++i)
        values[i] = 100;
    values[1000] = 200;
    const SampleVector samples = Samples(values);
    const DacPeakInformationV1 peak =
        Utils::CalculateDacPeakInformation(samples, 100e6, 0.5, 1000, 0.5, 2.5, 0.4, 0);
    EXPECT_EQ(peak.peak(), 1000u);
    EXPECT_EQ(peak.start(), 949u);
    EXPECT_EQ(peak.end(), 949u + 6 * 51);
    // The trapezoids over [949, 1255) above the onset's magnitude 0: 250 x 100 + 100, scaled.
    EXPECT_DOUBLE_EQ(peak.area(), 0.5 * 25100.0);
    EXPECT_DOUBLE_EQ(peak.value(), 100.0);
    EXPECT_EQ(peak.width(), 2u);
    EXPECT_TRUE(peak.validPeak());

    // The end past the samples leaves the area 0.
    const DacPeakInformationV1 cut = Utils::CalculateDacPeakInformation(
        samples.mid(0, 1200), 100e6, 0.5, 1000, 0.5, 2.5, 0.4, 0);
    EXPECT_EQ(cut.start(), 949u);
    EXPECT_EQ(cut.area(), 0.0);

    // A window of 100 samples (1 µs) starts 40 before the peak, inside the step: the onset is
    // the window's second point.
    const DacPeakInformationV1 narrow =
        Utils::CalculateDacPeakInformation(samples, 100e6, 0.5, 1000, 0.5, 2.5, 0.4, 100);
    EXPECT_EQ(narrow.start(), 961u);
    EXPECT_EQ(narrow.end(), 961u + 6 * 39);
}

TEST(PeakMeasures, PeaksThatCannotBeDescribedGiveDefaultEntries)
{
    const struct
    {
        const char *name;
        QVector<qint32> samples;
        quint64 peak;
        double searchRatio;
    } rows[] = {
        {"no samples", {}, 0, 0.4},
        {"one sample", {500}, 0, 0.4},
        {"peak past the samples", QVector<qint32>(64, 3), 65, 0.4},
        {"onset at the peak", QVector<qint32>(64, 0), 1, 0.4},
        // With no part of the window before the peak the window starts at the peak.
        {"window start at the last sample", QVector<qint32>(64, 5), 63, 0.0},
        {"window start past the samples", QVector<qint32>(64, 5), 64, 0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ExpectNoPeak(Utils::CalculateDacPeakInformation(Samples(row.samples), 100e6, 2.0, row.peak,
                                                        0.5, 2.5, row.searchRatio, 0));
    }
}

TEST(PeakMeasures, DampedSineGivesItsDampingFactor)
{
    // Period 100 samples, alpha 0.002 per sample: the positive maxima lie one period apart.
    constexpr double alpha = 0.002;
    SampleVector samples(1000);
    for (int t = 0; t < samples.size(); ++t)
        samples[t].value =
            qint32(std::lround(1e6 * std::exp(-alpha * t) * std::sin(2.0 * M_PI * t / 100.0)));
    Utils::PeakList peaks;
    ASSERT_TRUE(Utils::PeakDetection(samples, 1000.0, 20, PeakTestRange(0, 1000), peaks));
    ASSERT_GE(peaks.size(), 10);
    Utils::SortPeaksByAmplitude(peaks, false);
    ASSERT_EQ(peaks.at(1).first - peaks.at(0).first, 100u);

    const DacPeakInformationV1 first = Utils::CalculateDacPeakInformation(
        samples, 100e6, 1.0, peaks.at(0).first, 0.5, 2.5, 0.4, 0);
    const DacPeakInformationV1 second = Utils::CalculateDacPeakInformation(
        samples, 100e6, 1.0, peaks.at(1).first, 0.5, 2.5, 0.4, 0);
    ASSERT_TRUE(first.validPeak());
    ASSERT_TRUE(second.validPeak());
    const auto damping = Utils::CalculateDampingCurveInformation(first, second);
    EXPECT_NEAR(damping.dampingFactorAlpha(), alpha, 1e-6);
    EXPECT_NEAR(damping.get(QStringLiteral("Ratio")).toDouble(), std::exp(-alpha * 100.0), 1e-6);
}

TEST(ReflectionMeasures, LargestSampleOfTheReferencePolarityAboveTheNoise)
{
    // Noise up to 5 in [0, 20); the reference at 40; the search runs over [20, 35).
    QVector<qint32> samples(100, 0);
    samples[3] = -5;
    samples[40] = 80;
    samples[25] = 30;
    samples[28] = -90;
    samples[30] = 30;
    samples[32] = 12;
    QVector<qint32> negative = samples;
    negative[40] = -80;
    const struct
    {
        const char *name;
        QVector<qint32> samples;
        double minimumLevel;
        quint64 reference;
        quint64 start;
        quint64 length;
        bool ok;
        quint64 found;
    } rows[] = {
        {"first of equal magnitudes", samples, 0.0, 40, 20, 15, true, 26},
        {"negative reference", negative, 0.0, 40, 20, 15, true, 29},
        {"minimum level above all", samples, 95.0, 40, 20, 15, false, 0},
        {"twice the noise above all", samples, 0.0, 99, 20, 15, false, 0},
        {"reference before the search", samples, 0.0, 10, 20, 15, false, 1234},
        {"search reaching the last sample", samples, 0.0, 40, 20, 80, false, 1234},
        {"reference past the samples", samples, 0.0, 100, 20, 15, false, 1234},
        {"no samples", {}, 0.0, 0, 0, 0, false, 1234},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint64 found = 1234;
        EXPECT_EQ(Utils::FindPeakReflection(Samples(row.samples), row.minimumLevel, row.reference,
                                            row.start, row.length, found),
                  row.ok);
        EXPECT_EQ(found, row.found);
    }
}

TEST(ReflectionMeasures, HistogramCountsPairsAboveTheThresholdPerBin)
{
    const QVector<double> pairs{10.0, 1.0, 30.0, 0.1, 99.0, -1.0, 120.0, 1.0};
    EXPECT_EQ(Utils::CalculateReflectionsHistogram(100.0, 4, {pairs}, -0.5),
              (QVector<double>{25.0, 1.0, 50.0, 0.0, 75.0, 0.0, 100.0, 2.0}));
    // Curves of odd length are skipped; the three-curve form counts all three.
    EXPECT_EQ(
        Utils::CalculateReflectionsHistogram(100.0, 2, pairs, {60.0, 1.0, 5.0}, {-3.0, 2.0}, 0.5),
        (QVector<double>{50.0, 2.0, 100.0, 2.0}));
    EXPECT_TRUE(Utils::CalculateReflectionsHistogram(100.0, 0, {pairs}, 0.5).isEmpty());
    EXPECT_TRUE(Utils::CalculateReflectionsHistogram(100.0, -3, {pairs}, 0.5).isEmpty());
}

TEST(ReflectionMeasures, SearchTimeGrowsWithCableLengthWithinItsLimits)
{
    const struct
    {
        double length;
        double expected;
    } rows[] = {
        {0.0, 3.0 / 44.0}, {-25.0, 0.05}, {-1000.0, 0.05}, {1000.0, 1000.0 / 1375.0 + 3.0 / 44.0},
        {4031.25, 3.0},    {1e9, 3.0},
    };
    for (const auto &row : rows)
        EXPECT_NEAR(Utils::CalculateSearchTimeFromCableLength(row.length), row.expected, 1e-12)
            << row.length;
}

} // namespace
} // namespace TrastorTests
