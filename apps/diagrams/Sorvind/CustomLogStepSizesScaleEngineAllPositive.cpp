/*
 * Divides an axis of non-negative values into ticks at whole powers of ten. Bounds are first cut
 * off at 0, then a span of at most one decade goes to a linear engine, and a longer one gets
 * majors some whole number of decades apart, which finishDivision completes.
 */
#include "CustomLogStepSizesScaleEngineAllPositive.h"

#include <qwt_scale_div.h>

#include <algorithm>

CustomLogStepSizesScaleEngineAllPositive::CustomLogStepSizesScaleEngineAllPositive() = default;

CustomLogStepSizesScaleEngineAllPositive::~CustomLogStepSizesScaleEngineAllPositive() = default;

QwtScaleDiv CustomLogStepSizesScaleEngineAllPositive::divideScale(double x1, double x2,
                                                                  int maxMajorSteps,
                                                                  int maxMinorSteps,
                                                                  double stepSize) const
{
    // The sign bit also catches -0.0. Two negative bounds both become 0, which leaves no width and
    // ends in an empty division below.
    if (std::signbit(x1))
        x1 = 0.0;
    if (std::signbit(x2))
        x2 = 0.0;
    const QwtInterval interval = QwtInterval(x1, x2).normalized();
    if (interval.width() <= 0.0)
        return QwtScaleDiv();
    const LogScaleMath::LogScale scale = logScale();
    // Since 0 lies at -12, the interval 0 to 100 spans 2 + 12 = 14 decades.
    const double decades = scale.log(interval.maxValue()) - scale.log(interval.minValue());
    if (decades <= 1.0) {
        QwtLinearScaleEngine linear(10);
        LogScaleMath::CopyLinearScaleSettings(*this, linear);
        return linear.divideScale(x1, x2, maxMajorSteps, maxMinorSteps, 0.0);
    }
    stepSize = std::abs(stepSize);
    if (stepSize == 0.0)
        stepSize = std::max(1.0, divideInterval(decades, std::max(maxMajorSteps, 1)));
    const QwtInterval bounds = scale.align(interval);
    const double lowest = std::floor(scale.log(bounds.minValue()));
    const double highest = std::ceil(scale.log(bounds.maxValue()));
    const int count =
        qRound((scale.log(bounds.maxValue()) - scale.log(bounds.minValue())) / stepSize);
    // Bounds 1 and 10^6 with step 2 give a count of 3; as 4 is less than 6 decades, the step
    // becomes ceil(6 / 4) = 2.
    const double decadeStep =
        count + 1 >= highest - lowest ? 1.0 : std::ceil((highest - lowest) / (count + 1));
    // Starts one decade below the lowest bound and may run to one above the highest: the example
    // yields the exponents -1, 1, 3, 5 and 7.
    QList<double> majors;
    for (double exponent = lowest - 1.0; exponent <= highest + 1.0; exponent += decadeStep)
        majors << scale.power(exponent);
    return finishDivision(
        majors, interval, stepSize, maxMinorSteps,
        [](int, double tick) { return QList<double>{tick}; }, x1 > x2);
}
