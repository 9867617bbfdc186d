// The FFT layer and the signal helpers built on it: spectra of known signals, the envelope of a
// step, the amplitude histogram and the energy criterion's window.
#include <CommonDRELM/DAC/EnergyCriterionCalculator.h>
#include <CommonDRELM/DAC/SignalHelpers.h>
#include <CommonDRELM/Fourier/RealFourierTransform.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace TrastorTests {
namespace {

using CommonDRELM::Fourier::RealFourierTransform;

// The sine starts at phase 0. It falls exactly on a bin of a transform of length L when frequency
// * L / rate is a whole number.
QVector<double> SpectrumTestSine(int count, double amplitude, double frequency, double rate)
{
    QVector<double> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = amplitude * std::sin(2.0 * M_PI * frequency * i / rate);
    return samples;
}

// The packed result has as many values as the input: real parts of bins 0 to length / 2 first,
// then the imaginary parts of the bins between them. For length 8 these are indexes 0 to 4 and 5
// to 7.
TEST(FourierTransform, PackedLayoutHoldsTheBinsOfTheDirectTransform)
{
    for (const int length : {1, 2, 4, 8, 64, 1024}) {
        SCOPED_TRACE(length);
        QVector<double> input(length);
        // The input is neither even nor odd around its middle, so a wrong sign or order of the
        // imaginary parts shows up.
        for (int i = 0; i < length; ++i)
            input[i] = std::cos(0.37 * i * i) + 0.25 * i;
        const RealFourierTransform transform(length);
        ASSERT_TRUE(transform.isValid());
        const QVector<double> packed = transform.transform(input);
        ASSERT_EQ(packed.size(), length);
        const int half = length / 2;
        for (int k = 0; k <= half; ++k) {
            std::complex<double> bin;
            // The direct sum fixes the convention: a negative exponent and no division by the
            // length.
            for (int j = 0; j < length; ++j)
                bin += input.at(j) * std::polar(1.0, -2.0 * M_PI * double(j) * k / length);
            // Rounding errors grow with the number of terms, so the tolerance does too: about 1e-6
            // at length 1024.
            const double tolerance = 1e-9 * length;
            EXPECT_NEAR(packed.at(k), bin.real(), tolerance) << "real part of bin " << k;
            // For real input the imaginary parts of the first and last bin are 0 and have no place
            // in the result; half + half would already be past its end.
            if (k > 0 && k < half) {
                EXPECT_NEAR(packed.at(half + k), bin.imag(), tolerance) << "imaginary part " << k;
            }
        }
    }
}

TEST(FourierTransform, LengthsThatAreNoPowerOfTwoMakeNoTransform)
{
    for (const int length : {0, -4, 3, 6, 1000}) {
        const RealFourierTransform transform(length);
        EXPECT_FALSE(transform.isValid()) << length;
        // A vector cannot have a negative size, hence the maximum with 0. For the positive lengths
        // the input has just the size asked for, so the empty result comes from the invalid length
        // and not from a mismatch.
        EXPECT_TRUE(transform.transform(QVector<double>(std::max(length, 0), 1.0)).isEmpty());
    }
    // A valid transform refuses input of another size.
    EXPECT_TRUE(RealFourierTransform(8).transform(QVector<double>(4, 1.0)).isEmpty());
}

// Without a usable request the length is the next power of two above the sample count, even if the
// count is one itself: 8 gives 16, 7 gives 8. A request of at least the sample count is rounded
// down to a power of two: 100 gives 64.
TEST(SignalSpectrum, TransformLengthFollowsSampleCountAndRequestedLength)
{
    const struct
    {
        int samples;
        // 0, a negative value or one below the sample count has no effect: 8 samples with length 6
        // still give 16.
        int length;
        int expected;
    } rows[] = {
        {8, 0, 16}, {8, 6, 16},  {8, 100, 64},       {7, 0, 8},       {0, 0, 1},
        {1, 0, 2},  {8, -5, 16}, {1000, 1024, 1024}, {1024, 0, 2048},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.samples << " samples, length " << row.length);
        EXPECT_EQ(CommonDRELM::CalculateFFT(QVector<double>(row.samples, 1.0), row.length).size(),
                  row.expected);
    }
}

TEST(SignalSpectrum, SineGivesItsFrequencyAndLevel)
{
    const struct
    {
        const char *name;
        int count;
        double amplitude;
        double frequency;
        double rate;
        // Frequency of the strongest bin, a multiple of rate / (2 * count). At 10 kHz with 1024
        // samples, 50 Hz would be bin 10.24, so bin 10 with about 48.8 Hz is reported.
        double expectedFrequency;
        // 2 (A / 4)^2 for a sine of whole periods on a bin; NaN when the sine lies between bins.
        double expectedPower;
    } rows[] = {
        {"50 Hz at 10 kHz", 1024, 3.0, 50.0, 10000.0, 10.0 * 10000.0 / 2048.0, NAN},
        {"50 Hz on a bin", 1024, 2.0, 50.0, 10240.0, 50.0, 0.5},
        {"1 kHz on a bin", 4096, 8.0, 1000.0, 64000.0, 1000.0, 8.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QVector<double> samples =
            SpectrumTestSine(row.count, row.amplitude, row.frequency, row.rate);
        double power = 0.0;
        double frequency = 0.0;
        ASSERT_TRUE(CommonDRELM::CalculateFFTPeakFrequency(samples, row.rate, power, frequency, 0));
        EXPECT_DOUBLE_EQ(frequency, row.expectedFrequency);
        // NaN equals nothing, not even itself, so the marker has to be tested with isnan.
        if (std::isnan(row.expectedPower))
            continue;
        // A / 4 comes about because padding to twice the length halves the amplitude and the split
        // into positive and negative frequency halves it again. Amplitude 2 gives 2 * 0.5^2 = 0.5.
        EXPECT_NEAR(power, row.expectedPower, 1e-9 * row.expectedPower);

        // Only this list starts with an entry, so it must end up one longer than the other two.
        QVector<double> powers{-1.0};
        QVector<double> levels;
        QVector<double> frequencies;
        ASSERT_TRUE(CommonDRELM::CalculateFFT(samples, row.rate, powers, levels, frequencies, 0));
        // Appended after what was there; bins 1 to N/2 - 1.
        const int bins = (2 * row.count) / 2 - 1;
        ASSERT_EQ(powers.size(), bins + 1);
        ASSERT_EQ(levels.size(), bins);
        ASSERT_EQ(frequencies.size(), bins);
        // Bin 0 is not in the lists, so bin k lies at index k - 1: 50 Hz with 5 Hz per bin is bin
        // 10 at index 9. Rounding absorbs small errors of the division.
        const int peak = int(std::lround(row.frequency / (row.rate / (2 * row.count)))) - 1;
        EXPECT_DOUBLE_EQ(frequencies.at(peak), row.frequency);
        // The level is 10 * log10(10 * power): a power of 0.5 gives about 7, a power of 8 about
        // 19.
        EXPECT_NEAR(levels.at(peak), 10.0 * std::log10(10.0 * row.expectedPower), 1e-9);
    }
}

TEST(SignalSpectrum, TooFewSamplesOrNoSampleRateAppendNothing)
{
    QVector<double> powers;
    QVector<double> levels;
    QVector<double> frequencies;
    EXPECT_FALSE(
        CommonDRELM::CalculateFFT({1.0, 2.0, 3.0}, 1000.0, powers, levels, frequencies, 0));
    EXPECT_FALSE(CommonDRELM::CalculateFFT({}, 1000.0, powers, levels, frequencies, 0));
    // A rate this close to 0 is refused like a missing one, although there are enough samples.
    EXPECT_FALSE(
        CommonDRELM::CalculateFFT(QVector<double>(16, 1.0), 1e-13, powers, levels, frequencies, 0));
    EXPECT_TRUE(powers.isEmpty() && levels.isEmpty() && frequencies.isEmpty());
    double power = -1.0;
    double frequency = -1.0;
    EXPECT_FALSE(CommonDRELM::CalculateFFTPeakFrequency({5.0}, 1000.0, power, frequency, 0));
    // On failure the outputs keep their earlier value.
    EXPECT_EQ(power, -1.0);

    // Silence has power 0 and level 0 in every bin.
    ASSERT_TRUE(CommonDRELM::CalculateFFT(QVector<double>(64, 0.0), 1000.0, powers, levels,
                                          frequencies, 0));
    for (int k = 0; k < powers.size(); ++k) {
        EXPECT_EQ(powers.at(k), 0.0);
        // The logarithm of 0 would be minus infinity, so the level of an empty bin has to be a
        // case of its own.
        EXPECT_EQ(levels.at(k), 0.0);
    }
}

TEST(SignalEnvelope, StepInTheSecondHalfGivesItsPeakAboveTheOffset)
{
    // Second half: -50 up to index 24, then 100; the offset lifts it to 0 and 150.
    QVector<double> samples(41);
    // The half starts at index 41 / 2 = 20, so the step at index 25 is position 5 of it.
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = i < 25 ? -50.0 : 100.0;
    // The earlier entry has to be gone afterwards: this function replaces its output, while the
    // spectrum lists above are appended to.
    QVector<double> envelope{7.0};
    ASSERT_TRUE(CommonDRELM::CalculateSignalEnvelope(samples, envelope));
    // One peak, confirmed 8 samples after position 5 of the half; the first list takes the
    // input's sample at index 5.
    EXPECT_EQ(envelope, (QVector<double>{-50.0, 100.0}));

    // Up to two samples are too few; the call fails and leaves the envelope as it was.
    for (const int count : {0, 1, 2}) {
        QVector<double> untouched{1.0};
        EXPECT_FALSE(CommonDRELM::CalculateSignalEnvelope(QVector<double>(count, 3.0), untouched))
            << count;
        EXPECT_EQ(untouched, QVector<double>{1.0});
    }
}

// The bin is the magnitude divided by maximum / bins. With bins of 2, -3 and 2 fall into bin 1 and
// 9.99 into bin 4; 25 lies above the maximum and counts in the last bin.
TEST(AmplitudeHistogram, MagnitudesFallIntoEqualBinsUpToTheMaximum)
{
    const struct
    {
        const char *name;
        double maximum;
        int bins;
        QVector<double> values;
        // One count per bin, so its size is the number of bins, and it is empty for none or a
        // negative number. With maximum 0 the bins exist but stay 0. Infinities count in the last
        // bin, NaN in none.
        QVector<int> expected;
    } rows[] = {
        {"bins of 2", 10.0, 5, {-3.0, 9.99, 25.0, 0.0, 2.0}, {1, 2, 0, 0, 2}},
        {"negative maximum counts as its magnitude", -10.0, 5, {4.0}, {0, 0, 1, 0, 0}},
        {"maximum 0", 0.0, 3, {1.0, 2.0}, {0, 0, 0}},
        {"no bins", 10.0, 0, {1.0}, {}},
        {"negative bins", 10.0, -2, {1.0}, {}},
        {"no number is not counted", 10.0, 2, {NAN, INFINITY, -INFINITY}, {0, 2}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommonDRELM::AmplitudeHeuristicCalculatur(row.maximum, row.bins)
                      .calculateHeuristic(row.values),
                  row.expected);
    }
}

TEST(EnergyCriterion, WindowFollowsSearchTimeAndSampleRate)
{
    CommonDRELM::EnergyCriterionCalculator calculator;
    // 250 samples at 100 MHz are a search time of 2.5 microseconds, which applies until another
    // one is set.
    EXPECT_EQ(calculator.getSearchWindowSizeForSampleRate(100e6), 250u);
    EXPECT_EQ(calculator.getSearchWindowStartForPeakIndex(100e6, 1000), 900u);
    EXPECT_EQ(calculator.getSearchWindowStartForPeakIndex(100e6, 100), 0u);
    // The window starts 100 samples before the peak, and for a peak at 99 it stops at 0. The
    // result is unsigned, so a plain subtraction would wrap around to a huge index.
    EXPECT_EQ(calculator.getSearchWindowStartForPeakIndex(100e6, 99), 0u);
    EXPECT_EQ(calculator.getSearchWindowSizeForSampleRate(-1.0), 0u);

    // Takes the window in samples and returns it as microseconds: 500 at 100 MHz are 5.
    EXPECT_DOUBLE_EQ(calculator.setSearchWindowSizeForSampleRate(100e6, 500), 5.0);
    EXPECT_EQ(calculator.getSearchWindowSizeForSampleRate(100e6), 500u);
    const CommonDRELM::EnergyCriterionCalculator copy(calculator);
    // The copy has the changed search time: the start is now 200 samples before the peak. A copy
    // with the initial time would give 900.
    EXPECT_EQ(copy.getSearchWindowStartForPeakIndex(100e6, 1000), 800u);
}

} // namespace
} // namespace TrastorTests
