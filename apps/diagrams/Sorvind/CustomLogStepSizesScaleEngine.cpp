/*
 * Divides an axis whose values may be negative, zero or positive into ticks spaced evenly in
 * signed decades. The distance between the bounds in decades decides the way: short intervals go
 * to a linear engine whose ticks near zero are merged, longer ones get majors computed from the
 * aligned bounds. The longer way ends in finishDivision, which takes the majors together with a
 * function that names the reference values of each.
 */
#include "CustomLogStepSizesScaleEngine.h"

#include <qwt_scale_div.h>

#include <algorithm>

CustomLogStepSizesScaleEngine::CustomLogStepSizesScaleEngine() = default;

CustomLogStepSizesScaleEngine::~CustomLogStepSizesScaleEngine() = default;

QwtScaleDiv CustomLogStepSizesScaleEngine::divideScale(double x1, double x2, int maxMajorSteps,
                                                       int maxMinorSteps, double stepSize) const
{
    const QwtInterval interval = QwtInterval(x1, x2).normalized();
    if (interval.width() <= 0.0)
        return QwtScaleDiv();
    const LogScaleMath::LogScale scale = logScale();
    const double lower = scale.log(interval.minValue());
    const double upper = scale.log(interval.maxValue());
    // Decades between the bounds, by sign: 10 to 1000 gives 3 - 1 = 2, -100 to 1000 gives 2 + 3 =
    // 5, and -1000 to -10 gives 3 - 1 = 2.
    double span = 0.0;
    if (interval.minValue() >= 0.0)
        span = std::abs(upper) - std::abs(lower);
    else if (interval.maxValue() >= 0.0)
        span = std::abs(lower) + std::abs(upper);
    else
        span = std::abs(lower) - std::abs(upper);

    if (span <= 1.0) {
        QwtLinearScaleEngine linear(10);
        LogScaleMath::CopyLinearScaleSettings(*this, linear);
        QwtScaleDiv division = linear.divideScale(x1, x2, maxMajorSteps, maxMinorSteps, 0.0);
        QList<double> majors;
        bool collapsed = false;
        // Magnitudes up to 1 share the zero position, so their majors merge into a single 0: 0,
        // 0.5, 1, 1.5 and 2 become 0, 1.5 and 2.
        for (double tick : division.ticks(QwtScaleDiv::MajorTick)) {
            if (std::abs(tick) > 1.0)
                majors << tick;
            else
                collapsed = true;
        }
        if (collapsed)
            majors.prepend(0.0);
        QList<double> minors;
        for (double tick : division.ticks(QwtScaleDiv::MinorTick))
            if (std::abs(tick) > 1.0)
                minors << tick;
        division.setTicks(QwtScaleDiv::MajorTick, majors);
        division.setTicks(QwtScaleDiv::MinorTick, minors);
        return division;
    }

    stepSize = std::abs(stepSize);
    // The step counts decades; a computed one is never below a full decade.
    if (stepSize == 0.0)
        stepSize = std::max(1.0, divideInterval(QwtInterval(lower, upper).normalized().width(),
                                                std::max(maxMajorSteps, 1)));
    const QwtInterval bounds = scale.align(interval);
    const double first = scale.log(bounds.minValue());
    const double last = scale.log(bounds.maxValue());
    // Bounds 1 and 10^4 with step 1 give 4 + 1 = 5 majors. The cap keeps a tiny step from filling
    // the list without limit.
    const int count =
        std::min(qRound(QwtInterval(first, last).normalized().width() / stepSize) + 1, 10000);
    QList<double> majors{bounds.minValue()};
    // Only inner ticks are computed; both ends stay exactly as aligned. The division by count - 1
    // is reached only with a count of 3 or more, so it cannot be by zero.
    for (int index = 1; index < count - 1; ++index)
        majors << scale.power(first + index * (last - first) / (count - 1));
    majors << bounds.maxValue();
    // A major tick at 0 stands for both sides: the first one met after the front counts for -1
    // and for 1.
    bool zeroSplit = false;
    const auto references = [&zeroSplit](int position, double tick) -> QList<double> {
        if (std::abs(tick) > LogScaleMath::cvTiny)
            return {tick};
        // With 0 at the front, as in 0, 10, 100, there is no negative side to serve. In -10, 0, 10
        // the zero yields -1 and 1.
        if (position == 0 || zeroSplit)
            return {1.0};
        zeroSplit = true;
        return {-1.0, 1.0};
    };
    return finishDivision(majors, interval, stepSize, maxMinorSteps, references, x1 > x2);
}
