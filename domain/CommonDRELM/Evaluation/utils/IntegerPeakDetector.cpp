#include "CommonDRELM/Evaluation/utils/IntegerPeakDetector.h"

#include <CommonDRELM/DAC/NumericConversion_p.h>

#include <limits>

namespace CommonDRELM::Evaluation::utils {

IntegerPeakDetector::IntegerPeakDetector(const qint64 &triggerLevel, const quint64 &searchTime)
    : m_searchTime(searchTime), m_runningMaximum(triggerLevel)
{
    setTriggerLevel(triggerLevel);
}

IntegerPeakDetector::~IntegerPeakDetector() = default;

IntegerPeakDetector::IntegerPeakDetector(const IntegerPeakDetector &other) = default;

IntegerPeakDetector &IntegerPeakDetector::operator=(const IntegerPeakDetector &other) = default;

bool IntegerPeakDetector::detectPeak(const qint64 &value, const quint64 &position)
{
    if (NumericConversion::UnsignedMagnitude(value) >
        NumericConversion::UnsignedMagnitude(m_runningMaximum)) {
        m_counter = 0;
        m_runningMaximum = value;
        m_searching = true;
        m_peakPosition = position;
    } else if (!m_searching) {
        return false;
    }
    if (m_counter < m_searchTime) {
        ++m_counter;
        return false;
    }
    m_peakLevel = m_runningMaximum;
    m_runningMaximum = m_triggerLevel;
    m_searching = false;
    return true;
}

qint64 IntegerPeakDetector::getPeakLevel() const
{
    return m_peakLevel;
}

quint64 IntegerPeakDetector::getPeakPosition() const
{
    return m_peakPosition;
}

qint64 IntegerPeakDetector::getTriggerLevel() const
{
    return m_triggerLevel;
}

quint64 IntegerPeakDetector::getSearchTime() const
{
    return m_searchTime;
}

void IntegerPeakDetector::setTriggerLevel(const qint64 &triggerLevel)
{
    m_triggerLevel = qint64(qMin(NumericConversion::UnsignedMagnitude(triggerLevel),
                                 quint64(std::numeric_limits<qint64>::max())));
}

void IntegerPeakDetector::setSearchTime(const quint64 &searchTime)
{
    m_searchTime = searchTime;
}

} // namespace CommonDRELM::Evaluation::utils
