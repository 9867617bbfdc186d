/*
 * Applies the shared peak search to floating-point samples and positions, with the absolute value
 * as magnitude. A NaN sample compares as not larger, so it starts no search, but it counts as a
 * further sample in a running one.
 */
#include "CommonDRELM/Evaluation/utils/PeakDetector.h"

#include <cmath>

namespace CommonDRELM::Evaluation::utils {

PeakDetector::PeakDetector(const double &triggerLevel, const quint32 &searchTime)
    : m_search{std::abs(triggerLevel), searchTime, 0.0, 0.0, 0, triggerLevel, false}
{}

PeakDetector::~PeakDetector() = default;

PeakDetector::PeakDetector(const PeakDetector &other) = default;

PeakDetector &PeakDetector::operator=(const PeakDetector &other) = default;

bool PeakDetector::detectPeak(const double &value, const double &position)
{
    return m_search.detect(value, position, [](const double &sample) { return std::abs(sample); });
}

double PeakDetector::getPeakLevel() const
{
    return m_search.peakLevel;
}

double PeakDetector::getPeakPosition() const
{
    return m_search.peakPosition;
}

double PeakDetector::getTriggerLevel() const
{
    return m_search.triggerLevel;
}

quint32 PeakDetector::getSearchTime() const
{
    return m_search.searchTime;
}

void PeakDetector::setTriggerLevel(const double &triggerLevel)
{
    m_search.triggerLevel = std::abs(triggerLevel);
}

void PeakDetector::setSearchTime(const quint32 &searchTime)
{
    // Also acts on a running search, whose counter is kept: lowered from 10 to 3 after five
    // samples, it confirms the peak on the next sample that is not larger.
    m_search.searchTime = searchTime;
}

} // namespace CommonDRELM::Evaluation::utils
