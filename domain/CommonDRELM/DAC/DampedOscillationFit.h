#pragma once

#include <QVector>

namespace CommonDRELM::DAC::utils {

// offset + e^(-decayRate k) (cosine cos(frequency k) + sine sin(frequency k)) over the points
// k = 0, 1, ... of a curve, rates in radians and 1/e per point.
struct DampedOscillation
{
    bool valid = false;
    double offset = 0.0;
    double decayRate = 0.0;
    double angularFrequency = 0.0;
    double cosine = 0.0;
    double sine = 0.0;
    // The root mean square of what the curve holds beside it.
    double residual = 0.0;

    // The part of its magnitude a half wave loses to the next.
    double halfWaveDecay() const;
};

// The least-squares damped oscillation of the curve, started from the angular frequency given
// (radians per point, below pi). Not valid when it does not converge, leaves (0, pi) or leaves a
// residual that is no small part of its amplitude: the curve is then no damped oscillation.
// Block means of the curve keep its offset, decay and frequency (scaled by the block length), so
// that a long curve is fitted from its block means.
DampedOscillation FitDampedOscillation(const QVector<double> &curve,
                                       const double &initialAngularFrequency);

} // namespace CommonDRELM::DAC::utils
