// Shot analysis, peak detection and saturation over synthetic shots with known answers.
#include <Analysis/utils/AnalyzeShot.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Testing/LogCapture.h>
#include <Testing/SyntheticShots.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;
namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;

// Analyze() falls back to this mode, so a test that names no mode runs the zero-crossing
// detection. The mode declared after it is passed by the period flag test alone.
constexpr auto DacDetection = CommonDRELM::Analysis::FirstPeriodByZeroCrossings;
constexpr auto VlfDetection = CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff;

// Pulses 10, 20, ..., 100: trimmed to the nine lowest, their mean is 50.
QVector<qint32> TenPulses()
{
    QVector<qint32> levels;
    // The ten levels add up to 550, a plain mean of 55. Without the 100 the rest give 450 / 9 =
    // 50, so a noise level of 50 tells the trimmed mean from the plain one.
    for (int level = 10; level <= 100; level += 10)
        levels << level;
    return levels;
}

// 40,000 samples per period.
Testing::SyntheticShotSpec Spec(double frequency, double dampingFactor)
{
    Testing::SyntheticShotSpec spec;
    spec.frequency = frequency;
    // The rate grows with the frequency: 500 Hz is sampled at 20 MHz and 50 Hz at 2 MHz. A sample
    // index therefore marks the same point of the period in both, and ranges such as 0 to 40000
    // hold for either.
    spec.sampleRate = frequency * 40000.0;
    spec.dampingFactor = dampingFactor;
    spec.pulses = TenPulses();
    // Two different factors, neither of them 1, so that leaving one out shows in the result: the
    // charges must come out as 6 times the raw levels, not 2 or 3 times.
    spec.pdHardwareCorrection = 2.0;
    spec.pdCalibration = 3.0;
    return spec;
}

CommonDRELM::Entries::Test::DacResultV1Ptr
Analyze(const ShotV1 &shot,
        const CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode &mode = DacDetection)
{
    // The id given here comes back in ShotDataRef and in the failure warning, and the tests
    // compare both with the literal text. Change it here and those expectations have to change
    // too.
    return Analysis::utils::AnalyzeShot(QStringLiteral("shot-1"), shot, false, nullptr, nullptr,
                                        mode, nullptr);
}

// The shot with the "Count" of its PD channel replaced.
ShotV1 WithPdCount(ShotV1 shot, const qulonglong &count)
{
    // value() hands out copies of the nested entries, so changing the innermost one alone would
    // have no effect on the shot. Each level has to be set back into the one around it, from the
    // inside out. The shot itself is taken by value, which leaves the caller's shot with its own
    // count.
    auto rawData = shot.get(QStringLiteral("RawData")).value<DacRawDataV1>();
    auto pd = rawData.get(QStringLiteral("SamplesPd")).value<SampleInformationV1>();
    pd.set(QStringLiteral("Count"), count);
    rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(pd));
    shot.set(QStringLiteral("RawData"), QVariant::fromValue(rawData));
    return shot;
}

} // namespace

TEST(AnalysisShotAnalysis, ResultsMatchTheKnownAnswersOfSyntheticShots)
{
    // The expected capacitance and loss factor are worked out with this value and then compared by
    // EXPECT_DOUBLE_EQ, so it has to be the very inductance the analysis uses; a rounded one would
    // fail.
    const double inductance = 0.99;
    const struct
    {
        const char *name;
        double frequency;
        double dampingFactor;
        double knownCapacitance; // 0: not listed
        // Zero cannot mean "not listed" here as it does for the capacitance, because 0.0 is a real
        // answer: the row with DF 0.005 expects exactly that.
        double knownTanDelta;    // negative: not listed
    } rows[] = {
        {"500 Hz, DF 0.05", 500.0, 0.05, 1.0234463e-7, 0.0194553},
        {"50 Hz, DF 0.05", 50.0, 0.05, 0.0, -1.0},
        {"500 Hz, DF 0.005: no loss factor", 500.0, 0.005, 1.0234463e-7, 0.0},
        {"500 Hz, DF 0.02: floored loss factor", 500.0, 0.02, 1.0234463e-7, 0.001},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Testing::SyntheticShotSpec spec = Spec(row.frequency, row.dampingFactor);
        const auto result = Analyze(Testing::MakeSyntheticShot(spec));
        ASSERT_TRUE(result);

        const double f = result->get(QStringLiteral("Frequency")).toDouble();
        const QVector<int> z = result->zeroCrossings();
        // Three crossings are the least that hold a full period: neighbours are half a period
        // apart, so the first and the third enclose a whole one. The EndTime check further down
        // reads z.at(2) and relies on this guard.
        ASSERT_GT(z.size(), 2);
        // The fitted oscillation's frequency, finer than the crossings' ten samples.
        EXPECT_NEAR(f, row.frequency, row.frequency * 1e-5);

        const double dampingFactor = result->get(QStringLiteral("DampingFactor")).toDouble();
        // The damping factor is the share of the amplitude lost in half a period, which lasts 1 /
        // (2 f) seconds, or 1 ms at 500 Hz. The decay is asked of the synthetic shot, not derived
        // from the result, so the two sides stay independent.
        EXPECT_NEAR(dampingFactor,
                    1.0 - std::exp(-Testing::SyntheticShotDecay(spec) / (2.0 * row.frequency)),
                    1e-3);

        // Resonance formula C = 1 / ((2 pi f)^2 L). It takes the measured f and not the row's
        // nominal one, since the exact comparison would otherwise fail on the small error of the
        // fit. For 500 Hz: 2 pi f = 3141.6, squared 9.87e6, times 0.99 gives 9.77e6, and its
        // inverse is the listed 1.0234e-7.
        const double capacitance = std::pow(1.0 / (2.0 * M_PI * f), 2) / inductance;
        EXPECT_DOUBLE_EQ(result->get(QStringLiteral("Capacitance")).toDouble(), capacitance);
        if (row.knownCapacitance > 0.0) {
            EXPECT_NEAR(capacitance, row.knownCapacitance, row.knownCapacitance * 2e-3);
        }

        double tanDelta = 0.0;
        // Three outcomes, one per 500 Hz row. DF 0.05: 0.03265 from the logarithm less a
        // correction of 0.01320 leaves 0.01946. DF 0.02: 0.01286 less 0.01320 is negative, so the
        // floor of 0.001 takes over. DF 0.005 lies below the 0.01 threshold, the formula is
        // skipped and the factor stays 0, which is lower than the floor.
        if (std::abs(dampingFactor) >= 0.01)
            tanDelta = std::max(0.001, -2.0 * std::log(1.0 - dampingFactor) / M_PI -
                                           (4195.0 - 8.78e8 * capacitance) * 0.01 /
                                               (2.0 * M_PI * f * inductance));
        EXPECT_DOUBLE_EQ(result->get(QStringLiteral("TanDeltaCable")).toDouble(), tanDelta);
        if (row.knownTanDelta >= 0.0) {
            // The tolerance is 3 percent of the listed value. For a listed 0 that would be no
            // tolerance at all, so 1e-9 is its lower limit.
            EXPECT_NEAR(tanDelta, row.knownTanDelta, std::max(row.knownTanDelta * 0.03, 1e-9));
        }

        // Pulses 10..100, scaled by correction 2 and calibration 3.
        EXPECT_EQ(result->get(QStringLiteral("RawNoiseLevel")).toInt(), 50);
        EXPECT_DOUBLE_EQ(result->get(QStringLiteral("QNoiseLevel")).toDouble(), 50.0 * 6.0);
        // The maximum is taken before any trimming: the pulse of 100 that the noise level leaves
        // out counts here, giving 600 against a noise level of 300.
        EXPECT_DOUBLE_EQ(result->get(QStringLiteral("QMax")).toDouble(), 100.0 * 6.0);
        EXPECT_EQ(result->get(QStringLiteral("ShotDataRef")).toString(), QStringLiteral("shot-1"));
        EXPECT_DOUBLE_EQ(result->get(QStringLiteral("TargetVoltage")).toDouble(),
                         spec.targetVoltage);

        const auto period = result->get(QStringLiteral("PeriodData")).value<PeriodV1>();
        EXPECT_EQ(period.get(QStringLiteral("EndTime")).toLongLong(), qint64(z.at(2) - z.at(0)));
        EXPECT_DOUBLE_EQ(period.get(QStringLiteral("PdCalibration")).toDouble(), 3.0);
        EXPECT_EQ(period.get(QStringLiteral("Flags")).toInt(), 0);

        // The stored curve keeps no room for the whole period it was decimated from.
        const auto curve = result->get(QStringLiteral("VoltageSamples")).value<QVector<double>>();
        EXPECT_FALSE(curve.isEmpty());
        // Taking a QVector out of a QVariant shares its buffer instead of copying the elements, so
        // the capacity seen here is that of the stored curve. The vector must stay const up to
        // this check, because a detaching call could give it a new buffer.
        EXPECT_EQ(curve.capacity(), curve.size());
    }
}

TEST(AnalysisShotAnalysis, OnePulseHasNoNoiseLevel)
{
    Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
    spec.pulses = {70};
    const auto result = Analyze(Testing::MakeSyntheticShot(spec));
    // Leaving out the highest of one pulse leaves nothing to average, so both noise levels are 0
    // instead of the result of a division by zero. The maximum still counts the pulse: 70 * 6 =
    // 420.
    EXPECT_EQ(result->get(QStringLiteral("RawNoiseLevel")).toInt(), 0);
    EXPECT_EQ(result->get(QStringLiteral("QNoiseLevel")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(result->get(QStringLiteral("QMax")).toDouble(), 70.0 * 6.0);
}

TEST(AnalysisShotAnalysis, ShotWithoutFullPeriodKeepsOnlyItsIdentificationAndWarns)
{
    Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
    // Three quarters of a period give two zero crossings, one short of the three that enclose a
    // full period.
    spec.periods = 0.75;
    Testing::LogCapture capture;
    const auto result = Analyze(Testing::MakeSyntheticShot(spec));
    ASSERT_TRUE(result);
    EXPECT_TRUE(capture.contains(
        QStringLiteral("AnalyzeShot() failed to extract first period shot=shot-1")));
    EXPECT_EQ(result->get(QStringLiteral("ShotDataRef")).toString(), QStringLiteral("shot-1"));
    // Spec() sets no target voltage, so 20.0 is the default of SyntheticShotSpec. A new default
    // has to be carried over to this line, while the first test reads it from the spec.
    EXPECT_DOUBLE_EQ(result->get(QStringLiteral("TargetVoltage")).toDouble(), 20.0);
    // Everything else keeps the value of a new result.
    const DacResultV1 fresh;
    // The names come from the entry itself, so a property added later is checked without touching
    // the test. Five are left out: the first two are expected to be set, and the other three may
    // hold what the detection found before it gave up. Of the period data, the end time is
    // compared after the loop.
    for (const QString &name : fresh.getPropertyNames()) {
        if (name == QLatin1String("ShotDataRef") || name == QLatin1String("TargetVoltage") ||
            name == QLatin1String("ZeroCrossings") || name == QLatin1String("Offset") ||
            name == QLatin1String("PeriodData"))
            continue;
        EXPECT_EQ(result->get(name), fresh.get(name)) << qPrintable(name);
    }
    EXPECT_TRUE(result->get(QStringLiteral("PeriodData"))
                    .value<PeriodV1>()
                    .get(QStringLiteral("EndTime")) == PeriodV1().get(QStringLiteral("EndTime")));
}

TEST(AnalysisShotAnalysis, FailedTestVoltageDetectionFailsTheAnalysisWithItsReason)
{
    const struct
    {
        const char *name;
        double periods;
        double samplesPerPeriod;
        const char *reason;
    } rows[] = {
        {"no full period", 0.75, 40000.0, "the test voltage has no full period (2 zero crossings)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
        spec.periods = row.periods;
        // Replaces the rate Spec() has set. The 500.0 has to equal the frequency passed to Spec(),
        // or samplesPerPeriod would no longer be the number of samples in a period.
        spec.sampleRate = 500.0 * row.samplesPerPeriod;
        Testing::LogCapture capture;
        const auto result = Analyze(Testing::MakeSyntheticShot(spec));
        ASSERT_TRUE(result);
        // The test before this one matches the message up to the shot id; here the text after the
        // colon counts as well, so the reason with its number of crossings is part of what is kept
        // stable.
        EXPECT_TRUE(capture.contains(
            QStringLiteral("AnalyzeShot() failed to extract first period shot=shot-1: %1")
                .arg(QLatin1String(row.reason))));
        const DacResultV1 fresh;
        for (const char *name : {"Frequency", "DampingFactor", "TanDeltaCable", "RawNoiseLevel",
                                 "QMax", "Capacitance", "VoltageSamples"})
            EXPECT_EQ(result->get(QLatin1String(name)), fresh.get(QLatin1String(name))) << name;
    }
}

// A period of fewer values than its curve's points is not decimated: it is analysed whole.
TEST(AnalysisShotAnalysis, PeriodTooShortToDecimateIsAnalysedWhole)
{
    Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
    spec.periods = 2.5;
    // 400 samples per period and 2.5 periods make 1000 samples in all. With so coarse a signal the
    // frequency may be off by 0.5 Hz, where the first test allows 0.005 Hz at 500 Hz, and the
    // damping factor merely has to be positive.
    spec.sampleRate = 500.0 * 400.0;
    Testing::LogCapture capture;
    const auto result = Analyze(Testing::MakeSyntheticShot(spec));
    ASSERT_TRUE(result);
    EXPECT_FALSE(capture.contains(QStringLiteral("AnalyzeShot() failed")));
    EXPECT_NEAR(result->get(QStringLiteral("Frequency")).toDouble(), 500.0, 0.5);
    EXPECT_GT(result->get(QStringLiteral("DampingFactor")).toDouble(), 0.0);
}

TEST(AnalysisShotAnalysis, PeriodFlagsFollowTheFirstDirectionOfVlfShots)
{
    const struct
    {
        const char *name;
        double phase;
        // The first and the last row analyse the same shot, with phase 0, and differ in this mode
        // alone. That shows the flags 1 and 2 to depend on the detection mode, not just on the
        // edge; a phase of pi turns the signal over and with it the direction.
        CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode mode;
        int flags;
    } rows[] = {
        {"falling VLF edge", 0.0, VlfDetection, 1},
        {"rising VLF edge", M_PI, VlfDetection, 2},
        {"DAC", 0.0, DacDetection, 0},
    };
    for (const auto &row : rows) {
        Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
        spec.phase = row.phase;
        const auto result = Analyze(Testing::MakeSyntheticShot(spec), row.mode);
        EXPECT_EQ(result->get(QStringLiteral("PeriodData"))
                      .value<PeriodV1>()
                      .get(QStringLiteral("Flags"))
                      .toInt(),
                  row.flags)
            << row.name;
    }
}

TEST(AnalysisShotSignal, PeakDetectionScansTheRangeAndRefusesReadsPastTheSamples)
{
    Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
    const ShotV1 shot = Testing::MakeSyntheticShot(spec);
    // Written out, not read from the shot: 2.5 periods of 40000 samples. If Spec() or the default
    // number of periods changes, this has to follow, since the out-of-range rows are built from
    // it.
    const quint64 count = 100000;
    // Two rows end in the same warning for different reasons. With last = 100001 the range exceeds
    // the Count property. In the next one Count claims 400000, so an end of 200000 passes that
    // test and has to be refused because the samples themselves end earlier. Swapped bounds are
    // put in order and find the same ten peaks, while an empty range is a failure without a peak.
    const struct
    {
        const char *name;
        ShotV1 shot;
        quint64 first;
        quint64 last;
        bool ok;
        int peaks;
        const char *warning;
    } rows[] = {
        {"whole first period", shot, 0, 40000, true, 10, nullptr},
        {"swapped bounds", shot, 40000, 0, true, 10, nullptr},
        {"empty range", shot, 500, 500, false, 0, nullptr},
        {"last past Count", shot, 0, count + 1, false, 0,
         "PeakDetection() failed with index out of range"},
        {"Count past the samples", WithPdCount(shot, 4 * count), 0, 2 * count, false, 0,
         "PeakDetection() failed with index out of range"},
        {"empty shot", ShotV1(), 0, 10, false, 0, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture capture;
        QVector<PeakData> peaks;
        double maxLevel = -1.0;
        double meanLevel = -1.0;
        int meanRawLevel = -1;
        EXPECT_EQ(Analysis::utils::PeakDetection(row.shot, row.first, row.last, peaks, maxLevel,
                                                 meanLevel, meanRawLevel, 0.0, 256),
                  row.ok);
        EXPECT_EQ(peaks.size(), row.peaks);
        // A null warning means that the row makes no statement about the log, not that nothing may
        // be logged.
        if (row.warning) {
            EXPECT_TRUE(capture.contains(QString::fromLatin1(row.warning)));
        }
    }
    // The peak list: level, voltage at the peak, offset from first, flag 0.
    QVector<PeakData> peaks;
    double maxLevel = 0.0;
    double meanLevel = 0.0;
    int meanRawLevel = 0;
    ASSERT_TRUE(Analysis::utils::PeakDetection(shot, 50, 40000, peaks, maxLevel, meanLevel,
                                               meanRawLevel, 0.0, 256));
    ASSERT_EQ(peaks.size(), 10);
    // Packed members are copied before they are compared (no reference to a misaligned field).
    EXPECT_EQ(qint32(peaks.first().amplitude), 10);
    // The first pulse sits at sample 100, which Spec() leaves at its default. Less the range start
    // of 50 and plus the 256 passed as the last argument, the position is 306; starting at 50 and
    // not at 0 is what makes the subtraction visible.
    EXPECT_EQ(qint64(peaks.first().position), 100 - 50 + 256);
    EXPECT_EQ(qint32(peaks.last().amplitude), 100);
    EXPECT_EQ(quint8(peaks.first().flags), 0);
    EXPECT_NE(qint32(peaks.first().voltage), 0);
}

TEST(AnalysisShotSignal, SignalSaturationIsTheLargestMagnitudeInPercentOfFullScale)
{
    Testing::SyntheticShotSpec spec = Spec(500.0, 0.05);
    // The pulses lie at samples 10, 20 and 30. A signed 12-bit value has a full scale of 2048, so
    // -1024 counts as 50 percent by its magnitude and 2000 as 97.65625. The end of the range is
    // exclusive: with last = 30 the pulse of 2000 is not seen and the answer stays 50, and an end
    // far past the samples is cut back to them.
    spec.pulses = {-1024, 512, 2000};
    spec.firstPulse = 10;
    spec.pulseSpacing = 10;
    spec.adcResolution = 12;
    const ShotV1 shot = Testing::MakeSyntheticShot(spec);
    const struct
    {
        const char *name;
        quint64 first;
        quint64 last;
        double percent;
    } rows[] = {
        {"-1024 of a 12-bit shot", 0, 25, 50.0},
        {"pulse at the range end left out", 0, 30, 50.0},
        {"last 0 uses all but the last sample", 0, 0, 100.0 / 2048 * 2000},
        {"last past the samples", 15, 1000000, 100.0 / 2048 * 2000},
        {"first past the samples", 1000000, 0, 0.0},
    };
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(
            Analysis::utils::SignalSaturation(shot, row.first, row.last, RawDataNames::SamplesPd),
            row.percent)
            << row.name;
    Testing::LogCapture capture;
    // The 0.0 of an empty shot is the same number a silent range gives, so the warning is what
    // tells the two apart.
    EXPECT_EQ(Analysis::utils::SignalSaturation(ShotV1(), 0, 0, RawDataNames::SamplesPd), 0.0);
    EXPECT_TRUE(capture.contains(QStringLiteral("SignalSaturation() invalid rawsamples=0")));
}
