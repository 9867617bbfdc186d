#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QtGlobal>

#include <cmath>

namespace CommonDRELM::Entries::Results::Space2D {

// The factor of a period's amplitudes: its PD hardware correction, times its PD calibration,
// each taken only when it is not zero by the version's test.
template<typename IsZero> double PeriodAmplitudeFactor(const DataEntry &period, IsZero isZero)
{
    const double correction = period.value(PeriodPropertyNames::PdHardwareCorrection);
    const double calibration = period.value(PeriodPropertyNames::PdCalibration);
    double factor = 1.0;
    if (!isZero(correction))
        factor = correction;
    if (!isZero(calibration))
        factor *= calibration;
    return factor;
}

// Stores the extremes of a period's peak amplitudes, the values times the factor; false when a
// value was refused, each being tried.
inline bool StorePeriodExtremes(DataEntry &period, const MinMaxCalculator<int> &extremes,
                                const double factor)
{
    bool stored = true;
    const auto store = [&period, &stored](const auto &key, const auto &value) {
        stored = period.setValue(key, value) && stored;
    };
    store(PeriodPropertyNames::MaximumIndex, quint64(extremes.maximumIndex()));
    store(PeriodPropertyNames::MinimumIndex, quint64(extremes.minimumIndex()));
    store(PeriodPropertyNames::MaximumValue, double(extremes.maximum()) * factor);
    store(PeriodPropertyNames::MinimumValue, double(extremes.minimum()) * factor);
    store(PeriodPropertyNames::AbsoluteMaximumIndex, quint64(extremes.absoluteMaximumIndex()));
    store(PeriodPropertyNames::AbsoluteMinimumIndex, quint64(extremes.absoluteMinimumIndex()));
    store(PeriodPropertyNames::AbsoluteMaximumValue, double(extremes.absoluteMaximum()) * factor);
    store(PeriodPropertyNames::AbsoluteMinimumValue, double(extremes.absoluteMinimum()) * factor);
    return stored;
}

// The first version compares 1 + x with 1 fuzzily, the second takes |x| <= 1e-12.
inline bool PeriodV1FactorIsZero(const double value)
{
    return qFuzzyCompare(1.0 + value, 1.0);
}

inline bool PeriodV2FactorIsZero(const double value)
{
    return std::abs(value) <= 1e-12;
}

} // namespace CommonDRELM::Entries::Results::Space2D
