#pragma once

#include "LogScaleMath_p.h"

// A logarithmic scale engine for positive values: negative bounds count as 0, and 0 lies at
// 10^-12. Spans of at most one decade divide linearly.
class CustomLogStepSizesScaleEngineAllPositive : public LogScaleMath::LogScaleEngine<false>
{
public:
    // Logarithm (-12 for 0 and negative values) and power.
    using LogTransform = LogScaleMath::LogScaleTransform<false>;

    CustomLogStepSizesScaleEngineAllPositive();
    ~CustomLogStepSizesScaleEngineAllPositive() override;

    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};
