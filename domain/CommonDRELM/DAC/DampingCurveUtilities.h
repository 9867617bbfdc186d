#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Export.h>

namespace CommonDRELM::DAC::utils {

// The decay from the first peak to the second: "Ratio" |second| / |first|, alpha ln(ratio)
// divided by minus the signed index distance, and both peak indices. A default entry when a
// peak has no amplitude or both lie at one index; a default entry and a warning when the second
// peak lies before the first.
TRASTOR_EXPORT Entries::Results::Space2D::DacTdrDampingCurveInformationV1
CalculateDampingCurveInformation(const Entries::Results::Space2D::DacPeakInformationV1 &first,
                                 const Entries::Results::Space2D::DacPeakInformationV1 &second);

} // namespace CommonDRELM::DAC::utils
