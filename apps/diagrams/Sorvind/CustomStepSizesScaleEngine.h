#pragma once

#include <QList>

#include <qwt_scale_engine.h>

// A linear scale engine whose major step, when it computes one, is the first of its step sizes
// above Qwt's step (else the largest); without step sizes it is Qwt's linear engine.
class CustomStepSizesScaleEngine : public QwtLinearScaleEngine
{
public:
    // stepSizes ascending.
    explicit CustomStepSizesScaleEngine(const QList<double> &stepSizes);
    ~CustomStepSizesScaleEngine() override;

    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;

private:
    QList<double> m_stepSizes;
};
