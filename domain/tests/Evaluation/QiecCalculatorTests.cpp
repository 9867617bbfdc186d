// The quasi-peak charge of a stream of charges: peak hold and two smoothing stages.
#include <CommonDRELM/Evaluation/Calculation/QiecCalculator.h>

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::Evaluation::Calculation::QiecCalculator;

// Share of the remaining distance that a smoothing stage covers in a step of dt seconds, using the
// default time constant.
double QiecSmoothing(double dt)
{
    return 1.0 - std::exp(-dt / QiecCalculator::DefaultTau2);
}

TEST(QiecCalculator, FirstStepsGiveTheKnownValues)
{
    QiecCalculator calculator;
    EXPECT_EQ(calculator.getValue(), 0.0);
    // The first step gives the square of the smoothing share, as both stages start from 0. The
    // second value is higher although its charge is 0: the held peak still feeds the first stage.
    EXPECT_NEAR(calculator.addValue(1.0, 0.02), 0.0015375, 5e-8);
    EXPECT_NEAR(calculator.addValue(0.0, 0.02), 0.0044235, 5e-8);
}

TEST(QiecCalculator, ConstantChargeFollowsTheTwoStageResponse)
{
    QiecCalculator calculator;
    const double q = 7.5;
    const double a = QiecSmoothing(0.02);
    const double b = 1.0 - a;
    for (int n = 1; n <= 10000; ++n) {
        const double value = calculator.addValue(q, 0.02);
        // Closed form of two equal stages in series. For n = 1 it is q * (1 - b * (1 + a)) = q * a
        // * a, the same as a single step.
        ASSERT_NEAR(value, q * (1.0 - std::pow(b, n) * (1.0 + n * a)), 1e-12) << "step " << n;
    }
}

TEST(QiecCalculator, TransparentStagesShowThePeakDecay)
{
    QiecCalculator calculator;
    // With so small a time constant the share becomes 1, so both stages pass the held peak
    // straight through.
    calculator.updateTau2(1e-9);
    const double q = 3.0;
    EXPECT_NEAR(calculator.addValue(q, 0.02), q, 1e-12);
    for (int n = 1; n <= 50; ++n)
        ASSERT_NEAR(calculator.addValue(0.0, 0.02),
                    q * std::exp(-n * 0.02 / QiecCalculator::DefaultTau1), 1e-12);
}

TEST(QiecCalculator, CoefficientsAreRenewedOnlyBeyondFivePercent)
{
    // The coefficients start out for 0.02. 0.02 / 0.0205 is within five percent and keeps them,
    // 0.02 / 0.022 is not. A step of 0 keeps them too, so it still moves the value.
    const struct
    {
        const char *name;
        double dt;
        double coefficientDt;
    } rows[] = {
        {"ratio 0.9756 keeps", 0.0205, 0.02},
        {"ratio 0.909 renews", 0.022, 0.022},
        {"zero step keeps", 0.0, 0.02},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QiecCalculator calculator;
        const double k2 = QiecSmoothing(row.coefficientDt);
        EXPECT_NEAR(calculator.addValue(2.0, row.dt), 2.0 * k2 * k2, 1e-15);
    }
}

TEST(QiecCalculator, PostedResetStartsTheNextStepFromIt)
{
    QiecCalculator calculator;
    calculator.addValue(1.0, 0.02);
    calculator.setResetPending(5.0);
    EXPECT_EQ(calculator.getValue(), 5.0);
    const double k1 = std::exp(-0.02 / QiecCalculator::DefaultTau1);
    const double k2 = QiecSmoothing(0.02);
    // The reset value fills the peak hold and both stages; then the hold decays to 5.0 * k1 and
    // the stages follow in turn.
    const double stage1 = 5.0 + (5.0 * k1 - 5.0) * k2;
    EXPECT_NEAR(calculator.addValue(0.0, 0.02), 5.0 + (stage1 - 5.0) * k2, 1e-12);
}

} // namespace
} // namespace TrastorTests
