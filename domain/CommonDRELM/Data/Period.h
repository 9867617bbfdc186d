/*
 * Holds one period of measured pulses in a form that can be shared between threads. A period
 * starts out empty and invalid, is filled by preProcess and can be filled again, which replaces
 * its former events. Readers then take single values through the getters, the event list itself,
 * or display vectors from postProcess. One lock per period lets several threads read at once while
 * a refill waits for them.
 */
#pragma once

#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Export.h>

#include <QReadWriteLock>
#include <QString>
#include <QVector>

namespace CommonDRELM::Data {

// One pulse of a period with its charge, phase and test voltage.
class TRASTOR_EXPORT EvaluatedEvent
{
public:
    // The defaults give an event that is not enabled for evaluation. Events hold plain values, so
    // copies are independent of each other.
    EvaluatedEvent(const qint64 &timeStamp = 0, const double &signalValue = 0,
                   const double &phase = 0, const double &voltage = 0, const uchar &bits = 0,
                   const bool &evaluationEnabled = false);
    virtual ~EvaluatedEvent();
    EvaluatedEvent(const EvaluatedEvent &other) = default;
    EvaluatedEvent &operator=(const EvaluatedEvent &other) = default;

    // Replaces all fields at once; none keeps its former value.
    void setData(const qint64 &timeStamp, const double &signalValue, const double &phase,
                 const double &voltage, const uchar &bits, const bool &evaluationEnabled);
    qint64 getTimeStamp() const;
    double getSignalValue() const;
    double getPhase() const;
    double getVoltage() const;
    uchar getBits() const;
    bool isEvaluationEnabled() const;

private:
    qint64 m_timeStamp;
    double m_signalValue;
    double m_phase;
    double m_voltage;
    uchar m_bits;
    bool m_evaluationEnabled;
};

// One period of the test voltage with its pulses as evaluated events and their statistics.
class TRASTOR_EXPORT Period
{
public:
    // Three parallel vectors of equal length: one index stands for the same event in each.
    struct DisplayData
    {
        QVector<double> signalValues;
        QVector<double> phases;
        QVector<double> voltages;
    };

    Period();
    virtual ~Period();

    // Returns false for a zero sample rate or a start that is not before the stop, and then leaves
    // the period without events. With rawValues the correction and calibration factors are left
    // out; phaseOffset and phaseSpan place the events on the phase axis.
    bool preProcess(const Entries::Results::Space2D::PeriodV1 &entry, const GatingStatus &gating,
                    const bool &invertPolarity, const double &phaseOffset, const double &phaseSpan,
                    const bool &rawValues);
    bool preProcess(const Entries::Results::Space2D::PeriodV2 &entry, const GatingStatus &gating,
                    const bool &invertPolarity, const double &phaseOffset, const double &phaseSpan,
                    const bool &rawValues);
    // Splits the events into the display and the gated display; false without either.
    bool postProcess(const bool &signedValues, DisplayData *display, DisplayData *gatedDisplay,
                     const GatingStatus &gating) const;

    qint64 getStartTime() const;
    qint64 getStopTime() const;
    qint64 getDuration() const;
    double getDurationInMs() const;
    quint32 getSampleRate() const;
    quint32 getPeriodFlags() const;
    bool isDirty() const;
    bool isDiscarded() const;
    bool isPdCalibrated() const;
    bool isTvCalibrated() const;
    int getNumberOfElements() const;
    quint32 getNumberOfPositiveEvents() const;
    quint32 getNumberOfNegativeEvents() const;
    double getAbsoluteSignalValueMaximum() const;
    double getAbsoluteSignalValueMinimum() const;
    double getAbsolutePositiveSignalValueMaximum() const;
    double getAbsoluteNegativeSignalValueMaximum() const;
    // Only safe while no pre-processing of this period runs.
    const QVector<EvaluatedEvent> &getEvaluatedEvents() const;

    QString getPDUnit() const;
    // -1 before the start, 1 at or after the stop, 0 inside.
    int isBetween(const qint64 &time) const;
    bool isTimeIdenticalTo(const Period &other) const;
    bool isValid() const;

private:
    bool preProcessPeaks(const DataEntry &entry,
                         const QVector<Entries::Results::Space2D::PeakData> &peaks,
                         const GatingStatus &gating, const bool &invertPolarity,
                         const double &phaseOffset, const double &phaseSpan, const bool &rawValues);

    // Mutable so that const getters can lock. Recursive mode allows nested locks of the same kind
    // only, so a method holding the write lock must not call a getter. The lock also makes Period
    // non-copyable.
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    // Start and stop are counted in samples, which the sample rate turns into milliseconds.
    qint64 m_startTime = 0;
    qint64 m_stopTime = 0;
    double m_durationInMs = 0.0;
    quint32 m_sampleRate = 0;
    quint32 m_periodFlags = 0;
    QVector<EvaluatedEvent> m_events;
    // The maxima and the minimum are magnitudes, never negative, and are updated by enabled events
    // only.
    double m_absoluteMaximum = 0.0;
    double m_absolutePositiveMaximum = 0.0;
    double m_absoluteNegativeMaximum = 0.0;
    double m_absoluteMinimum = 0.0;
    // The two counters add up to less than the number of events when gating has disabled some.
    quint32 m_negativeEvents = 0;
    quint32 m_positiveEvents = 0;
    bool m_pdCalibrated = false;
    bool m_tvCalibrated = false;
};

} // namespace CommonDRELM::Data
