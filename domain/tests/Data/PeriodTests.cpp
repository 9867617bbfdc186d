// PD periods turned into evaluated events: scaling, phases, statistics, gating and display.
#include <CommonDRELM/Data/Period.h>

#include <gtest/gtest.h>

#include <limits>

namespace TrastorTests {
namespace {

using CommonDRELM::Data::Period;
using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;

// Start and end are sample positions: 1000 samples at a rate of 1000 per second last 1000 ms. A
// rate of 0 builds a period that preProcess refuses.
PeriodV2 RecordedPeriod(const QVector<PeakData> &peaks, quint32 sampleRate = 1000)
{
    PeriodV2 period;
    period.set("StartTime", qint64(1000));
    period.set("EndTime", qint64(2000));
    period.set("SampleRate", sampleRate);
    // With the calibration of 0.5 below, this correction multiplies to 1, so scaled signals have
    // the same numbers as the recorded ones.
    period.set("PdHardwareCorrection", 2.0);
    period.set("TvHardwareCorrection", 10.0);
    period.set("PdCalibration", 0.5);
    // A calibration of 0 means not calibrated. Voltages are then scaled by the correction alone
    // instead of becoming 0.
    period.set("TvCalibration", 0.0);
    period.set("Peaks", QVariant::fromValue(peaks));
    return period;
}

// Each peak holds signal, voltage, sample position and flags; 0x10 marks it as gated. The set
// covers both signs, a zero and two gated peaks, and the counts expected below depend on that mix.
const QVector<PeakData> PeriodPeaks{
    {4, 3, 1000, 0x00}, {-6, 1, 1250, 0x10}, {0, -2, 1500, 0x00}, {10, 5, 1750, 0x10}};

TEST(Period, PeaksBecomeScaledEventsWithPhasesAndStatistics)
{
    Period period;
    ASSERT_TRUE(period.preProcess(RecordedPeriod(PeriodPeaks), CommonDRELM::GatingEnabled, false,
                                  30.0, 720.0, false));
    EXPECT_TRUE(period.isValid());
    // The duration is counted in samples; the value in milliseconds also takes the sample rate
    // into account.
    EXPECT_EQ(period.getDuration(), 1000);
    EXPECT_DOUBLE_EQ(period.getDurationInMs(), 1000.0);
    EXPECT_TRUE(period.isPdCalibrated());
    EXPECT_FALSE(period.isTvCalibrated());
    EXPECT_EQ(period.getPDUnit(), "pC");
    const auto &events = period.getEvaluatedEvents();
    ASSERT_EQ(events.size(), 4);
    // Signal x correction 2 x calibration 0.5; voltage x correction 10; span 720 counts as 360.
    EXPECT_DOUBLE_EQ(events.at(0).getSignalValue(), 4);
    EXPECT_DOUBLE_EQ(events.at(0).getPhase(), 30);
    // Sample 1250 lies a quarter into the period: 30 + 0.25 x 360 = 120. Without the limit on the
    // span it would be 210.
    EXPECT_DOUBLE_EQ(events.at(1).getPhase(), 120);
    EXPECT_DOUBLE_EQ(events.at(3).getVoltage(), 50);
    // Zero counts as positive.
    EXPECT_EQ(period.getNumberOfPositiveEvents(), 3u);
    EXPECT_EQ(period.getNumberOfNegativeEvents(), 1u);
    EXPECT_DOUBLE_EQ(period.getAbsoluteSignalValueMaximum(), 10);
    EXPECT_DOUBLE_EQ(period.getAbsoluteSignalValueMinimum(), 0);
    // The largest magnitude among negative signals is given without its sign: -6 yields 6.
    EXPECT_DOUBLE_EQ(period.getAbsoluteNegativeSignalValueMaximum(), 6);
    // The start belongs to the period and the end does not, so a sample on the border of two
    // adjoining periods falls into the later one. The result is -1 before, 0 inside and 1 from the
    // end on.
    EXPECT_EQ(period.isBetween(1000), 0);
    EXPECT_EQ(period.isBetween(2000), 1);
    EXPECT_EQ(period.isBetween(999), -1);

    // Raw values with inverted polarity: raw integers negated, calibration still reported.
    Period raw;
    ASSERT_TRUE(raw.preProcess(RecordedPeriod(PeriodPeaks), CommonDRELM::GatingDeactivated, true,
                               0.0, 360.0, true));
    EXPECT_DOUBLE_EQ(raw.getEvaluatedEvents().at(0).getSignalValue(), -4);
    // Inversion turns 4 and 10 negative and -6 positive, while the zero still counts as positive.
    EXPECT_EQ(raw.getNumberOfNegativeEvents(), 2u);
    EXPECT_TRUE(raw.isPdCalibrated());
    // The comparison concerns the times, not the values: the two periods were evaluated
    // differently.
    EXPECT_TRUE(raw.isTimeIdenticalTo(period));

    // The same peaks through a first-version entry.
    PeriodV1 first;
    first.set("StartTime", qint64(1000));
    first.set("EndTime", qint64(2000));
    first.set("SampleRate", 1000u);
    ASSERT_TRUE(first.setPeakData(PeriodPeaks));
    Period fromFirst;
    ASSERT_TRUE(
        fromFirst.preProcess(first, CommonDRELM::GatingDeactivated, false, 0.0, 360.0, true));
    EXPECT_EQ(fromFirst.getNumberOfElements(), 4);
}

TEST(Period, GatingExcludesOrSeparatesGatedEvents)
{
    Period excluded;
    ASSERT_TRUE(excluded.preProcess(RecordedPeriod(PeriodPeaks),
                                    CommonDRELM::GatingActiveAndEnabled, false, 0, 360, true));
    // The gated peaks -6 and 10 are dropped during preProcess, which leaves 4 and 0. Both count as
    // positive, and the maximum falls from 10 to 4.
    EXPECT_EQ(excluded.getNumberOfPositiveEvents() + excluded.getNumberOfNegativeEvents(), 2u);
    EXPECT_DOUBLE_EQ(excluded.getAbsoluteSignalValueMaximum(), 4);

    // Deactivated or unknown gating ignores the flag and shows all four peaks. Enabled or active
    // gating splits them two and two. With both, the gated peaks are already gone before the
    // display is built, so neither list has them.
    const struct
    {
        CommonDRELM::GatingStatus gating;
        int shown;
        int gated;
    } cases[] = {
        {CommonDRELM::GatingDeactivated, 4, 0},      {CommonDRELM::GatingUnknown, 4, 0},
        {CommonDRELM::GatingEnabled, 2, 2},          {CommonDRELM::GatingActive, 2, 2},
        {CommonDRELM::GatingActiveAndEnabled, 2, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(int(row.gating));
        Period period;
        ASSERT_TRUE(
            period.preProcess(RecordedPeriod(PeriodPeaks), row.gating, false, 0, 360, true));
        Period::DisplayData shown;
        Period::DisplayData gated;
        ASSERT_TRUE(period.postProcess(false, &shown, &gated, row.gating));
        EXPECT_EQ(shown.signalValues.size(), row.shown);
        EXPECT_EQ(gated.signalValues.size(), row.gated);
        // The display takes magnitudes, so the recorded -6 may not appear with its sign.
        for (const double value : shown.signalValues + gated.signalValues)
            EXPECT_GE(value, 0);
    }
    // Only a gated display: with gating active every event goes there.
    Period period;
    ASSERT_TRUE(period.preProcess(RecordedPeriod(PeriodPeaks), CommonDRELM::GatingActive, false, 0,
                                  360, true));
    Period::DisplayData gated;
    ASSERT_TRUE(period.postProcess(true, nullptr, &gated, CommonDRELM::GatingActive));
    EXPECT_EQ(gated.signalValues.size(), 4);
    // With no display to fill, the call fails.
    EXPECT_FALSE(period.postProcess(true, nullptr, nullptr, CommonDRELM::GatingActive));
}

TEST(Period, PeriodsWithoutRateOrLengthAreRefused)
{
    Period period;
    EXPECT_FALSE(period.preProcess(RecordedPeriod(PeriodPeaks, 0), CommonDRELM::GatingEnabled,
                                   false, 0, 360, false));
    EXPECT_FALSE(period.isValid());
    EXPECT_EQ(period.getNumberOfElements(), 0);

    // An end equal to the start gives a length of 0, which leaves no span to place phases in.
    PeriodV2 empty = RecordedPeriod(PeriodPeaks);
    empty.set("EndTime", qint64(1000));
    EXPECT_FALSE(period.preProcess(empty, CommonDRELM::GatingEnabled, false, 0, 360, false));
    EXPECT_FALSE(period.isValid());

    // Peaks but none enabled: the minimum stays at the largest double.
    QVector<PeakData> gatedOnly{{5, 0, 1100, 0x10}};
    // Having no event left is not a failure, and the refusals before do not keep the same object
    // from accepting a new period.
    ASSERT_TRUE(period.preProcess(RecordedPeriod(gatedOnly), CommonDRELM::GatingActiveAndEnabled,
                                  false, 0, 360, false));
    // The minimum search starts from this value, so check that there are events before using the
    // minimum. The maximum starts from 0.
    EXPECT_EQ(period.getAbsoluteSignalValueMinimum(), std::numeric_limits<double>::max());
    EXPECT_EQ(period.getAbsoluteSignalValueMaximum(), 0.0);
}

} // namespace
} // namespace TrastorTests
