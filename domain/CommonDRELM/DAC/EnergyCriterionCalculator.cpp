/*
 * Turns a search time and a ratio into a window of samples around a peak and looks there for the
 * onset of the pulse. Window size and start are worked out anew from the sample rate at each call,
 * so a changed search time affects all later searches. The energy curve counts from the window's
 * start, and its minimum is moved back to an index into the samples.
 */
#include "CommonDRELM/DAC/EnergyCriterionCalculator.h"

#include <CommonDRELM/DAC/EnergyCriterion_p.h>

namespace CommonDRELM {

EnergyCriterionCalculator::EnergyCriterionCalculator(const double &searchTime,
                                                     const double &searchRatio,
                                                     const double &slopeDivisor)
    : m_searchTime(searchTime), m_searchRatio(searchRatio), m_slopeDivisor(slopeDivisor)
{}

EnergyCriterionCalculator::EnergyCriterionCalculator(const EnergyCriterionCalculator &other) =
    default;

EnergyCriterionCalculator::~EnergyCriterionCalculator() = default;

quint64 EnergyCriterionCalculator::getSearchWindowSizeForSampleRate(const double &sampleRate) const
{
    // For example 2.5 µs at 125 MHz make 312.5, so 312 samples.
    return NumericConversion::TruncatedFromDouble<quint64>(m_searchTime / 1e6 * sampleRate);
}

quint64 EnergyCriterionCalculator::getSearchWindowStartForPeakIndex(const double &sampleRate,
                                                                    const quint64 &peakIndex) const
{
    const quint64 before = NumericConversion::TruncatedFromDouble<quint64>(
        double(getSearchWindowSizeForSampleRate(sampleRate)) * m_searchRatio);
    // Compared first because the unsigned difference would wrap round. With 312 samples and a
    // ratio of 0.4, 124 lie before the peak: a peak at 1000 starts the window at 876, one at 50 at
    // 0.
    return before > peakIndex ? 0 : peakIndex - before;
}

double EnergyCriterionCalculator::setSearchWindowSizeForSampleRate(const double &sampleRate,
                                                                   const quint64 &samples)
{
    m_searchTime = double(samples) / sampleRate * 1e6;
    return m_searchTime;
}

bool EnergyCriterionCalculator::calculateEnergyCurveInternal(
    const QVector<double> &samples, const double &sampleRate, const quint64 &peakIndex,
    quint64 &onsetIndex, quint64 &minimumIndex, QVector<double> &curve) const
{
    const quint64 start = getSearchWindowStartForPeakIndex(sampleRate, peakIndex);
    if (!EnergyCriterion::EnergyCurve(
            quint64(samples.size()), [&samples](int index) { return samples.at(index); }, start,
            getSearchWindowSizeForSampleRate(sampleRate), m_slopeDivisor, minimumIndex, &curve))
        return false;
    // Set only on success: a start of 876 and a minimum at 60 give 936.
    onsetIndex = start + minimumIndex;
    return true;
}

} // namespace CommonDRELM
