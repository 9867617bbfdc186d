// PD and test-voltage calibrations as state machines driven by data blocks and their timer.
#include <CommonDRELM/Data/Calibration.h>

#include <Testing/LogCapture.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::Data::Calibration;
using CommonDRELM::Data::PdCalibration;
using CommonDRELM::Data::TvCalibration;

// The last state and result a calibration reported through its signals.
struct CalibrationSignals
{
    // The spies record from construction on, so this has to be built before the calibration is
    // started. Signals emitted earlier are missing from both lists.
    explicit CalibrationSignals(Calibration &calibration)
        : states(&calibration, &Calibration::calibrationProcessStateChanged)
        , results(&calibration, &Calibration::calibrationFinished)
    {}
    CommonDRELM::CalibrationProcess lastState() const
    {
        // Before the first state signal the list is empty and last() may not be called on it, so
        // the value 0 stands in.
        return states.isEmpty() ? CommonDRELM::CalibrationProcess(0)
                                : states.last().at(0).value<CommonDRELM::CalibrationProcess>();
    }
    CommonDRELM::CalibrationStatus lastStatus() const
    {
        // There is no fallback here: at least one result must have been reported. The tests start
        // a calibration first, and the start itself reports CalibrationRunning.
        return results.last().at(0).value<CommonDRELM::CalibrationStatus>();
    }
    double lastFactor() const { return results.last().at(1).toDouble(); }

    QSignalSpy states;
    QSignalSpy results;
};

TEST(CalibrationProcess, PdFactorIsTargetOverMeanWhenEveryValueIsWithinTenPercent)
{
    // The factor is target over mean: 100, 105 and 95 have mean 100, so target 50 gives 0.5. Ten
    // percent of that mean allows 90 to 110, both bounds included. For 100 and 130 the mean is 115
    // and the band 103.5 to 126.5, which neither value meets.
    const struct
    {
        const char *name;
        QVector<double> values;
        CommonDRELM::CalibrationProcess state;
        CommonDRELM::CalibrationStatus status;
        double factor;
    } cases[] = {
        {"within", {100, 105, 95}, CommonDRELM::CalibrationFinished, CommonDRELM::Calibrated, 0.5},
        {"bounds included",
         {90, 110},
         CommonDRELM::CalibrationFinished,
         CommonDRELM::Calibrated,
         0.5},
        {"one too low", {100, 130}, CommonDRELM::CalibrationFailed, CommonDRELM::NotCalibrated, 0},
        {"negative mean",
         {-100, -100},
         CommonDRELM::CalibrationFailed,
         CommonDRELM::NotCalibrated,
         0},
        {"zero mean", {0, 0}, CommonDRELM::CalibrationFailed, CommonDRELM::NotCalibrated, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The first argument is the amount of data to collect, the second the time allowed for it.
        // An amount of 1 lets a single block decide the outcome.
        PdCalibration calibration(1, 10000);
        CalibrationSignals reported(calibration);
        ASSERT_TRUE(calibration.startCalibrationProcess(50));
        EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationStarting);
        // Starting changes the state without a state signal; listeners learn of it through the
        // result signal, which carries CalibrationRunning.
        EXPECT_EQ(reported.states.count(), 0);
        EXPECT_EQ(reported.lastStatus(), CommonDRELM::CalibrationRunning);
        // True means that the block was accepted, not that the calibration succeeded: the failing
        // rows get true as well.
        EXPECT_TRUE(calibration.processCalibrationData(1, row.values));
        EXPECT_EQ(calibration.getCalibrationProcess(), row.state);
        EXPECT_EQ(reported.lastState(), row.state);
        EXPECT_EQ(reported.lastStatus(), row.status);
        EXPECT_DOUBLE_EQ(reported.lastFactor(), row.factor);
        EXPECT_DOUBLE_EQ(calibration.getCurrentCalibrationFactor(), row.factor);
    }
}

TEST(CalibrationProcess, PdBlocksCollectUntilTheRequiredAmount)
{
    PdCalibration calibration(2000, 10000);
    CalibrationSignals reported(calibration);
    // Blocks are refused while no calibration has been started.
    EXPECT_FALSE(calibration.processCalibrationData(500, {100, 100}));
    ASSERT_TRUE(calibration.startCalibrationProcess(25));
    // A block of one value is refused and changes nothing.
    EXPECT_FALSE(calibration.processCalibrationData(500, {100}));
    EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationStarting);
    // Three blocks of 500 make 1500, still below the required 2000, so the state stays at running.
    // The fourth reaches 2000 and triggers the evaluation: 25 over a mean of 100 is 0.25.
    for (int block = 1; block <= 3; ++block) {
        EXPECT_TRUE(calibration.processCalibrationData(500, {100, 100}));
        EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationProcessRunning);
    }
    // The change from starting to running is signalled once; later blocks that leave the state
    // alone emit nothing.
    EXPECT_EQ(reported.states.count(), 1);
    EXPECT_TRUE(calibration.processCalibrationData(500, {100, 100}));
    EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationFinished);
    EXPECT_DOUBLE_EQ(reported.lastFactor(), 0.25);
    EXPECT_FALSE(calibration.processCalibrationData(500, {100, 100}));

    // A reset passes through idle: not calibrated, factor 0, then finished.
    calibration.resetCalibration();
    // After a reset the state reads finished although there is no factor, so the state alone does
    // not tell whether a calibration is available. The status or the factor does.
    EXPECT_EQ(reported.lastStatus(), CommonDRELM::NotCalibrated);
    EXPECT_EQ(reported.lastState(), CommonDRELM::CalibrationFinished);
    EXPECT_EQ(calibration.getCurrentCalibrationFactor(), 0.0);
}

TEST(CalibrationProcess, StartsAreRefusedWithoutPositiveTargetOrWhileRunning)
{
    PdCalibration calibration;
    // 1e-13 is above zero but is refused too, so the check has a tolerance. NaN compares false
    // with everything, so a plain "target <= 0" test would let it through.
    const double targets[] = {0.0, -5.0, 1e-13, std::nan("")};
    for (const double target : targets) {
        // A fresh capture for each target keeps the message of an earlier round from satisfying
        // the check.
        Testing::LogCapture capture;
        EXPECT_FALSE(calibration.startCalibrationProcess(target));
        EXPECT_TRUE(capture.contains("can not start calibration, targetValue="));
    }
    ASSERT_TRUE(calibration.startCalibrationProcess(10));
    Testing::LogCapture capture;
    EXPECT_FALSE(calibration.startCalibrationProcess(10));
    EXPECT_TRUE(capture.contains("internal status=1"));
    // One block moves the state from starting to running without finishing it, which is why the
    // next refusal logs status 2 instead of 1.
    EXPECT_TRUE(calibration.processCalibrationData(1, {10, 10}));
    EXPECT_FALSE(calibration.startCalibrationProcess(10));
    EXPECT_TRUE(capture.contains("internal status=2"));
}

TEST(CalibrationProcess, TestVoltageFactorComesFromThePeakAmplitudeOfTheLatestBlock)
{
    TvCalibration calibration(1, 10000);
    CalibrationSignals reported(calibration);
    // The target is compared with the peak divided by the square root of 2, so the factor is
    // sqrt(2) x 10000 / 14142, about 1.00001.
    ASSERT_TRUE(calibration.startCalibrationProcess(10000));
    EXPECT_FALSE(calibration.processCalibrationData(1, {}));
    // Equal extremes give no factor and leave the calibration running.
    EXPECT_TRUE(calibration.processCalibrationData(1, {5, 5, 5}));
    // The required amount of 1 has been reached here, yet the calibration goes on: it reports
    // NotCalibrated and waits for a block it can evaluate.
    EXPECT_EQ(reported.lastStatus(), CommonDRELM::NotCalibrated);
    EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationProcessRunning);
    EXPECT_TRUE(calibration.processCalibrationData(1, {-14142, 0, 14142}));
    EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationFinished);
    EXPECT_NEAR(reported.lastFactor(), std::sqrt(2.0) * 10000 / 14142, 1e-12);

    // A finished calibration can be started again without a reset. Extremes of -5000 and 14142
    // then end it as failed, where the symmetric block above finished it.
    ASSERT_TRUE(calibration.startCalibrationProcess(10000));
    EXPECT_TRUE(calibration.processCalibrationData(1, {-5000, 14142}));
    EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationFailed);
    EXPECT_EQ(reported.lastFactor(), 0.0);
}

TEST(CalibrationProcess, CalibrationWithoutEnoughDataInTimeEndsTimedOut)
{
    PdCalibration calibration(2000, 50);
    CalibrationSignals reported(calibration);
    ASSERT_TRUE(calibration.startCalibrationProcess(25));
    EXPECT_TRUE(calibration.processCalibrationData(500, {100, 100}));
    // The wait runs the event loop, which the timer needs in order to fire; 5000 ms is just an
    // upper limit. It sees signals emitted during the wait, so the state check covers a time-out
    // reported before it.
    ASSERT_TRUE(reported.states.wait(5000) ||
                reported.lastState() == CommonDRELM::CalibrationFailed);
    EXPECT_EQ(reported.lastState(), CommonDRELM::CalibrationFailed);
    EXPECT_EQ(reported.lastStatus(), CommonDRELM::NotCalibrated);
    EXPECT_EQ(calibration.getCalibrationProcess(), CommonDRELM::CalibrationFailed);
    EXPECT_FALSE(calibration.processCalibrationData(500, {100, 100}));
    // A new start is accepted after a time-out.
    EXPECT_TRUE(calibration.startCalibrationProcess(25));

    // A finished calibration's timer is stopped: it stays finished.
    PdCalibration quick(1, 50);
    CalibrationSignals quickReported(quick);
    ASSERT_TRUE(quick.startCalibrationProcess(25));
    ASSERT_TRUE(quick.processCalibrationData(1, {100, 100}));
    // 200 ms is well past the limit of 50, so a timer left running would emit a state change
    // within this wait.
    EXPECT_FALSE(quickReported.states.wait(200));
    EXPECT_EQ(quick.getCalibrationProcess(), CommonDRELM::CalibrationFinished);
}

} // namespace
} // namespace TrastorTests
