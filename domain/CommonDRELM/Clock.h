#pragma once

#include <QtGlobal>

namespace CommonDRELM {

// Seconds on a clock driven by the sample-tick counts of a device. The clock starts at the first
// non-zero count it is given; earlier counts than the current one are ignored.
class Clock
{
public:
    Clock(const double &sampleRate = 1.0);
    Clock(const Clock &other) = default;
    Clock &operator=(const Clock &other) = default;
    virtual ~Clock();

    // Advances by ticks; a clock that has not started counts from 0. Returns the time.
    double addTicks(const quint64 &ticks);
    // Moves to an absolute count; the first non-zero count becomes the start. Returns the time.
    double updateClock(const quint64 &ticks);
    void resetClock();
    // A rate equal to the current one within 1e-12 is ignored; another rescales the time.
    void setSampleRate(const double &sampleRate);

    quint64 convertSecondsToTicks(const double &seconds) const;
    double convertTicksToSeconds(const quint64 &ticks) const;
    // The clock time of a count; earlier counts than the current one give earlier times.
    double convertTicksToTime(const quint64 &ticks) const;
    double getDifferenceToClockTime(const quint64 &ticks) const;
    // Ticks of a phase shift (degrees, taken modulo 360 in hundredths) at a frequency (Hz); a
    // negative shift counts as the positive one of the same phase. 0 for a frequency that is
    // not above 0.
    quint64 convertPhaseShiftToClockTicks(const double &phaseShiftDegrees,
                                          const double &frequency) const;

    quint64 getClockTicks() const;
    double getTime() const;
    bool isStarted() const;

    static quint64 ConvertMsToSamples(const double &milliseconds, const double &sampleRate);
    static double ConvertSamplesToMs(const quint64 &samples, const double &sampleRate);

private:
    double secondsSinceStart() const;

    quint64 m_startTicks = 0;
    bool m_started = false;
    quint64 m_currentTicks = 0;
    double m_time = 0.0;
    double m_sampleRate = 1.0;
};

} // namespace CommonDRELM
