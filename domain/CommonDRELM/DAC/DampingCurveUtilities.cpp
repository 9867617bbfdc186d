#include "CommonDRELM/DAC/DampingCurveUtilities.h"

#include <Shared/Logging/Log.h>

#include <cmath>

namespace CommonDRELM::DAC::utils {

Entries::Results::Space2D::DacTdrDampingCurveInformationV1
CalculateDampingCurveInformation(const Entries::Results::Space2D::DacPeakInformationV1 &first,
                                 const Entries::Results::Space2D::DacPeakInformationV1 &second)
{
    Entries::Results::Space2D::DacTdrDampingCurveInformationV1 curve;
    if (!first.validPeak() || !second.validPeak() || first.peak() == second.peak())
        return curve;
    // Signed, so that a later peak before the earlier one is caught instead of wrapping round
    // to a huge distance and a factor near zero with the wrong sign.
    const double distance = double(second.peak()) - double(first.peak());
    if (distance < 0.0) {
        MODULE_LOG().warning() << "CalculateDampingCurveInformation() second peak at "
                               << second.peak() << " lies before the first peak at "
                               << first.peak();
        return curve;
    }
    const double ratio = std::abs(second.value()) / std::abs(first.value());
    curve.setRatio(ratio);
    curve.setDampingFactorAlpha(std::log(ratio) / -distance);
    curve.setPeakIndices(first, second);
    return curve;
}

} // namespace CommonDRELM::DAC::utils
