/*
 * Adapts a pointer to a period to the read-only period interface, so that readers need no null or
 * validity checks of their own. Each call tests the pointer and the period again before
 * forwarding, so a period filled after the view was built shows its values through the same view.
 * The period must outlive the view.
 */
#pragma once

#include <CommonDRELM/Data/PeriodVisitorInterface.h>

namespace CommonDRELM::Data {

// The period view over a period pointer (not owned). A null or invalid period reads as empty:
// 0, false and no events.
template<typename T> class PeriodVisitor : public PeriodVisitorInterface
{
public:
    // T has to work as a condition and give access to the period through the arrow operator.
    explicit PeriodVisitor(T period) : m_period(period) {}

    bool isValid() const override { return m_period && m_period->isValid(); }
    bool isPdCalibrated() const override { return isValid() && m_period->isPdCalibrated(); }
    bool isTvCalibrated() const override { return isValid() && m_period->isTvCalibrated(); }
    qint64 getDuration() const override { return isValid() ? m_period->getDuration() : 0; }
    double getDurationInMs() const override
    {
        return isValid() ? m_period->getDurationInMs() : 0.0;
    }
    quint32 getSampleRate() const override { return isValid() ? m_period->getSampleRate() : 0; }
    int getNumberOfElements() const override
    {
        return isValid() ? m_period->getNumberOfElements() : 0;
    }
    double getAbsoluteSignalValueMaximum() const override
    {
        return isValid() ? m_period->getAbsoluteSignalValueMaximum() : 0.0;
    }
    double getAbsoluteSignalValueMinimum() const override
    {
        return isValid() ? m_period->getAbsoluteSignalValueMinimum() : 0.0;
    }
    quint32 getNumberOfPositiveEvents() const override
    {
        return isValid() ? m_period->getNumberOfPositiveEvents() : 0;
    }
    quint32 getNumberOfNegativeEvents() const override
    {
        return isValid() ? m_period->getNumberOfNegativeEvents() : 0;
    }
    const QVector<EvaluatedEvent> &getEvaluatedEvents() const override
    {
        // Both branches are lvalues of the same type, so the result refers to a stored vector and
        // not to a temporary. The empty one belongs to this view and lives as long as it does.
        return isValid() ? m_period->getEvaluatedEvents() : m_noEvents;
    }
    bool isDirty() const override { return isValid() && m_period->isDirty(); }
    qint64 getStartTime() const override { return isValid() ? m_period->getStartTime() : 0; }
    qint64 getStopTime() const override { return isValid() ? m_period->getStopTime() : 0; }
    quint32 getPeriodFlags() const override { return isValid() ? m_period->getPeriodFlags() : 0; }
    int isBetween(const qint64 &timeStamp) const override
    {
        // An invalid period gives 0, the same as a time inside a valid one; isValid tells the two
        // apart.
        return isValid() ? m_period->isBetween(timeStamp) : 0;
    }

private:
    T m_period;
    QVector<EvaluatedEvent> m_noEvents;
};

} // namespace CommonDRELM::Data
