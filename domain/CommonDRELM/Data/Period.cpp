/*
 * Turns the stored record of one test voltage period into evaluated events and statistics, and
 * hands them to readers under a read/write lock. Both preProcess overloads take the write lock,
 * unpack the peaks of their entry format and pass them to preProcessPeaks, which replaces the
 * events and statistics. Afterwards postProcess copies the events into display vectors, and the
 * getters return single values, under the read lock. A gated event stays in the list but may be
 * barred from the statistics, so the list and the counters need not agree.
 */
#include "Period.h"

#include <CommonDRELM/Clock.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::Data {

namespace {

using Entries::Results::Space2D::PeakData;
namespace PeriodEntryNames = Entries::Results::Space2D::PeriodPropertyNames;

const uchar PeriodGatingBit = 0x10;

bool PeriodEventIsGated(const uchar &bits)
{
    return (bits & PeriodGatingBit) != 0;
}

// Appends to the three vectors together, so the same index in each belongs to the same event.
// Without signedValues the signal loses its sign, while the voltage keeps its own.
void PeriodAppendDisplay(Period::DisplayData &display, const EvaluatedEvent &event,
                         const bool &signedValues)
{
    display.signalValues.append(signedValues ? event.getSignalValue()
                                             : std::abs(event.getSignalValue()));
    display.phases.append(event.getPhase());
    display.voltages.append(event.getVoltage());
}

} // namespace

EvaluatedEvent::EvaluatedEvent(const qint64 &timeStamp, const double &signalValue,
                               const double &phase, const double &voltage, const uchar &bits,
                               const bool &evaluationEnabled)
    : m_timeStamp(timeStamp)
    , m_signalValue(signalValue)
    , m_phase(phase)
    , m_voltage(voltage)
    , m_bits(bits)
    , m_evaluationEnabled(evaluationEnabled)
{}

EvaluatedEvent::~EvaluatedEvent() = default;

void EvaluatedEvent::setData(const qint64 &timeStamp, const double &signalValue,
                             const double &phase, const double &voltage, const uchar &bits,
                             const bool &evaluationEnabled)
{
    *this = EvaluatedEvent(timeStamp, signalValue, phase, voltage, bits, evaluationEnabled);
}

qint64 EvaluatedEvent::getTimeStamp() const
{
    return m_timeStamp;
}

double EvaluatedEvent::getSignalValue() const
{
    return m_signalValue;
}

double EvaluatedEvent::getPhase() const
{
    return m_phase;
}

double EvaluatedEvent::getVoltage() const
{
    return m_voltage;
}

uchar EvaluatedEvent::getBits() const
{
    return m_bits;
}

bool EvaluatedEvent::isEvaluationEnabled() const
{
    return m_evaluationEnabled;
}

Period::Period() = default;

Period::~Period() = default;

bool Period::preProcess(const Entries::Results::Space2D::PeriodV1 &entry,
                        const GatingStatus &gating, const bool &invertPolarity,
                        const double &phaseOffset, const double &phaseSpan, const bool &rawValues)
{
    QWriteLocker locker(&m_lock);
    QVector<PeakData> peaks;
    const QVariant stored = entry.variant(PeriodEntryNames::Peaks);
    // An entry without a readable peak record is handled as a period without pulses; its duration
    // still counts.
    if (stored.canConvert<Entries::Results::Space2D::PdPeakInformationV1>()) {
        auto information = stored.value<Entries::Results::Space2D::PdPeakInformationV1>();
        if (!information.getPeakData(peaks))
            peaks.clear();
    }
    return preProcessPeaks(entry, peaks, gating, invertPolarity, phaseOffset, phaseSpan, rawValues);
}

bool Period::preProcess(const Entries::Results::Space2D::PeriodV2 &entry,
                        const GatingStatus &gating, const bool &invertPolarity,
                        const double &phaseOffset, const double &phaseSpan, const bool &rawValues)
{
    QWriteLocker locker(&m_lock);
    const QVector<PeakData> peaks = entry.peaks();
    return preProcessPeaks(entry, peaks, gating, invertPolarity, phaseOffset, phaseSpan, rawValues);
}

// Runs under the write lock of the calling preProcess and works on the members directly, because a
// thread that holds a QReadWriteLock for writing blocks when it asks for reading, even in
// recursive mode.
bool Period::preProcessPeaks(const DataEntry &entry, const QVector<PeakData> &peaks,
                             const GatingStatus &gating, const bool &invertPolarity,
                             const double &phaseOffset, const double &phaseSpan,
                             const bool &rawValues)
{
    m_events.clear();
    m_durationInMs = 0.0;
    m_startTime = entry.value(PeriodEntryNames::StartTime);
    m_stopTime = entry.value(PeriodEntryNames::EndTime);
    m_sampleRate = entry.variant(PeriodEntryNames::SampleRate).toUInt();
    m_periodFlags = entry.variant(PeriodEntryNames::Flags).toUInt();
    m_absoluteMaximum = 0.0;
    m_absolutePositiveMaximum = 0.0;
    m_absoluteNegativeMaximum = 0.0;
    m_absoluteMinimum = 0.0;
    m_negativeEvents = 0;
    m_positiveEvents = 0;
    // The reset above comes first, so a rejected entry leaves no events and no statistics of an
    // earlier one. This test also keeps the unsigned cast and the division by the length below
    // valid.
    if (m_sampleRate == 0 || m_startTime >= m_stopTime)
        return false;
    m_durationInMs = Clock::ConvertSamplesToMs(quint64(m_stopTime - m_startTime), m_sampleRate);

    double signalFactor = 1.0;
    double voltageFactor = 1.0;
    if (!rawValues) {
        signalFactor = entry.value(PeriodEntryNames::PdHardwareCorrection);
        voltageFactor = entry.value(PeriodEntryNames::TvHardwareCorrection);
    }
    const double pdCalibration = entry.value(PeriodEntryNames::PdCalibration);
    const double tvCalibration = entry.value(PeriodEntryNames::TvCalibration);
    // The calibration state is taken from the entry even with rawValues, which only keeps the
    // factors from being applied. A stored factor of zero means uncalibrated and must not be
    // multiplied in, since it would turn the values into zeros.
    m_pdCalibrated = std::abs(pdCalibration) > 1e-12;
    m_tvCalibrated = std::abs(tvCalibration) > 1e-12;
    if (m_pdCalibrated && !rawValues)
        signalFactor *= pdCalibration;
    if (m_tvCalibrated && !rawValues)
        voltageFactor *= tvCalibration;
    // Only the signal is inverted, raw or not; the voltage keeps its polarity.
    if (invertPolarity)
        signalFactor = -signalFactor;
    // Starts the minimum high so that the first enabled event lowers it; without peaks it stays 0.
    if (!peaks.isEmpty())
        m_absoluteMinimum = std::numeric_limits<double>::max();
    const double span = std::min(phaseSpan, 360.0);
    const double length = double(m_stopTime - m_startTime);
    m_events.reserve(peaks.size());
    for (const PeakData &peak : peaks) {
        // Packed records: their fields are copied before a reference binds to them.
        const qint64 position = peak.position;
        const quint8 flags = peak.flags;
        // Gating disables an event only in the active-and-enabled mode; in other modes the gate
        // bit is kept but has no effect on the statistics.
        const bool enabled = !(gating == GatingActiveAndEnabled && PeriodEventIsGated(flags));
        // The position within the period maps linearly to the phase: with start 1000, stop 3000,
        // span 360 and offset 0, a peak at 1500 gets 500 * 360 / 2000 = 90 degrees. The offset is
        // added without wrapping, so phases can exceed 360.
        const EvaluatedEvent event(position, peak.amplitude * signalFactor,
                                   double(position - m_startTime) * span / length + phaseOffset,
                                   peak.voltage * voltageFactor, flags, enabled);
        m_events.append(event);
        if (!enabled)
            continue;
        const double magnitude = std::abs(event.getSignalValue());
        m_absoluteMaximum = std::max(m_absoluteMaximum, magnitude);
        m_absoluteMinimum = std::min(m_absoluteMinimum, magnitude);
        // A signal of zero counts as positive. The negative maximum is kept as a magnitude: -5 and
        // -3 give 5.
        if (event.getSignalValue() < 0) {
            m_absoluteNegativeMaximum = std::max(m_absoluteNegativeMaximum, magnitude);
            ++m_negativeEvents;
        } else {
            m_absolutePositiveMaximum = std::max(m_absolutePositiveMaximum, magnitude);
            ++m_positiveEvents;
        }
    }
    return true;
}

bool Period::postProcess(const bool &signedValues, DisplayData *display, DisplayData *gatedDisplay,
                         const GatingStatus &gating) const
{
    QReadLocker locker(&m_lock);
    // Both targets are emptied first, so old content does not mix with the events of this period.
    for (DisplayData *target : {display, gatedDisplay}) {
        if (target)
            *target = DisplayData();
    }
    if (!display && !gatedDisplay)
        return false;
    const bool gatingOff = gating == GatingDeactivated || gating == GatingUnknown;
    // With both targets given, gating that is off sends each event to display. Otherwise events
    // with the gate bit go to gatedDisplay, except under GatingActiveAndEnabled, where they appear
    // in neither.
    for (const EvaluatedEvent &event : m_events) {
        if (display && (gatingOff || !PeriodEventIsGated(event.getBits())))
            PeriodAppendDisplay(*display, event, signedValues);
        else if (gatedDisplay && gating != GatingActiveAndEnabled)
            PeriodAppendDisplay(*gatedDisplay, event, signedValues);
    }
    return true;
}

// Each getter holds the read lock for its own expression only, so two calls in a row can straddle
// a preProcess and describe different entries.
#define PERIOD_GETTER(type, name, expression)                                                      \
    type Period::name() const                                                                      \
    {                                                                                              \
        QReadLocker locker(&m_lock);                                                               \
        return expression;                                                                         \
    }

PERIOD_GETTER(qint64, getStartTime, m_startTime)
PERIOD_GETTER(qint64, getStopTime, m_stopTime)
PERIOD_GETTER(qint64, getDuration, m_stopTime - m_startTime)
PERIOD_GETTER(double, getDurationInMs, m_durationInMs)
PERIOD_GETTER(quint32, getSampleRate, m_sampleRate)
PERIOD_GETTER(quint32, getPeriodFlags, m_periodFlags)
PERIOD_GETTER(bool, isDirty, (m_periodFlags & 0x1) != 0)
PERIOD_GETTER(bool, isDiscarded, (m_periodFlags & 0x8) != 0)
PERIOD_GETTER(bool, isPdCalibrated, m_pdCalibrated)
PERIOD_GETTER(bool, isTvCalibrated, m_tvCalibrated)
PERIOD_GETTER(int, getNumberOfElements, m_events.size())
PERIOD_GETTER(quint32, getNumberOfPositiveEvents, m_positiveEvents)
PERIOD_GETTER(quint32, getNumberOfNegativeEvents, m_negativeEvents)
PERIOD_GETTER(double, getAbsoluteSignalValueMaximum, m_absoluteMaximum)
PERIOD_GETTER(double, getAbsoluteSignalValueMinimum, m_absoluteMinimum)
PERIOD_GETTER(double, getAbsolutePositiveSignalValueMaximum, m_absolutePositiveMaximum)
PERIOD_GETTER(double, getAbsoluteNegativeSignalValueMaximum, m_absoluteNegativeMaximum)

#undef PERIOD_GETTER

const QVector<EvaluatedEvent> &Period::getEvaluatedEvents() const
{
    QReadLocker locker(&m_lock);
    return m_events;
}

QString Period::getPDUnit() const
{
    QReadLocker locker(&m_lock);
    // This flag takes precedence: such a period reads mV even when a calibration factor is
    // present.
    if ((m_periodFlags & 0x4) != 0)
        return QStringLiteral("mV");
    return m_pdCalibrated ? QStringLiteral("pC") : QStringLiteral("p.u.");
}

int Period::isBetween(const qint64 &time) const
{
    QReadLocker locker(&m_lock);
    if (time < m_startTime)
        return -1;
    // The stop time is exclusive: with start 1000 and stop 3000, 999 gives -1, 1000 gives 0 and
    // 3000 gives 1, so adjoining periods do not both claim their common boundary.
    return time >= m_stopTime ? 1 : 0;
}

bool Period::isTimeIdenticalTo(const Period &other) const
{
    return getStartTime() == other.getStartTime() && getStopTime() == other.getStopTime();
}

bool Period::isValid() const
{
    QReadLocker locker(&m_lock);
    return m_stopTime != m_startTime && m_sampleRate != 0;
}

} // namespace CommonDRELM::Data
