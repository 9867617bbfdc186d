#pragma once

#include <cmath>
#include <limits>

namespace CommonDRELM::NumericConversion {

// An integer from a double: truncated towards zero, 0 for no number, limited to the range of T
// (so that no conversion is undefined).
template<typename T> T TruncatedFromDouble(double value)
{
    if (std::isnan(value))
        return T(0);
    if (value >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return T(value);
}

} // namespace CommonDRELM::NumericConversion
