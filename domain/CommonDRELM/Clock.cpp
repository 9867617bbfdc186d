#include "CommonDRELM/Clock.h"

#include <cmath>

namespace CommonDRELM {
namespace {

// The signed distance between two counts, in ticks.
double ClockTickDifference(const quint64 &to, const quint64 &from)
{
    return to >= from ? double(to - from) : -double(from - to);
}

} // namespace

Clock::Clock(const double &sampleRate) : m_sampleRate(sampleRate)
{}

Clock::~Clock() = default;

double Clock::addTicks(const quint64 &ticks)
{
    m_currentTicks += ticks;
    if (!m_started)
        m_started = m_currentTicks != 0;
    m_time = secondsSinceStart();
    return m_time;
}

double Clock::updateClock(const quint64 &ticks)
{
    if (ticks < m_currentTicks)
        return m_time;
    m_currentTicks = ticks;
    if (m_started) {
        m_time = secondsSinceStart();
    } else {
        m_startTicks = ticks;
        m_started = ticks != 0;
    }
    return m_time;
}

void Clock::resetClock()
{
    m_time = 0.0;
    m_startTicks = 0;
    m_currentTicks = 0;
    m_started = false;
}

void Clock::setSampleRate(const double &sampleRate)
{
    if (std::abs(sampleRate - m_sampleRate) * 1e12 <=
        std::min(std::abs(sampleRate), std::abs(m_sampleRate)))
        return;
    m_sampleRate = sampleRate;
    if (!m_started)
        m_started = m_currentTicks != 0;
    m_time = secondsSinceStart();
}

quint64 Clock::convertSecondsToTicks(const double &seconds) const
{
    return quint64(m_sampleRate * seconds);
}

double Clock::convertTicksToSeconds(const quint64 &ticks) const
{
    return double(ticks) / m_sampleRate;
}

double Clock::convertTicksToTime(const quint64 &ticks) const
{
    return getDifferenceToClockTime(ticks) + m_time;
}

double Clock::getDifferenceToClockTime(const quint64 &ticks) const
{
    return ClockTickDifference(ticks, m_currentTicks) / m_sampleRate;
}

quint64 Clock::convertPhaseShiftToClockTicks(const double &phaseShiftDegrees,
                                             const double &frequency) const
{
    if (!(frequency > 0.0) || !std::isfinite(phaseShiftDegrees))
        return 0;
    double hundredths = std::fmod(std::floor(phaseShiftDegrees * 100.0), 36000.0);
    if (hundredths < 0.0)
        hundredths += 36000.0;
    if (hundredths == 0.0)
        return 0;
    const double phase = hundredths / 100.0;
    return quint64((1.0 / frequency) * (phase / 360.0) * m_sampleRate);
}

quint64 Clock::getClockTicks() const
{
    return m_currentTicks;
}

double Clock::getTime() const
{
    return m_time;
}

bool Clock::isStarted() const
{
    return m_started;
}

quint64 Clock::ConvertMsToSamples(const double &milliseconds, const double &sampleRate)
{
    return quint64(milliseconds * sampleRate / 1000.0);
}

double Clock::ConvertSamplesToMs(const quint64 &samples, const double &sampleRate)
{
    return double(samples) * 1000.0 / sampleRate;
}

double Clock::secondsSinceStart() const
{
    return ClockTickDifference(m_currentTicks, m_startTicks) / m_sampleRate;
}

} // namespace CommonDRELM
