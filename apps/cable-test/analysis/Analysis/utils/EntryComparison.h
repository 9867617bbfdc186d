#pragma once

#include <CommonDRELM/DataEntry.h>

namespace Analysis::utils {

// True when both entries have the same set of property names (order and repeats ignored) and
// every property of that set has the same name and an equal value in both. Against a
// default-constructed entry of its class this recognises an empty entry.
bool HaveEqualProperties(const CommonDRELM::DataEntry &entryA,
                         const CommonDRELM::DataEntry &entryB);

} // namespace Analysis::utils
