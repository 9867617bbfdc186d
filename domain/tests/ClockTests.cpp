// The clock of sample ticks and the date-time clock.
#include <CommonDRELM/Clock.h>
#include <CommonDRELM/DateTimeClock.h>

#include <QDateTime>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::Clock;
using CommonDRELM::DateTimeClock;

TEST(SampleClock, FirstNonZeroCountStartsTheClockAndEarlierCountsAreIgnored)
{
    Clock clock(1000.0);
    EXPECT_EQ(clock.updateClock(0), 0.0);
    EXPECT_FALSE(clock.isStarted());
    // The first non-zero count becomes the zero point: with 1000 ticks a second, 7000 gives (7000
    // - 5000) / 1000 = 2.0 s. The lower count 6000 then changes neither time nor ticks.
    EXPECT_EQ(clock.updateClock(5000), 0.0);
    EXPECT_TRUE(clock.isStarted());
    EXPECT_EQ(clock.updateClock(7000), 2.0);
    EXPECT_EQ(clock.updateClock(6000), 2.0);
    EXPECT_EQ(clock.getClockTicks(), 7000u);
    EXPECT_EQ(clock.addTicks(500), 2.5);
    // Times of counts around the current one, earlier ones included.
    EXPECT_EQ(clock.convertTicksToTime(8500), 3.5);
    EXPECT_EQ(clock.convertTicksToTime(6500), 1.5);
    // The sign tells the direction: 6500 lies at 1.5 s and the clock at 2.5 s, hence -1.0.
    EXPECT_EQ(clock.getDifferenceToClockTime(6500), -1.0);

    clock.resetClock();
    EXPECT_FALSE(clock.isStarted());
    EXPECT_EQ(clock.getTime(), 0.0);
    EXPECT_EQ(clock.getClockTicks(), 0u);
}

TEST(SampleClock, AddedTicksCountFromZeroAndANewRateRescalesTheTime)
{
    Clock clock(1000.0);
    // Unlike a first updateClock(), addTicks() on an idle clock counts from zero, so these 1000
    // ticks already make 1.0 s.
    EXPECT_EQ(clock.addTicks(1000), 1.0);
    EXPECT_TRUE(clock.isStarted());
    // EXPECT_EQ compares exactly, and 1000 ticks at this rate would be about 1 - 1e-13 s, so the
    // clock has to take so small a change as none.
    clock.setSampleRate(1000.0 * (1.0 + 1e-13));
    EXPECT_EQ(clock.getTime(), 1.0);
    EXPECT_EQ(clock.convertTicksToSeconds(1000), 1.0);
    clock.setSampleRate(500.0);
    EXPECT_EQ(clock.getTime(), 2.0);
    // Fractions of a tick are cut off: 1.999 s * 500 = 999.5 becomes 999.
    EXPECT_EQ(clock.convertSecondsToTicks(1.999), 999u);
    const Clock copy = clock;
    EXPECT_EQ(copy.getTime(), 2.0);
    EXPECT_EQ(copy.getClockTicks(), 1000u);

    Clock idle(1000.0);
    EXPECT_EQ(idle.addTicks(0), 0.0);
    EXPECT_FALSE(idle.isStarted());
}

TEST(SampleClock, PhaseShiftBecomesTicksOfOnePeriod)
{
    const Clock clock(10000.0);
    // One period is 10000 / 50 = 200 ticks. The phase is first brought into 0 to 360 degrees: -90
    // becomes 270 and gives 150, and 1e12 leaves 280, which gives 155.6, cut to 155. A frequency
    // of zero or below gives 0.
    const struct
    {
        double phase;
        double frequency;
        quint64 ticks;
    } rows[] = {{90.0, 50.0, 50}, {450.0, 50.0, 50},  {360.0, 50.0, 0},   {720.0, 50.0, 0},
                {90.0, 0.0, 0},   {180.0, 50.0, 100}, {-90.0, 50.0, 150}, {90.0, -50.0, 0},
                {0.004, 50.0, 0}, {1e12, 50.0, 155}};
    for (const auto &row : rows)
        EXPECT_EQ(clock.convertPhaseShiftToClockTicks(row.phase, row.frequency), row.ticks)
            << row.phase << " deg at " << row.frequency << " Hz";
}

TEST(SampleClock, MillisecondsAndSamplesConvertAtTheGivenRate)
{
    EXPECT_EQ(Clock::ConvertMsToSamples(2.5, 4000.0), 10u);
    EXPECT_EQ(Clock::ConvertSamplesToMs(10, 4000.0), 2.5);
    EXPECT_EQ(Clock::ConvertMsToSamples(1.0, 105e6), 105000u);
    // The first conversions are repeated after one at another rate, which must leave no trace in
    // them.
    EXPECT_EQ(Clock::ConvertMsToSamples(2.5, 4000.0), 10u);
    EXPECT_EQ(Clock::ConvertSamplesToMs(10, 4000.0), 2.5);
}

TEST(DateTimeClockSource, SystemClockGivesUtcNowAndOtherSourcesNoTime)
{
    DateTimeClock clock;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime now = clock.getCurrentDateTime();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_GE(now, before);
    EXPECT_EQ(QDateTime::fromString(clock.getCurrentDateTimeString(), Qt::ISODate).timeSpec(),
              Qt::UTC);
    EXPECT_LE(qint64(CommonDRELM::GetCurrentDateTimeMSecs()) - now.toMSecsSinceEpoch(), 60000);

    // Source 1 is accepted and isValid() holds, yet no time comes from it, so isValid() does not
    // promise a usable date.
    EXPECT_TRUE(clock.setDateTimeSourceParameter(DateTimeClock::DateTimeSource(1), 5));
    EXPECT_EQ(clock.source(), 1);
    EXPECT_TRUE(clock.isValid());
    EXPECT_FALSE(clock.getCurrentDateTime().isValid());
    EXPECT_TRUE(clock.getCurrentDateTimeString().isEmpty());
    const DateTimeClock copy = clock;
    EXPECT_EQ(copy.source(), 1);
}

} // namespace
} // namespace TrastorTests
