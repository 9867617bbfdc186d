#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtPropertyNames.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// The live charge-over-time history of a PD channel: three rings of equal capacity (voltage,
// Qiec, time in milliseconds), one value each per point, and the interval between points in
// milliseconds ("SampleRate").
class QtUtDataV1 : public DataEntry
{
public:
    QtUtDataV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    Tools::CircularBuffer<double> voltage() const { return value(QtUtPropertyNames::Voltage); }
    void setVoltage(const Tools::CircularBuffer<double> &value)
    {
        setValue(QtUtPropertyNames::Voltage, value);
    }
    Tools::CircularBuffer<double> qiec() const { return value(QtUtPropertyNames::Qiec); }
    void setQiec(const Tools::CircularBuffer<double> &value)
    {
        setValue(QtUtPropertyNames::Qiec, value);
    }
    Tools::CircularBuffer<double> timestamp() const { return value(QtUtPropertyNames::Timestamp); }
    void setTimestamp(const Tools::CircularBuffer<double> &value)
    {
        setValue(QtUtPropertyNames::Timestamp, value);
    }
    uint sampleRate() const { return value(QtUtPropertyNames::SampleRate); }
    void setSampleRate(uint value);
};

using QtUtDataV1Ptr = std::shared_ptr<QtUtDataV1>;
using QtUtDataV1ConstPtr = std::shared_ptr<const QtUtDataV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::QtUtDataV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::QtUtDataV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::QtUtDataV1ConstPtr)
