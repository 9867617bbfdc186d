/*
 * Separates code that reads a period from the class that holds it: readers such as Pattern take a
 * shared pointer to this interface and get no operation that changes the period.
 */
#pragma once

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Export.h>

#include <QVector>

namespace CommonDRELM::Data {

// A read-only view of one PD period; each operation means what the Period method of the same
// name does.
class TRASTOR_EXPORT PeriodVisitorInterface
{
public:
    virtual bool isValid() const = 0;
    virtual bool isPdCalibrated() const = 0;
    virtual bool isTvCalibrated() const = 0;
    virtual qint64 getDuration() const = 0;
    virtual double getDurationInMs() const = 0;
    virtual quint32 getSampleRate() const = 0;
    virtual int getNumberOfElements() const = 0;
    virtual double getAbsoluteSignalValueMaximum() const = 0;
    virtual double getAbsoluteSignalValueMinimum() const = 0;
    virtual quint32 getNumberOfPositiveEvents() const = 0;
    virtual quint32 getNumberOfNegativeEvents() const = 0;
    // Returns a reference and not a copy, so the view and the period behind it must stay alive
    // while the list is read.
    virtual const QVector<EvaluatedEvent> &getEvaluatedEvents() const = 0;
    virtual bool isDirty() const = 0;
    virtual qint64 getStartTime() const = 0;
    virtual qint64 getStopTime() const = 0;
    virtual quint32 getPeriodFlags() const = 0;
    virtual int isBetween(const qint64 &timeStamp) const = 0;
    // Virtual so that deleting through an interface pointer runs the derived destructor.
    virtual ~PeriodVisitorInterface() = default;
};

} // namespace CommonDRELM::Data
