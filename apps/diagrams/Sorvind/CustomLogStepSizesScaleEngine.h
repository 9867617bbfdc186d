#pragma once

#include "LogScaleMath_p.h"

// A logarithmic scale engine for values of both signs: magnitudes below 1 sit at the zero
// position, decades run outwards on both sides. Spans of at most one decade divide linearly.
class CustomLogStepSizesScaleEngine : public LogScaleMath::LogScaleEngine<true>
{
public:
    // Signed logarithm and signed power; every magnitude below 1 maps to 0.
    using LogTransform = LogScaleMath::LogScaleTransform<true>;

    CustomLogStepSizesScaleEngine();
    ~CustomLogStepSizesScaleEngine() override;

    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};
