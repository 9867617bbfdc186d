/*
 * Picks a major step from a given list and leaves the ticks themselves to Qwt's linear engine. A
 * step passed by the caller goes through unchanged; the list matters only when that step is 0.
 */
#include "CustomStepSizesScaleEngine.h"

#include <Shared/Logging/Log.h>

#include <qwt_interval.h>

#include <cmath>
#include <limits>

CustomStepSizesScaleEngine::CustomStepSizesScaleEngine(const QList<double> &stepSizes)
    : QwtLinearScaleEngine(10), m_stepSizes(stepSizes)
{}

CustomStepSizesScaleEngine::~CustomStepSizesScaleEngine() = default;

QwtScaleDiv CustomStepSizesScaleEngine::divideScale(double x1, double x2, int maxMajorSteps,
                                                    int maxMinorSteps, double stepSize) const
{
    if (m_stepSizes.isEmpty())
        return QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps, maxMinorSteps, stepSize);
    const QwtInterval interval = QwtInterval(x1, x2).normalized();
    // Two finite bounds can lie further apart than a double can hold, which makes the width
    // infinite.
    if (interval.isValid() && interval.width() > std::numeric_limits<double>::max()) {
        MODULE_LOG().warning() << "QwtLinearScaleEngine::divideScale: overflow";
        return QwtScaleDiv();
    }
    if (interval.width() <= 0.0)
        return QwtScaleDiv();
    if (std::abs(stepSize) == 0.0) {
        const double computed = QwtScaleArithmetic::divideInterval(
            interval.width(), maxMajorSteps > 0 ? maxMajorSteps : 1, base());
        // With sizes 1, 5, 15 and 60, a computed step of 5 selects 15, because the comparison is
        // strict, and 100 falls back to 60. The search stops at the first match, hence the
        // ascending order.
        stepSize = m_stepSizes.last();
        for (double candidate : m_stepSizes) {
            if (candidate > computed) {
                stepSize = candidate;
                break;
            }
        }
    }
    return QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps, maxMinorSteps, stepSize);
}
