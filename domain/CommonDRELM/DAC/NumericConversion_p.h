#pragma once

#include <QtGlobal>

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

// The magnitude as unsigned, so that the most negative value has one.
inline quint64 UnsignedMagnitude(qint64 value)
{
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

} // namespace CommonDRELM::NumericConversion
