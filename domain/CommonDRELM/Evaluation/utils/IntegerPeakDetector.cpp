/*
 * Applies the shared peak search to 64-bit integers, comparing magnitudes as unsigned values. With
 * trigger level 10 and search time 2, the samples 5, 12, 15, 9, 8 at positions 0 to 4 confirm the
 * peak 15 of position 2 on the last sample. A negative extreme keeps its sign in the reported
 * level.
 */
#include "CommonDRELM/Evaluation/utils/IntegerPeakDetector.h"

#include <CommonDRELM/DAC/NumericConversion_p.h>

#include <limits>

namespace CommonDRELM::Evaluation::utils {

IntegerPeakDetector::IntegerPeakDetector(const qint64 &triggerLevel, const quint64 &searchTime)
{
    m_search.searchTime = searchTime;
    // Without this the first search would start at any sample other than 0, as the running maximum
    // starts at 0.
    m_search.runningMaximum = triggerLevel;
    setTriggerLevel(triggerLevel);
}

IntegerPeakDetector::~IntegerPeakDetector() = default;

IntegerPeakDetector::IntegerPeakDetector(const IntegerPeakDetector &other) = default;

IntegerPeakDetector &IntegerPeakDetector::operator=(const IntegerPeakDetector &other) = default;

bool IntegerPeakDetector::detectPeak(const qint64 &value, const quint64 &position)
{
    return m_search.detect(value, position, [](const qint64 &sample) {
        return NumericConversion::UnsignedMagnitude(sample);
    });
}

qint64 IntegerPeakDetector::getPeakLevel() const
{
    return m_search.peakLevel;
}

quint64 IntegerPeakDetector::getPeakPosition() const
{
    return m_search.peakPosition;
}

qint64 IntegerPeakDetector::getTriggerLevel() const
{
    return m_search.triggerLevel;
}

quint64 IntegerPeakDetector::getSearchTime() const
{
    return m_search.searchTime;
}

void IntegerPeakDetector::setTriggerLevel(const qint64 &triggerLevel)
{
    // The lowest qint64 has the magnitude 2^63, which does not fit the signed type, so it is
    // stored as 2^63 - 1.
    m_search.triggerLevel = qint64(qMin(NumericConversion::UnsignedMagnitude(triggerLevel),
                                        quint64(std::numeric_limits<qint64>::max())));
}

void IntegerPeakDetector::setSearchTime(const quint64 &searchTime)
{
    m_search.searchTime = searchTime;
}

} // namespace CommonDRELM::Evaluation::utils
