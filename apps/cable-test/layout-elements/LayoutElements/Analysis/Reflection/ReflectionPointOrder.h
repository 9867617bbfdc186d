#pragma once

// The "point" order of reflection windows. Ordering by location and amplitude together is only
// a partial order (two windows can be unordered without being equal), which std::sort must not
// be given. ReflectionPointLess extends it to a strict weak ordering: location first, then
// amplitude, then the tie-break key. Every pair that the partial order ranks keeps its rank.
// Header only, free of Qt, so that it also compiles in checked standard-library builds.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace LayoutElements::Analysis {

// True when a lies below b in both location and amplitude (the partial order itself).
inline bool ReflectionPointDominates(const double aLocation, const double aAmplitude,
                                     const double bLocation, const double bAmplitude)
{
    return aLocation < bLocation && aAmplitude < bAmplitude;
}

// A strict weak ordering extending ReflectionPointDominates. NaN sorts after every number so
// that the relation stays transitive.
template<typename Key>
bool ReflectionPointLess(const double aLocation, const double aAmplitude, const Key &aKey,
                         const double bLocation, const double bAmplitude, const Key &bKey)
{
    const auto numberLess = [](const double a, const double b) {
        const bool aNan = std::isnan(a);
        const bool bNan = std::isnan(b);
        if (aNan || bNan)
            return !aNan && bNan;
        return a < b;
    };
    if (numberLess(aLocation, bLocation))
        return true;
    if (numberLess(bLocation, aLocation))
        return false;
    if (numberLess(aAmplitude, bAmplitude))
        return true;
    if (numberLess(bAmplitude, aAmplitude))
        return false;
    return aKey < bKey;
}

// The number as an unsigned key that orders as ReflectionPointLess orders numbers: -0 and 0 give
// the same key, NaN comes after every number. Sorting such keys needs no NaN checks.
inline std::uint64_t ReflectionOrderKey(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<std::uint64_t>::max();
    value += 0.0; // -0 becomes 0
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    constexpr std::uint64_t sign = std::uint64_t(1) << 63;
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

} // namespace LayoutElements::Analysis
