/*
 * Offers typed access to the four values of a charge-over-time point. The accessors keep no
 * fields: each passes a key to the DataEntry base, and the key fixes the type that is stored and
 * returned.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// One recorded charge-over-time point: the newest values of the live rings and their interval.
class PdReplayQtUtOverviewV1 : public DataEntry
{
public:
    PdReplayQtUtOverviewV1();

    // Static, so that the type can be identified without an entry at hand; the constructor passes
    // Guid() to the base.
    static QString Category();
    static QString Version();
    static QString Guid();

    double voltage() const { return value(RecordingPropertyNames::QtUtOverview::Voltage); }
    // The parameter hides the member function value() inside the setters, so a setter can't read
    // the old value by that plain name.
    void setVoltage(double value)
    {
        setValue(RecordingPropertyNames::QtUtOverview::Voltage, value);
    }
    double qiec() const { return value(RecordingPropertyNames::QtUtOverview::Qiec); }
    void setQiec(double value) { setValue(RecordingPropertyNames::QtUtOverview::Qiec, value); }
    double timestamp() const { return value(RecordingPropertyNames::QtUtOverview::Timestamp); }
    void setTimestamp(double value)
    {
        setValue(RecordingPropertyNames::QtUtOverview::Timestamp, value);
    }
    uint sampleRate() const { return value(RecordingPropertyNames::QtUtOverview::SampleRate); }
    void setSampleRate(uint value)
    {
        setValue(RecordingPropertyNames::QtUtOverview::SampleRate, value);
    }
};

using PdReplayQtUtOverviewV1Ptr = std::shared_ptr<PdReplayQtUtOverviewV1>;
using PdReplayQtUtOverviewV1ConstPtr = std::shared_ptr<const PdReplayQtUtOverviewV1>;

} // namespace CommonDRELM::Entries::Recording

// Must stand outside the namespace with full type names, because the macro specialises a Qt
// template. It lets QVariant hold the entry and its pointers.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1ConstPtr)
