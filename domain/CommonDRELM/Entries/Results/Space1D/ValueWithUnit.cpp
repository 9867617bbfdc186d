#include "CommonDRELM/Entries/Results/Space1D/ValueWithUnit.h"

namespace CommonDRELM::Entries::Results::Space1D {

ValueWithUnit::~ValueWithUnit() = default;

} // namespace CommonDRELM::Entries::Results::Space1D
