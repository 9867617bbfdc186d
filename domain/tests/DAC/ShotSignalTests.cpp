// Signal processing that reads the samples of a shot: offsets, zero crossings of a sample
// information, denoised samples and the test-voltage period.
#include <DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include "Samples/SampleVectors.h"

#include <Testing/LogCapture.h>

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

namespace ShotSignalUtils = CommonDRELM::DAC::utils;
namespace ShotSignalRawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Test::ShotV1;

// The samples are packed as they would lie in a stored result: little-endian qint32 values in one
// compressed block. The absolute maximum is taken from the caller and not computed from the
// values, so a test can set the scale on its own. The row with level 700 below passes 10000,
// although its largest magnitude is about 9750.
SampleInformationV1 ShotSignalSamples(const QVector<qint32> &values,
                                      const QVariant &absoluteMaximum)
{
    // The loop below writes four bytes for each value, so no byte of the uninitialized buffer is
    // left over.
    QByteArray image(values.size() * int(sizeof(qint32)), Qt::Uninitialized);
    for (int i = 0; i < values.size(); ++i)
        qToLittleEndian(values.at(i), image.data() + i * int(sizeof(qint32)));
    SampleInformationV1 information;
    // qCompress puts the uncompressed length in front of the zlib stream; the data has to go in as
    // one block, not value by value.
    information.set(QStringLiteral("Samples"), qCompress(image));
    information.set(QStringLiteral("Count"), qulonglong(values.size()));
    information.set(QStringLiteral("AbsoluteMaximumValue"), absoluteMaximum);
    return information;
}

// With the calibration fixed at 1, one raw unit is worth targetVoltage / absoluteMaximum *
// correction. For a target of 20, a maximum of 10000 and the default correction of 2 that is
// 0.004, so a raw value of 10000 becomes 40.
ShotV1 ShotSignalShot(const QVector<qint32> &values, double targetVoltage, double sampleRate,
                      const QVariant &absoluteMaximum, double correction = 2.0)
{
    DacRawDataV1 rawData;
    rawData.set(QStringLiteral("SampleRate"), sampleRate);
    rawData.set(QStringLiteral("TvCalibration"), 1.0);
    rawData.set(QStringLiteral("TvHardwareCorrection"), correction);
    rawData.set(QStringLiteral("SamplesTv"),
                QVariant::fromValue(ShotSignalSamples(values, absoluteMaximum)));
    ShotV1 shot;
    shot.set(QStringLiteral("RawData"), QVariant::fromValue(rawData));
    shot.set(QStringLiteral("TargetVoltage"), targetVoltage);
    return shot;
}

// 2.5 periods (of 10,000 samples unless given), damped by e^(-t / 50,000), rising through the
// level at a quarter period.
QVector<qint32> ShotSignalSine(int count = 25000, int period = 10000, qint32 level = 0)
{
    QVector<qint32> values(count);
    // The extra half sample puts the rising crossing at 2500.5 for a period of 10,000. Sample 2500
    // is then about -3 and sample 2501 about +3, so with level 0 no sample is exactly zero at that
    // crossing. The damping constant stays at 50,000 samples whatever the period is.
    for (int t = 0; t < values.size(); ++t)
        values[t] =
            level + qint32(std::lround(10000.0 * std::exp(-t / 50000.0) *
                                       std::sin(2.0 * M_PI * (t - period / 4 - 0.5) / period)));
    return values;
}

// Holds one result, either from the function under test or from the reference calculation below,
// so that both can be compared field by field. The defaults matter: a path that returns early
// leaves frequency, decay or directions at them, and the other side must then report the same.
struct ShotSignalPeriod
{
    bool extracted = false;
    // Block means after a successful decimation; when the curve is too short for that, the
    // undecimated values stay here.
    QVector<double> voltage;
    QVector<int> crossings;
    // 1 for a rising crossing and -1 for a falling one. Detection by zero crossings gives one
    // entry per crossing, detection after the cut-off a single entry.
    QVector<int> directions;
    double frequency = 0;
    // Share of the amplitude lost from one half wave to the next: 0 means undamped, or that the
    // two peaks did not lie as far apart as expected.
    double decay = 0;
    // In raw sample units, as it is subtracted before the scaling.
    double offset = 0;
};

// The period as it is found in a copy of the whole channel as test voltages, less the offset
// given or else the mean of the samples.
ShotSignalPeriod
ShotSignalPeriodOfCopiedChannel(const ShotV1 &shot, bool removeOffset,
                                CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode mode,
                                const double *offset = nullptr)
{
    // Calculates the expected side with plain arithmetic on the full copy. Crossing detection and
    // decimation are the library's own functions, so the comparison covers offset, scale, the cut
    // of the period and the figures derived from it, while those two functions have their own
    // tests.
    ShotSignalPeriod period;
    const DacRawDataV1 rawData = ShotSignalUtils::ShotRawData(shot);
    const auto information = rawData.samples(ShotSignalRawDataNames::SamplesTv);
    QVector<CommonDRELM::Entries::Results::Space2D::SampleData> samples;
    information->getSampleData(samples);
    const int count = samples.size();
    // Without offset removal the loop ends at once and the offset stays 0. Each sample is divided
    // before it is added; the rows without a fit compare this mean exactly, so summing first and
    // dividing once could differ in the last digits.
    for (int i = 0; removeOffset && i < count; ++i)
        period.offset += double(samples.at(i).value) / count;
    // A given offset replaces the mean only if removal is asked for; otherwise it is ignored and 0
    // stays.
    if (removeOffset && offset)
        period.offset = *offset;
    const double target = shot.get("TargetVoltage").toDouble();
    // A negative correction makes the scale negative: 20 / 10000 * -1.5 = -0.003. The curve is
    // then mirrored and its first crossing falls instead of rising.
    const double scale = target / information->get("AbsoluteMaximumValue").toDouble() *
                         rawData.tvHardwareCorrection() * rawData.tvCalibration();
    QVector<double> curve(count);
    for (int i = 0; i < count; ++i)
        curve[i] = (samples.at(i).value - period.offset) * scale;
    // For a low target or without detection the whole curve is the result, and the three positions
    // are only its start, middle and end: 0, 12500 and 24999 for 25,000 samples. Frequency and
    // decay stay 0.
    if (target < 0.5 || mode == CommonDRELM::Analysis::NoFirstPeriodDetection) {
        period.crossings = {0, count / 2, count - 1};
        // Assigned before the decimation, which leaves its output alone when it fails. With 900
        // samples the factor 900 / 1000 is 0, and all 900 values remain.
        period.voltage = curve;
        period.extracted = ShotSignalUtils::DecimateSamples(curve, count / 1000, period.voltage);
        return period;
    }
    int direction = 0;
    // The two detections fill the positions differently: one lists the crossings of the whole
    // curve, the other gives start, first crossing and end of a single period.
    const bool detected =
        mode == CommonDRELM::Analysis::FirstPeriodByZeroCrossings
            ? ShotSignalUtils::ExtractZeroCrossings(curve, period.crossings, &period.directions)
            : ShotSignalUtils::ExtractFirstPeriodPositionsFromVlf(
                  curve, rawData.sampleRate(), period.crossings,
                  ShotSignalUtils::ExtractDeviceVlfCutOffTimeFromShot(shot), &direction);
    if (mode != CommonDRELM::Analysis::FirstPeriodByZeroCrossings && detected)
        period.directions = {direction};
    // A period needs three positions: its start, the crossing in its middle and its end. On this
    // return the positions found so far are kept, but no voltage is set.
    if (!detected || period.crossings.size() <= 2)
        return period;
    const int first = period.crossings.at(0);
    // Both end positions belong to the period, hence the + 1: crossings at 2500 and 12500 give
    // 10,001 samples.
    const int length = period.crossings.at(2) - first + 1;
    // Finds the index of the largest magnitude from begin up to but not including end. The strict
    // comparison keeps the first of equal magnitudes.
    const auto largest = [&curve](int begin, int end) {
        int chosen = begin;
        for (int i = begin; i < end; ++i)
            chosen = std::abs(curve.at(i)) > std::abs(curve.at(chosen)) ? i : chosen;
        return chosen;
    };
    const int peak = largest(first, period.crossings.at(1));
    const int next = largest(period.crossings.at(1), period.crossings.at(2));
    // The distance of the two half-wave peaks relative to the expected one. With zero crossings
    // half a period is expected: 5000 / (0.5 * 10001) is about 0.9998.
    const double spacing =
        double(next - peak) /
        (mode == CommonDRELM::Analysis::FirstPeriodByZeroCrossings ? 0.5 * length : length);
    // A decay is only calculated when the peaks lie where they are expected, so an outlier near a
    // crossing does not pass for damping. For half waves 5000 samples apart the ratio is e^(-0.1),
    // a decay of about 0.095.
    if (std::abs(1.0 - spacing) <=
        (mode == CommonDRELM::Analysis::FirstPeriodByZeroCrossings ? 0.05 : 0.1))
        period.decay = 1.0 - std::abs(curve.at(next) / curve.at(peak));
    period.voltage = curve.mid(first, length);
    period.frequency = rawData.sampleRate() / length;
    // Input and output are the same vector. A length of 10,001 gives factor 10 and 1000 means, the
    // last sample being dropped; a length of about 400 gives factor 0, so the call fails and the
    // period stays undecimated.
    period.extracted = ShotSignalUtils::DecimateSamples(
        period.voltage, period.voltage.size() / 1000, period.voltage);
    return period;
}

// Two of the methods return a stored property and take nothing from the samples; "adaptive"
// averages the first quarter of the window that ends at the index of the maximum.
TEST(ShotSignalOffset, MethodsReadTheInformationOrAQuarterWindowBeforeTheMaximum)
{
    // Each value equals its index, so an average shows directly which samples went into it.
    QVector<qint32> values(32);
    for (int i = 0; i < values.size(); ++i)
        values[i] = i;
    auto information = std::make_shared<SampleInformationV1>();
    // The stored minimum and average differ from those of the samples, 0 and 15.5, so the expected
    // values can only come from the properties.
    information->set("AbsoluteMaximumIndex", qulonglong(20));
    information->set("AbsoluteMinimumValue", qlonglong(-7));
    information->set("Average", 3.25);
    const SampleVector samples = Samples(values);
    // Window 8 before index 20: samples 12 and 13.
    EXPECT_DOUBLE_EQ(ShotSignalUtils::CalculateOffset(information, samples, 8, "adaptive"), 12.5);
    EXPECT_DOUBLE_EQ(ShotSignalUtils::CalculateOffset(information, samples, 8, "minimum"), -7);
    EXPECT_DOUBLE_EQ(ShotSignalUtils::CalculateOffset(information, samples, 8, "average"), 3.25);
    // Method names are case-sensitive, and an unknown one gives 0 instead of falling back to
    // another method.
    EXPECT_EQ(ShotSignalUtils::CalculateOffset(information, samples, 8, "Average"), 0.0);
    EXPECT_EQ(ShotSignalUtils::CalculateOffset(nullptr, samples, 8, "minimum"), 0.0);
    // A window past the samples is cut at their end, never read beyond it.
    information->set("AbsoluteMaximumIndex", qulonglong(1000));
    // The window would start at 992, past the 32 samples, so there is nothing to average.
    EXPECT_EQ(ShotSignalUtils::CalculateOffset(information, samples, 8, "adaptive"), 0.0);
    information->set("AbsoluteMaximumIndex", qulonglong(39));
    // The window starts at 39 - 16 = 23 and its quarter is four samples: 23 to 26, with a mean of
    // 24.5. The index of the maximum itself may lie outside the samples.
    EXPECT_DOUBLE_EQ(ShotSignalUtils::CalculateOffset(information, samples, 16, "adaptive"), 24.5);
}

TEST(ShotSignalZeroCrossings, SamplesLessTheirMeanCrossZero)
{
    // The mean of 110 and 90 is 100, which leaves +10 and -10. The raw values are all positive and
    // would have no crossing without that subtraction.
    QVector<qint32> values(1000, 110);
    for (int i = 500; i < 1000; ++i)
        values[i] = 90;
    const QVector<int> crossings =
        ShotSignalUtils::ExtractZeroCrossingsFromSamples(ShotSignalSamples(values, 110));
    ASSERT_EQ(crossings.size(), 1);
    EXPECT_NEAR(crossings.first(), 500, 10);

    Testing::LogCapture capture;
    // Constant samples less their mean are 0 everywhere, so no sign changes; the result is empty
    // and the failure is logged.
    EXPECT_TRUE(ShotSignalUtils::ExtractZeroCrossingsFromSamples(
                    ShotSignalSamples(QVector<qint32>(1000, 5), 5))
                    .isEmpty());
    EXPECT_TRUE(capture.contains("failed to extract zero crossings"));
}

TEST(ShotTestVoltage, PeriodFrequencyAndDecayOfADampedSine)
{
    const ShotV1 shot = ShotSignalShot(ShotSignalSine(), 20.0, 1e6, 10000);
    QVector<double> voltage;
    QVector<int> crossings;
    double frequency = 0;
    double decay = 0;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    double offset = -1;
    ASSERT_TRUE(ShotSignalUtils::ExtractTestVoltageFromShot(
        shot, false, voltage, crossings, frequency, decay, offset,
        CommonDRELM::Analysis::FirstPeriodByZeroCrossings));
    // Stops the test here if there are fewer crossings, as the access to the first one would
    // otherwise be out of range.
    ASSERT_GE(crossings.size(), 3);
    EXPECT_NEAR(crossings.at(0), 2500, 10);
    EXPECT_NEAR(frequency, 100.0, 0.5);
    // Half a period of e^(-t / 50,000) decay.
    EXPECT_NEAR(decay, 1.0 - std::exp(-5000.0 / 50000.0), 0.01);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(voltage.size(), 1000);
    // Scaled to the target voltage at the maximum, times the hardware correction 2; the period
    // from the first crossing peaks a quarter period later.
    double largest = 0;
    for (const double value : voltage)
        largest = std::max(largest, std::abs(value));
    // The peak lies near sample 5000, where the damping is e^(-0.1): 40 * 0.905 is about 36.2. The
    // tolerance also leaves room for the averaging of the decimation.
    EXPECT_NEAR(largest, 2 * 20.0 * std::exp(-5000.0 / 50000.0), 0.5);
}

TEST(ShotTestVoltage, PeriodIsTheOneOfTheWholeChannelCopiedAsVoltages)
{
    using namespace CommonDRELM::Analysis;
    const struct
    {
        const char *name;
        QVector<qint32> values;
        double targetVoltage;
        double correction;
        // Also decides whether the reference subtracts anything, since both sides get the same
        // flag.
        bool removeOffset;
        AnalysisFirstPeriodDetectionMode mode;
        bool extracted;
        // Of the damped sines fitted in mode 1.
        double period;
        // Raw value the sine is shifted by, expected as the offset found when removal is on.
        double level;
    } rows[] = {
        {"zero crossings", ShotSignalSine(), 20.0, 2.0, false, FirstPeriodByZeroCrossings, true,
         10000, 0},
        {"offset removed, negative scale", ShotSignalSine(25000, 10000, 700), 20.0, -1.5, true,
         FirstPeriodByZeroCrossings, true, 10000, 700},
        {"after the cut-off", ShotSignalSine(), 20.0, 2.0, true, FirstPeriodAfterVlfCutOff, true, 0,
         0},
        {"no detection", ShotSignalSine(), 20.0, 2.0, true, NoFirstPeriodDetection, true, 0, 0},
        {"low target", ShotSignalSine(), 0.4, 2.0, false, FirstPeriodByZeroCrossings, true, 0, 0},
        {"too short to decimate", ShotSignalSine(900, 400), 20.0, 2.0, false,
         NoFirstPeriodDetection, false, 0, 0},
        {"period too short to decimate", ShotSignalSine(2000, 400), 20.0, 2.0, false,
         FirstPeriodByZeroCrossings, false, 400, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ShotV1 shot =
            ShotSignalShot(row.values, row.targetVoltage, 1e6, 10000, row.correction);
        ShotSignalPeriod found;
        found.extracted = ShotSignalUtils::ExtractTestVoltageFromShot(
            shot, row.removeOffset, found.voltage, found.crossings, found.frequency, found.decay,
            found.offset, row.mode, &found.directions);
        // A fitted oscillation gives offset, frequency and decay of the sine itself; the period
        // is then the one of the channel less that offset.
        const bool fitted = row.period > 0.0 && row.targetVoltage >= 0.5;
        // The reference takes over the fitted offset, because a mean over 2.5 damped periods is
        // not the level of the sine and the voltages would differ. The offset gets its own check
        // against the row's level below.
        const ShotSignalPeriod expected = ShotSignalPeriodOfCopiedChannel(
            shot, row.removeOffset, row.mode, fitted ? &found.offset : nullptr);
        EXPECT_EQ(found.extracted, row.extracted);
        EXPECT_EQ(expected.extracted, row.extracted);
        // Compared exactly, so the reference has to calculate offset and scale in the same order
        // as the function under test; a rearranged formula can fail here through rounding alone.
        EXPECT_EQ(found.voltage, expected.voltage);
        EXPECT_EQ(found.crossings, expected.crossings);
        EXPECT_EQ(found.directions, expected.directions);
        // The row with the period of 400 comes here too: its extraction fails for lack of samples
        // to decimate, yet offset, frequency and decay are still expected.
        if (fitted) {
            EXPECT_NEAR(found.offset, row.removeOffset ? row.level : 0.0, 0.05);
            EXPECT_NEAR(found.frequency, 1e6 / row.period, 1e6 / row.period * 1e-4);
            // For a period of 10,000 the decay is about 0.0952, for 400 only about 0.004.
            EXPECT_NEAR(found.decay, 1.0 - std::exp(-0.5 * row.period / 50000.0), 1e-4);
        } else {
            EXPECT_EQ(found.frequency, expected.frequency);
            EXPECT_EQ(found.decay, expected.decay);
            EXPECT_EQ(found.offset, expected.offset);
        }
    }
}

TEST(ShotTestVoltage, LowTargetOrNoDetectionKeepsTheWholeCurveAndFailuresAreClear)
{
    const ShotV1 shot = ShotSignalShot(ShotSignalSine(), 0.4, 1e6, 10000);
    QVector<double> voltage;
    QVector<int> crossings;
    // Frequency and decay start at -1, so the zeros expected below show that the call sets them
    // even when no period is looked for.
    double frequency = -1;
    double decay = -1;
    double offset = 0;
    EXPECT_TRUE(ShotSignalUtils::ExtractTestVoltageFromShot(
        shot, true, voltage, crossings, frequency, decay, offset,
        CommonDRELM::Analysis::FirstPeriodByZeroCrossings));
    EXPECT_EQ(crossings, (QVector<int>{0, 12500, 24999}));
    EXPECT_EQ(frequency, 0.0);
    EXPECT_EQ(decay, 0.0);
    // 25,000 samples give factor 25 and thus 1000 means.
    EXPECT_EQ(voltage.size(), 1000);

    // A channel without amplitude fails instead of scaling to infinity.
    Testing::LogCapture capture;
    // Emptied because the first call filled it; only then does the check below show that the
    // failing call wrote nothing.
    voltage.clear();
    EXPECT_FALSE(ShotSignalUtils::ExtractTestVoltageFromShot(
        ShotSignalShot(QVector<qint32>(2000, 0), 20.0, 1e6, 0), false, voltage, crossings,
        frequency, decay, offset, CommonDRELM::Analysis::NoFirstPeriodDetection));
    EXPECT_TRUE(voltage.isEmpty());
    // A shot without raw data fails in the same way, by its return value.
    EXPECT_FALSE(ShotSignalUtils::ExtractTestVoltageFromShot(
        ShotV1(), false, voltage, crossings, frequency, decay, offset,
        CommonDRELM::Analysis::FirstPeriodByZeroCrossings));
    // An empty shot has no samples to denoise.
    EXPECT_TRUE(ShotSignalUtils::ExtractDenoisedSampleDataFromShot(
                    ShotV1(), ShotSignalRawDataNames::SamplesTv, 3, "db4")
                    .isEmpty());
    // Empty samples come back as they are, without the denoising's warning about their length.
    Testing::LogCapture denoising;
    EXPECT_TRUE(ShotSignalUtils::ExtractDenoisedSampleDataFromShot(
                    ShotSignalShot({}, 20.0, 1e6, 0), ShotSignalRawDataNames::SamplesTv, 3, "db4")
                    .isEmpty());
    EXPECT_FALSE(denoising.contains("Denoise")) << denoising.lines().join('\n').toStdString();
    // A shot's samples are denoised as the samples themselves are.
    const QVector<qint32> sine = ShotSignalSine();
    const ShotV1 noisy = ShotSignalShot(sine, 20.0, 1e6, 10000);
    QVector<SampleData> samples;
    for (const qint32 value : sine)
        samples.append(SampleData{value});
    // Compares the two paths with each other, not with fixed numbers, so a change to the denoising
    // itself does not fail here as long as both follow it.
    EXPECT_EQ(ShotSignalUtils::ExtractDenoisedSampleDataFromShot(
                  noisy, ShotSignalRawDataNames::SamplesTv, 3, "db4"),
              ShotSignalUtils::DenoiseSampleData(samples, 3, "db4"));
}

} // namespace
} // namespace TrastorTests
