// One period cut from a recorded test-voltage waveform.
#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::Data::VoltageScope;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV2;
using CommonDRELM::Entries::Results::Space2D::VoltageScopeV1;

// Correction and calibration are stored as given, so a zero reaches processVoltageScope as a zero.
// The check on setSampleData is an EXPECT because gtest's ASSERT macros need a function that
// returns void.
std::shared_ptr<VoltageScopeV1> RecordedScope(const QVector<double> &values, double correction,
                                              double calibration)
{
    SampleInformationV2 samples;
    EXPECT_TRUE(samples.setSampleData(values));
    auto scope = std::make_shared<VoltageScopeV1>();
    scope->set("SampleRate", 1e6);
    scope->set("HardwareCorrection", correction);
    scope->set("Calibration", calibration);
    scope->set("Samples", QVariant::fromValue(samples));
    return scope;
}

// Three periods of 1000 samples of a sine of amplitude 1000 around 100.
QVector<double> RecordedSine()
{
    // At the sample rate of 1e6 set above, 1000 samples a period make 1 kHz. Several periods are
    // recorded because the cut needs two rising crossings, one at each end.
    QVector<double> values(3000);
    for (int t = 0; t < values.size(); ++t)
        values[t] = 100 + 1000 * std::sin(2 * M_PI * t / 1000.0);
    return values;
}

TEST(VoltageScope, SineGivesOnePeriodWithoutItsOffset)
{
    VoltageScope scope;
    ASSERT_TRUE(scope.processVoltageScope(RecordedScope(RecordedSine(), 0.0, 0.0)));
    EXPECT_FALSE(scope.isCalibrated());
    EXPECT_NEAR(scope.getOffset(), 100, 1);
    EXPECT_NEAR(scope.getScopeData().size(), 1000, 3);
    // The frequency is compared with the length really cut, not with 1000 samples, so a cut that
    // is a sample off still has to match to 1e-9.
    EXPECT_NEAR(scope.getFrequency(), 1e6 / scope.getScopeData().size(), 1e-9);
    // Hardware correction 0 counts as 1.
    EXPECT_NEAR(scope.getMaximum(), 1000, 2);
    EXPECT_NEAR(scope.getMinimum(), -1000, 2);
    EXPECT_NEAR(scope.getPeakPeakValue(), 2000, 4);
    EXPECT_GE(scope.getZeroCrossingRawDataList().size(), 2);

    VoltageScope corrected;
    ASSERT_TRUE(corrected.processVoltageScope(RecordedScope(RecordedSine(), 2.0, 1.5)));
    EXPECT_TRUE(corrected.isCalibrated());
    // 1000 * 2.0 * 1.5 = 3000, and the tolerance of 2 grows by the same factor to 6. The
    // calibration of 0.0 above left the amplitude at 1000, so a zero there marks the scope as
    // uncalibrated and is not multiplied in.
    EXPECT_NEAR(corrected.getMaximum(), 3000, 6);
    // Offset and frequency stay in raw units.
    EXPECT_NEAR(corrected.getOffset(), 100, 1);
}

TEST(VoltageScope, BurstsWithoutTwoRisingCrossingsAreInvalid)
{
    const struct
    {
        const char *name;
        QVector<double> values;
    } cases[] = {
        {"fewer than 20 samples", QVector<double>(19, -500)},
        {"never below -10", QVector<double>(2000, -5)},
        {"one crossing",
         [] {
             // A single step from -500 to 500 at sample 1000 gives one rising crossing, with no
             // second one to end the period.
             QVector<double> values(2000, -500);
             for (int t = 1000; t < 2000; ++t)
                 values[t] = 500;
             return values;
         }()},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        VoltageScope scope;
        EXPECT_FALSE(scope.processVoltageScope(RecordedScope(row.values, 1.0, 0.0)));
        EXPECT_FALSE(scope.isValid());
        EXPECT_TRUE(scope.getScopeData().isEmpty());
        EXPECT_EQ(scope.getFrequency(), 0.0);
    }
}

TEST(VoltageScope, NullEntryKeepsThePreviousResultAndEmptySamplesEndIt)
{
    VoltageScope scope;
    ASSERT_TRUE(scope.processVoltageScope(RecordedScope(RecordedSine(), 1.0, 0.0)));
    // Both a null entry and an entry without samples return false, but only the second clears the
    // result. A caller therefore has to ask isValid() to learn whether old data is still there.
    EXPECT_FALSE(scope.processVoltageScope(nullptr));
    EXPECT_TRUE(scope.isValid());
    EXPECT_NEAR(scope.getMaximum(), 1000, 2);

    EXPECT_FALSE(scope.processVoltageScope(std::make_shared<VoltageScopeV1>()));
    EXPECT_FALSE(scope.isValid());
    EXPECT_EQ(scope.getMaximum(), 0.0);
    EXPECT_TRUE(scope.getZeroCrossingRawDataList().isEmpty());
}

} // namespace
} // namespace TrastorTests
