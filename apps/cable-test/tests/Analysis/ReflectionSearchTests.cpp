// The reflection search over sample vectors with known answers: the amplitude-concentration test,
// the reflection-peak search, the search window, the centred spectrum and the candidates.
#include <Analysis/utils/ReflectionSearch.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisResponsePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <FakeTestSet/FakeTestSet.h>

#include <CommonDRELM/DAC/PeakUtilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <functional>

namespace {

using Analysis::utils::ReflectionCandidates;
using Analysis::utils::ReflectionSamples;
using Analysis::utils::ReflectionSearchSettings;
using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;
using CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using Range = Shared::Interval<quint64>;

// One triangular pulse for PulseSamples. The sign of the level is the polarity of the pulse, which
// matters because the search accepts a reflection of the signal's own polarity.
struct Pulse
{
    int position;
    qint32 level;
};

// count zero samples with a pulse of each level: the level at its position, half of it one
// sample to either side, a quarter two samples away.
ReflectionSamples PulseSamples(const int count, const QVector<Pulse> &pulses)
{
    ReflectionSamples samples(count);
    for (const Pulse &pulse : pulses) {
        // Integer division truncates towards zero, so levels are best chosen as multiples of 4 if
        // the shape is to be exact; -700 gives -175, -350, -700, -350, -175.
        const qint32 shape[] = {pulse.level / 4, pulse.level / 2, pulse.level, pulse.level / 2,
                                pulse.level / 4};
        // There is no bounds check, so a position needs two samples on either side: 2 is the
        // lowest and count - 3 the highest. Values are assigned, not added, so a pulse closer than
        // five samples to an earlier one in the list overwrites the overlap.
        for (int offset = -2; offset <= 2; ++offset)
            samples[pulse.position + offset].value = shape[offset + 2];
    }
    return samples;
}

// Spells out a short vector sample by sample, for the tests whose expected answer is an index or a
// share of the samples.
ReflectionSamples Values(const QVector<qint32> &values)
{
    ReflectionSamples samples;
    for (const qint32 value : values)
        samples.append(SampleData{value});
    return samples;
}

// Fills a peak by property name, as quint64, the way a stored entry would carry it. The peak's
// value stays unset; a test that depends on an amplitude has to call setValue itself, as the
// window test does.
DacPeakInformationV1 Peak(const quint64 &peakIndex, const quint64 &width,
                          const quint64 &startIndex = 0, const quint64 &endIndex = 0)
{
    DacPeakInformationV1 peak;
    peak.set(QStringLiteral("PeakIndex"), peakIndex);
    peak.set(QStringLiteral("PeakWidth"), width);
    peak.set(QStringLiteral("StartIndex"), startIndex);
    peak.set(QStringLiteral("EndIndex"), endIndex);
    return peak;
}

// A calibration of signal and reflection 1000 samples apart, decaying, with its samples.
std::shared_ptr<const DacTdrCalibrationV1> DecayingCalibration(const quint64 &signalWidth,
                                                               const quint64 &reflectionWidth)
{
    auto calibration = std::make_shared<DacTdrCalibrationV1>();
    DacTdrDampingCurveInformationV1 curve;
    curve.set(QStringLiteral("DampingFactorAlpha"), 0.001);
    calibration->set(QStringLiteral("DampingCurve"), QVariant::fromValue(curve));
    // The peaks lie at 100 and 1100, so a searched pair 1050 samples apart is 5 % off this
    // calibration. The widths come from the caller; a width of 0 makes the search measure the peak
    // on the samples stored below, which is why these must hold real pulses at the same indices.
    calibration->set(QStringLiteral("DacPeakDataSignal"),
                     QVariant::fromValue(Peak(100, signalWidth, 99, 110)));
    calibration->set(QStringLiteral("DacPeakDataReflection"),
                     QVariant::fromValue(Peak(1100, reflectionWidth, 1099, 1110)));
    // A broad signal pulse: seven samples above half its height around index 100.
    QVector<qint32> values(1500, 0);
    // The nine values land on indices 96 to 104 with the top of 1000 at 100. Half height is 500,
    // so 97 to 103 lie above it and the 300 at either end lies below.
    const qint32 broad[] = {300, 600, 700, 900, 1000, 900, 700, 600, 300};
    for (int offset = 0; offset < 9; ++offset)
        values[96 + offset] = broad[offset];
    // The reflection is a single sample wide, so a width measured here would differ clearly from
    // the stored 2 or 3.
    values[1100] = 400;
    SampleInformationV1 data;
    data.setSampleData(values);
    calibration->set(QStringLiteral("CalibrationData"), QVariant::fromValue(data));
    return calibration;
}

// Keeps the order of the candidates, so comparing the result with a list checks the ranking as
// well as the selection.
QVector<quint64> SignalPeaks(const ReflectionCandidates &candidates)
{
    QVector<quint64> peaks;
    for (const auto &candidate : candidates)
        peaks << candidate.signalPeak.peak();
    return peaks;
}

// Whether the entry has the key's property, holding a value of the key's type.
template<typename T>
::testing::AssertionResult StoredAsItsKey(const CommonDRELM::DataEntry &entry,
                                          const CommonDRELM::EntryPropertyKey<T> &key)
{
    // The name is looked up first so that a misspelt key is reported as such and not as a value of
    // the wrong type.
    if (!entry.getPropertyNames().contains(key.key()))
        return ::testing::AssertionFailure() << key.rawName() << " is no property";
    const QVariant value = entry.variant(key);
    // Compares the exact type id because QVariant converts between number types on reading: an int
    // stored under a quint64 key would still read back with the right value and hide the mismatch.
    if (value.userType() != qMetaTypeId<T>())
        return ::testing::AssertionFailure() << key.rawName() << " holds " << value.typeName();
    return ::testing::AssertionSuccess();
}

// The keys the search reads of the sample information, the calibration peaks and the request
// name the properties their writers store, with the stored types.
TEST(ReflectionSearch, KeysNameTheStoredPropertiesWithTheirTypes)
{
    namespace SampleNames = CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;
    namespace RequestNames = CommonDRELM::Entries::Results::Space2D::AnalysisRequestPropertyNames;
    // The three values separate the signed from the absolute maximum: the largest signed value is
    // the 4 at index 2, while the largest magnitude is 9, from the -9 at index 1.
    SampleInformationV1 samples;
    ASSERT_TRUE(samples.setSampleData(QVector<qint32>{3, -9, 4}));
    EXPECT_TRUE(StoredAsItsKey(samples, SampleNames::Count));
    EXPECT_TRUE(StoredAsItsKey(samples, SampleNames::MaximumIndex));
    EXPECT_TRUE(StoredAsItsKey(samples, SampleNames::AbsoluteMaximumValue));
    EXPECT_EQ(CommonDRELM::ReadEntryProperty(samples, SampleNames::Count), 3u);
    EXPECT_EQ(CommonDRELM::ReadEntryProperty(samples, SampleNames::MaximumIndex), 2u);
    EXPECT_EQ(CommonDRELM::ReadEntryProperty(samples, SampleNames::AbsoluteMaximumValue), 9);

    // A one-sided ramp around index 10: 100 at index 4, 1000 at index 10, 250 at index 15, and
    // zero elsewhere. The peak is computed by the real function instead of the Peak helper, since
    // the helper would store whatever type it is written with and prove nothing about the key.
    QVector<SampleData> pulse(40);
    for (int index = 4; index < 16; ++index)
        pulse[index].value = 1000 - 150 * std::abs(index - 10);
    const DacPeakInformationV1 peak =
        CommonDRELM::DAC::utils::CalculateDacPeakInformation(pulse, 1e6, 1.0, 10, 0.5, 0.0, 0.4, 8);
    EXPECT_GT(peak.width(), 0u);
    EXPECT_TRUE(StoredAsItsKey(
        peak, CommonDRELM::Entries::Results::Space2D::DacPeakPropertyNames::Peak::PeakWidth));

    // Nothing is set on the request, so the four properties must exist with their types from
    // construction on.
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1 request;
    EXPECT_TRUE(StoredAsItsKey(request, RequestNames::ShotDataRefs));
    EXPECT_TRUE(StoredAsItsKey(request, RequestNames::PhaseRanges));
    EXPECT_TRUE(StoredAsItsKey(request, RequestNames::Ratio));
    EXPECT_TRUE(StoredAsItsKey(request, RequestNames::ReflectionDeadTime));
}

TEST(ReflectionSearch, AmplitudeConcentrationCountsBinsUntilThreeQuartersOfTheWindow)
{
    // The small samples come first, then the large ones, so window(80, 20) holds the small value
    // at indices 0 to 79 and 100 at 80 to 99. A row can thus pick one kind by its start and end.
    const auto window = [](const int small, const int large, const qint32 smallValue = 5) {
        return Values(QVector<qint32>(small, smallValue) + QVector<qint32>(large, 100));
    };
    const struct
    {
        const char *name;
        ReflectionSamples samples;
        quint64 start;
        // The window is half open: start 40 and end 40 hold no sample. An end beyond the samples
        // is cut before the share is taken; with 0 to 500 the 80 small samples count as 80 of 100,
        // where 80 of 500 would be 16 % and miss the 75 %.
        quint64 end;
        double amplitude;
        // The limit is inclusive, as is the share: small samples at 5 % of the peak pass with
        // ratio 5 and fail with 4, and exactly 75 of 100 samples are enough. With 74 the count has
        // to go on to the samples at full amplitude, far above a ratio of 20.
        int ratio;
        bool passes;
    } cases[] = {
        {"80 % at 5 % of the peak, ratio 5", window(80, 20), 0, 100, 100.0, 5, true},
        {"80 % at 5 % of the peak, ratio 4", window(80, 20), 0, 100, 100.0, 4, false},
        {"exactly 75 % at 5 %", window(75, 25), 0, 100, 100.0, 5, true},
        {"74 % at 5 %: the rest reaches only the last bin", window(74, 26), 0, 100, 100.0, 20,
         false},
        {"a negative peak compares magnitudes", window(80, 20, -5), 0, 100, -100.0, 5, true},
        {"an amplitude of 0 puts everything in the first bin", window(0, 100), 0, 100, 0.0, 0,
         true},
        {"an empty window passes", window(0, 100), 40, 40, 100.0, 0, true},
        {"only the window counts", window(80, 20), 80, 100, 100.0, 20, false},
        {"a window past the samples is cut", window(80, 20), 0, 500, 100.0, 5, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Analysis::utils::CheckAmplitudeConcentration(row.samples, row.start, row.end,
                                                               row.amplitude, 100, 75.0, row.ratio),
                  row.passes);
    }
}

// The signal sample supplies nothing but its sign; the search then looks for the largest magnitude
// among samples of that sign. With no such sample it reports false instead of returning one of the
// other polarity.
TEST(ReflectionSearch, ReflectionPeakIsTheLargestOfTheSignalsPolarity)
{
    const ReflectionSamples samples = Values({-50, 0, -20, 70, -40, -40, 30, 0, 10, 0});
    const struct
    {
        const char *name;
        quint64 peak;
        quint64 searchStart;
        // The end is exclusive. Indices 4 and 5 both hold -40 and a tie goes to the later one, so
        // a search from 1 to 7 gives 5, while 1 to 5 gives 4 because index 5 is no longer part of
        // it. An end of 10 equals the sample count and is valid; 11 is refused, not cut.
        quint64 searchEnd;
        bool found;
        QPair<quint64, qint64> expected;
    } cases[] = {
        {"a negative signal ignores larger positive samples", 0, 1, 7, true, {5, -40}},
        {"equal magnitudes: the later one", 0, 1, 5, true, {4, -40}},
        {"a positive signal", 3, 4, 10, true, {6, 30}},
        {"zero counts as positive", 3, 9, 10, true, {9, 0}},
        {"no sample of the negative polarity", 0, 6, 10, false, {}},
        {"an empty search", 0, 4, 4, false, {}},
        {"a search past the samples", 0, 1, 11, false, {}},
        {"a signal past the samples", 10, 1, 5, false, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QPair<quint64, qint64> found{99, 99};
        EXPECT_EQ(Analysis::utils::FindReflectionPeak(samples, row.peak, row.searchStart,
                                                      row.searchEnd, found),
                  row.found);
        // The pair is compared on success alone, so these rows make no promise about what a failed
        // search leaves in it.
        if (row.found) {
            EXPECT_EQ(found, row.expected);
        }
    }
}

// The expected offsets are 10 % and 110 % of the longer span. For the cable that is the round
// trip: 2 * 1000 m / 168 m/us is 11.9 us, or 1250 samples at 105 MHz, giving 125 and 1375. A
// calibration from 100 to 2100 spans 2000 samples and wins with 200 and 2200; one from 100 to 1100
// spans 1000 and loses.
TEST(ReflectionSearch, WindowFollowsTheLongerOfCableAndCalibration)
{
    // Peaks of an amplitude, unless the row's amplitude is 0.
    const auto calibration = [](const quint64 signalStart, const quint64 reflectionEnd,
                                const double amplitude = 500.0) {
        auto entry = std::make_shared<DacTdrCalibrationV1>();
        // The span runs from the start of the signal to the end of the reflection, so these two
        // indices are enough. Their order does not matter: 2100 to 100 counts as 2000 samples,
        // too.
        DacPeakInformationV1 signal = Peak(0, 0, signalStart, 0);
        DacPeakInformationV1 reflection = Peak(0, 0, 0, reflectionEnd);
        signal.setValue(amplitude);
        reflection.setValue(amplitude);
        entry->set(QStringLiteral("DacPeakDataSignal"), QVariant::fromValue(signal));
        entry->set(QStringLiteral("DacPeakDataReflection"), QVariant::fromValue(reflection));
        return std::shared_ptr<const DacTdrCalibrationV1>(entry);
    };
    const struct
    {
        const char *name;
        double sampleRate;
        double length;
        double velocity;
        // A null pointer means no calibration. An entry without peaks is a separate row, because
        // it passes a null check and must still yield no span.
        std::shared_ptr<const DacTdrCalibrationV1> calibration;
        QPair<quint64, quint64> expected;
    } cases[] = {
        {"1000 m at 168 m/us and 105 MHz", 105e6, 1000.0, 168.0, nullptr, {125, 1375}},
        {"no velocity: 168 m/us", 105e6, 1000.0, 0.0, nullptr, {125, 1375}},
        {"no sample rate: 105 MHz", 0.0, 1000.0, 168.0, nullptr, {125, 1375}},
        {"no cable", 105e6, 0.0, 168.0, nullptr, {0, 0}},
        {"a negative length gives no window", 105e6, -1000.0, 168.0, nullptr, {0, 0}},
        {"a longer calibration span", 105e6, 1000.0, 168.0, calibration(100, 2100), {200, 2200}},
        {"a shorter calibration span", 105e6, 1000.0, 168.0, calibration(100, 1100), {125, 1375}},
        {"a calibration whose reflection ends before the signal starts",
         105e6,
         0.0,
         168.0,
         calibration(2100, 100),
         {200, 2200}},
        {"peaks without amplitude give no span",
         105e6,
         1000.0,
         168.0,
         calibration(100, 2100, 0.0),
         {125, 1375}},
        {"an empty calibration",
         105e6,
         0.0,
         168.0,
         std::make_shared<const DacTdrCalibrationV1>(),
         {0, 0}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Analysis::utils::ReflectionSearchOffsets(row.sampleRate, row.length, row.velocity,
                                                           row.calibration),
                  row.expected);
    }
}

// The chosen centre goes to the middle of the padded signal, so the longer side decides the size.
// With 1000 samples and the centre at 50, 950 lie behind it; half of 1024 is too short for them,
// half of 2048 is enough. With the centre at 500, 1024 will do.
TEST(ReflectionSearch, SpectrumIsFrequenciesThenLevelsOfAPowerOfTwoAroundTheCentre)
{
    const struct
    {
        const char *name;
        int length;
        qint64 centre;
        int size;
    } cases[] = {
        // 1024 holds 1000 samples, but not 950 of them behind a centre at 50.
        {"centre near the start", 1000, 50, 2 * (2048 - 1)},
        {"centre in the middle", 1000, 500, 2 * (1024 - 1)},
        {"a power of two of samples", 1024, 0, 2 * (2048 - 1)},
        {"no samples", 0, 0, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // A row without samples gets no pulse either, as PulseSamples would write outside an empty
        // vector.
        const QVector<double> spectrum = Analysis::utils::CenteredReflectionSpectrum(
            PulseSamples(row.length,
                         row.length > 0 ? QVector<Pulse>{{row.length / 2, 900}} : QVector<Pulse>{}),
            row.centre, 1000.0);
        // Stops the test on a wrong size, since the two lookups below index into the result.
        ASSERT_EQ(spectrum.size(), row.size);
        if (row.size > 0) {
            // Bins 1 .. N - 1 of a transform of twice the padded length.
            const int bins = row.size / 2;
            // bins + 1 is the padded length N, and bin k stands at k * rate / 2N. For N = 2048 and
            // a rate of 1000 the first frequency is about 0.244 and the last about 499.76: neither
            // zero nor half the rate is part of the result.
            EXPECT_DOUBLE_EQ(spectrum.at(0), 1000.0 / (2.0 * (bins + 1)));
            EXPECT_DOUBLE_EQ(spectrum.at(bins - 1), bins * 1000.0 / (2.0 * (bins + 1)));
        }
    }

    // Wherever the pulse lies in the window, centring it gives the same padded signal.
    const QVector<double> early =
        Analysis::utils::CenteredReflectionSpectrum(PulseSamples(100, {{40, -700}}), 40, 1000.0);
    const QVector<double> late =
        Analysis::utils::CenteredReflectionSpectrum(PulseSamples(100, {{60, -700}}), 60, 1000.0);
    // Exact equality of doubles is justified here because both calls transform an identical padded
    // signal, value for value.
    EXPECT_EQ(early, late);
    // Same sample count and centre as the first call, so the size is the same and the difference
    // can only come from where the pulse lies relative to the centre.
    const QVector<double> offCentre =
        Analysis::utils::CenteredReflectionSpectrum(PulseSamples(100, {{60, -700}}), 40, 1000.0);
    EXPECT_NE(early, offCentre);
}

// One row of the search table: the input, the settings on top of the common ones, and the expected
// result.
struct SearchCase
{
    const char *name;
    ReflectionSamples samples;
    QVector<Range> ranges;
    // Called for each row without a check, so it must not be null.
    std::function<void(ReflectionSearchSettings &)> configure;
    // In the order of the output: range by range, and within a range from the largest pulse down.
    QVector<quint64> signalPeaks;
    // May be null when the signal peaks say enough. It runs after the peaks have matched, so a
    // check may call first() as long as its row expects a candidate.
    std::function<void(const ReflectionCandidates &)> check;
};

// Twelve incident pulses of growing size from position `first` on, 400 samples apart, each with
// a reflection of half its size 150 samples later (beyond the reach of its onset search).
QVector<Pulse> TwelvePairs(const int first)
{
    QVector<Pulse> pulses;
    // With first = 100 the pulses run from 100 to 4500 and the last reflection lies at 4650, all
    // inside the range 0 to 4800. The five largest are k = 11 down to 7, hence 4500 to 2900. The
    // largest reflection, -1050, is well below the fifth pulse's -1700, so no reflection can take
    // a place among the five.
    for (int k = 0; k < 12; ++k) {
        const qint32 level = -(1000 + 100 * k);
        pulses << Pulse{first + 400 * k, level} << Pulse{first + 400 * k + 150, level / 2};
    }
    return pulses;
}

// A window of 1000 samples with the pulse 50 samples into it. For a pulse at 150 that is 100 to
// 1100, which needs more than 1100 samples to be searched at all.
const auto NearWindow = [](ReflectionSearchSettings &settings) {
    settings.before = 50;
    settings.after = 950;
};

// A pulse 120 samples after a larger one lies in its window but before its search, which starts
// 150 samples after it; the smaller pulse's search reaches 120 samples further.
const auto InnerPulseWindow = [](ReflectionSearchSettings &settings) {
    // In the first row using this, the pulse at 1000 is searched from 1150 to 1600 and finds 1300;
    // it becomes a candidate, and 1120 inside its window is passed over. Without the pulse at 1300
    // that search finds nothing, so 1120 gets its turn.
    settings.after = 600;
    settings.deadTime = 150;
};

TEST(ReflectionSearch, CandidatesOfTheTable)
{
    // Two rows pin the end of the window for a pulse at 300 in 1200 samples: 899 samples after it
    // is 1199, the last index, and is searched; 900 gives 1200 and yields no candidate. The window
    // is not shortened to fit, unlike the one of the concentration test.
    const SearchCase cases[] = {
        {"twelve qualifying pulses per range: the five largest of each",
         PulseSamples(10000, TwelvePairs(100) + TwelvePairs(4900)),
         {{0, 4800, 0}, {4800, 9600, 0}},
         [](ReflectionSearchSettings &settings) {
             // 200 samples reach the reflection 150 after each pulse but not the next pulse 400
             // after it, so the pairs do not interfere.
             settings.before = 20;
             settings.after = 200;
         },
         {4500, 4100, 3700, 3300, 2900, 9300, 8900, 8500, 8100, 7700},
         [](const ReflectionCandidates &candidates) {
             // The largest pulse comes first, at 4500, with its reflection 150 samples later.
             EXPECT_EQ(candidates.first().reflectionPeak.peak(), 4650u);
             EXPECT_EQ(candidates.first().classification, 2) << "damping computed";
             EXPECT_EQ(candidates.first().distanceCheck, 0) << "no calibration";
             EXPECT_TRUE(candidates.first().leadingFlag);
         }},
        {"a pulse in the window of a candidate is skipped",
         PulseSamples(3000, {{1000, -1000}, {1300, -300}, {1120, -400}, {1690, -200}}),
         {{0, 2000, 0}},
         InnerPulseWindow,
         {1000},
         nullptr},
        {"a pulse in the window of a pulse without reflection is searched",
         PulseSamples(3000, {{1000, -1000}, {1120, -400}, {1690, -200}}),
         {{0, 2000, 0}},
         InnerPulseWindow,
         {1120},
         [](const ReflectionCandidates &candidates) {
             // Searched from 1120 + 150 = 1270 to 1120 + 600 = 1720, which takes in 1690; the
             // search of the larger pulse ended at 1600.
             EXPECT_EQ(candidates.first().reflectionPeak.peak(), 1690u);
         }},
        {"without dead time the search starts 5 % of the window after the pulse",
         PulseSamples(1200, {{150, -1000}, {600, -1000}}),
         {{0, 1000, 0}},
         NearWindow,
         {150},
         [](const ReflectionCandidates &candidates) {
             const auto &candidate = candidates.first();
             // The window is 1000 samples long, so the search starts 50 after the pulse at 150. It
             // ends with the window.
             EXPECT_EQ(candidate.searchRange, (Range{200, 1100, 0}));
             EXPECT_EQ(candidate.window, (Range{100, 1100, 0}));
             EXPECT_EQ(candidate.reflectionPeak.peak(), 600u);
             EXPECT_EQ(candidate.windowSamples.get(QStringLiteral("Count")).toULongLong(), 1000u);
             // The size shows which pulse is centred: the signal lies 50 samples into the window
             // and needs 2048, as in the spectrum test, while the reflection at 500 would have
             // fitted into 1024.
             EXPECT_EQ(candidate.windowSpectrum.size(), 2 * (2048 - 1));
             EXPECT_TRUE(candidate.calibrationSpectrum.isEmpty());
         }},
        {"a dead time starts the search that far after the window start",
         PulseSamples(1200, {{150, -1000}, {600, -1000}}),
         {{0, 1000, 0}},
         [](ReflectionSearchSettings &settings) {
             // The shared window must be set first and the dead time added to it. Counted from the
             // window start at 100, 30 samples give 130, so the search covers the pulse at 150
             // itself. The reflection has the same level, and FindReflectionPeak gives a tie to
             // the later sample.
             NearWindow(settings);
             settings.deadTime = 30;
         },
         {150},
         [](const ReflectionCandidates &candidates) {
             EXPECT_EQ(candidates.first().searchRange, (Range{130, 1100, 0}));
         }},
        {"a window ending before the last sample",
         PulseSamples(1200, {{300, -1000}, {700, -500}}),
         {{0, 1000, 0}},
         [](ReflectionSearchSettings &settings) { settings.after = 899; },
         {300},
         nullptr},
        {"a window reaching the last sample gives nothing",
         PulseSamples(1200, {{300, -1000}, {700, -500}}),
         {{0, 1000, 0}},
         [](ReflectionSearchSettings &settings) { settings.after = 900; },
         {},
         nullptr},
        {"a reflection whose pulse starts with the signal's is dropped",
         PulseSamples(1200, {{150, -1000}, {210, -500}}),
         {{0, 1000, 0}},
         NearWindow,
         {},
         nullptr},
        {"a growing reflection without calibration is dropped",
         PulseSamples(1200, {{150, -500}, {600, -1000}}),
         {{0, 1000, 0}},
         NearWindow,
         {},
         nullptr},
        {"distance 5 % off the calibration, malformed samples: coarse tolerance matches",
         PulseSamples(1500, {{150, -1000}, {1200, -500}}),
         {{0, 1000, 0}},
         [](ReflectionSearchSettings &settings) {
             settings.before = 50;
             settings.after = 1200;
             // Selects the coarse distance tolerance. The peaks are 1050 samples apart against
             // 1000 in the calibration; the next row has the same distance without this flag and
             // gets a distanceCheck of 2 instead of 1.
             settings.malformedSamples = true;
             settings.calibration = DecayingCalibration(2, 2);
         },
         {150},
         [](const ReflectionCandidates &candidates) {
             const auto &candidate = candidates.first();
             EXPECT_TRUE(candidate.hasCalibration);
             EXPECT_TRUE(candidate.hasMalformedSamples);
             EXPECT_EQ(candidate.distanceCheck, 1);
             EXPECT_EQ(candidate.classification, 1) << "equal width ratios";
             EXPECT_DOUBLE_EQ(candidate.calibrationDampingCurve.dampingFactorAlpha(), 0.001);
             EXPECT_EQ(candidate.calibrationSamples.get(QStringLiteral("Count")).toULongLong(),
                       1500u);
             EXPECT_FALSE(candidate.calibrationSpectrum.isEmpty());
         }},
        {"distance 5 % off the calibration, clean samples: fine tolerance does not",
         PulseSamples(1500, {{150, -1000}, {1200, -500}}),
         {{0, 1000, 0}},
         [](ReflectionSearchSettings &settings) {
             settings.before = 50;
             settings.after = 1200;
             settings.calibration = DecayingCalibration(2, 2);
         },
         {150},
         [](const ReflectionCandidates &candidates) {
             // A distance that does not match is recorded but does not drop the candidate.
             EXPECT_EQ(candidates.first().distanceCheck, 2);
             EXPECT_EQ(candidates.first().classification, 2) << "shape not compared";
         }},
        {"a calibration peak of width 0 is measured on the calibration's samples",
         PulseSamples(1500, {{150, -1000}, {1200, -500}}),
         {{0, 1000, 0}},
         [](ReflectionSearchSettings &settings) {
             settings.before = 50;
             settings.after = 1200;
             settings.malformedSamples = true;
             // Signal width 0 asks for a measurement; reflection width 3 is kept as stored,
             // although the samples there show a single-sample pulse.
             settings.calibration = DecayingCalibration(0, 3);
         },
         {150},
         [](const ReflectionCandidates &candidates) {
             const auto &candidate = candidates.first();
             EXPECT_EQ(candidate.calibrationSignalPeak.width(), 8u);
             EXPECT_EQ(candidate.calibrationReflectionPeak.width(), 3u);
             // 1 against 0.75 * 3 / 8.
             EXPECT_EQ(candidate.classification, 1);
         }},
        {"no samples", ReflectionSamples(), {{0, 1000, 0}}, NearWindow, {}, nullptr},
        {"a range past the samples",
         PulseSamples(1200, {{150, -1000}, {600, -500}}),
         {{0, 5000, 0}},
         NearWindow,
         {},
         nullptr},
    };
    for (const SearchCase &row : cases) {
        SCOPED_TRACE(row.name);
        ReflectionSearchSettings settings;
        // Set before the row's own settings so that a row can override it. The limit applies to
        // each range: the first row expects ten candidates from two ranges.
        settings.maxCandidates = 5;
        row.configure(settings);
        ReflectionCandidates candidates;
        // The candidates start empty for each row, as the search appends to what it is given.
        Analysis::utils::SearchReflections(row.samples, settings, row.ranges, candidates);
        EXPECT_EQ(SignalPeaks(candidates), row.signalPeaks);
        if (row.check && SignalPeaks(candidates) == row.signalPeaks)
            row.check(candidates);
    }
}

// Two default candidates stand for the result of an earlier search. With a limit of 1, counting
// them would leave no room for a new one; the expected total of 3 also shows that they are kept.
TEST(ReflectionSearch, CandidatesAreAppendedToEarlierOnes)
{
    ReflectionSearchSettings settings;
    NearWindow(settings);
    settings.maxCandidates = 1;
    ReflectionCandidates candidates(2);
    Analysis::utils::SearchReflections(PulseSamples(1200, {{150, -1000}, {600, -500}}), settings,
                                       {{0, 1000, 0}}, candidates);
    ASSERT_EQ(candidates.size(), 3) << "the limit counts from what the output held";
    EXPECT_EQ(candidates.last().signalPeak.peak(), 150u);
}

// The PD channel of the fake test set's shot, searched as the analysis searches a stored one: each
// pulse in the searched half-waves is found with its reflection from the far end, and its
// location lies within a sample's way (v / 2 fs) of where the fake put the discharge.
TEST(ReflectionSearch, TheFakeTestSetsDischargesAreLocatedWhereTheFakePutThem)
{
    constexpr double cableLength = 8500.0;
    constexpr double velocity = 170.0;
    constexpr double sampleRate = 1e6;
    // The direct pulse and the one from the far end are 2 * (8500 - location) / 170 us apart. At 1
    // MHz that is about 88, 65 and 29 samples for the three locations, all within the 110 samples
    // searched after a pulse.
    for (const double location : {1000.0, 3000.0, 6000.0}) {
        SCOPED_TRACE(location);
        Testing::FakeTestSet fake;
        fake.setProgramShot(355.5);
        fake.setCable(cableLength, velocity);
        fake.setPdLocation(location);
        const QVector<qint16> channel = fake.measurementPdChannel();
        ReflectionSamples samples(channel.size());
        for (int index = 0; index < channel.size(); ++index)
            samples[index].value = channel.at(index);
        // The threshold of the analysis: twice the mean level of the period's peaks, the lowest
        // 5 % and the highest 5 % left out.
        const Range period{0, 2813, 0};
        CommonDRELM::DAC::utils::PeakList peaks;
        ASSERT_TRUE(CommonDRELM::DAC::utils::PeakDetection(samples, 0.0, 256, period, peaks));
        QVector<qint64> levels;
        for (const auto &peak : peaks)
            levels << peak.second;
        std::sort(levels.begin(), levels.end());
        // For 40 levels this keeps 36, from index 2 to 37. Below 20 levels the lower cut rounds to
        // 0 and only the top is trimmed. A single level gives 0 kept, which the loop condition
        // catches before anything is divided by it; the threshold is then 0.
        const int kept = int(0.9 * levels.size());
        double level = 0.0;
        for (int index = int(0.05 * levels.size());
             kept > 0 && index < int(0.05 * levels.size()) + kept; ++index)
            level += std::abs(double(levels.at(index))) / kept;

        ReflectionSearchSettings settings;
        settings.sampleRate = sampleRate;
        settings.threshold = 2.0 * level;
        settings.searchTime = 3.0;
        settings.malformedSamples = true;
        // The round trip of the cable, 2 * 8500 / 170, is 100 us or 100 samples; 10 before and 110
        // after are the same 10 % and 110 % that ReflectionSearchOffsets gives.
        settings.before = 10;
        settings.after = 110;
        // Well above the two candidates expected, so a surplus find would show up in the count
        // instead of being cut off by the limit.
        settings.maxCandidates = 10;
        // Its peaks are 1000 samples apart, far from the spacing in this shot, so the location has
        // to come from the measured pulses.
        settings.calibration = DecayingCalibration(2, 2);
        ReflectionCandidates candidates;
        // The phase bands 0-90 and 180-270 degrees of the period.
        Analysis::utils::SearchReflections(samples, settings, {{0, 703, 0}, {1406, 2109, 0}},
                                           candidates);
        ASSERT_EQ(candidates.size(), 2);
        for (const auto &candidate : candidates) {
            const double located = Analysis::utils::CalculateReflectionDistance(
                candidate, sampleRate, velocity, cableLength, true, false, false);
            // The factor 1e6 turns m/us into m/s. One sample more or less between the pulses moves
            // the location by 170e6 / 2e6 = 85 m, which is the tolerance.
            EXPECT_LE(std::abs(located - location), velocity * 1e6 / (2.0 * sampleRate))
                << "pulse at " << candidate.signalPeak.peak() << " located at " << located;
        }
    }
}

} // namespace
