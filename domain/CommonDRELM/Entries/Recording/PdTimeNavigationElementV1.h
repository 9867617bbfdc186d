/*
 * Offers typed access to the position and the Qiec result stored for one second of recorded time.
 * Each getter and setter passes a key from TimeNavigation to DataEntry, so the class has no state
 * of its own. No setter checks its value or adjusts another property, so the caller must keep the
 * values of one element consistent.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>

#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// Where a whole second of a channel's recorded time begins: the period block and the period in
// it, the number of global elements then, and the channel's Qiec result of that moment.
class PdTimeNavigationElementV1 : public DataEntry
{
public:
    PdTimeNavigationElementV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    uint index() const { return value(RecordingPropertyNames::TimeNavigation::Index); }
    void setIndex(uint value) { setValue(RecordingPropertyNames::TimeNavigation::Index, value); }
    uint startingSecond() const
    {
        return value(RecordingPropertyNames::TimeNavigation::StartingSecond);
    }
    void setStartingSecond(uint value)
    {
        setValue(RecordingPropertyNames::TimeNavigation::StartingSecond, value);
    }
    uint globalIndex() const { return value(RecordingPropertyNames::TimeNavigation::GlobalIndex); }
    void setGlobalIndex(uint value)
    {
        setValue(RecordingPropertyNames::TimeNavigation::GlobalIndex, value);
    }
    // Names the period block that periodOffset() counts in, so the two have to be set together; an
    // offset means nothing with the UUID of another block.
    QString periodBlockUuid() const
    {
        return value(RecordingPropertyNames::TimeNavigation::PeriodBlockUuid);
    }
    void setPeriodBlockUuid(const QString &value)
    {
        setValue(RecordingPropertyNames::TimeNavigation::PeriodBlockUuid, value);
    }
    uint periodOffset() const
    {
        return value(RecordingPropertyNames::TimeNavigation::PeriodOffset);
    }
    void setPeriodOffset(uint value)
    {
        setValue(RecordingPropertyNames::TimeNavigation::PeriodOffset, value);
    }
    // Returns the result by value, so changing it leaves the element as it was until setQiec()
    // stores it again. The property names header only declares SignalValueV1, which is why its
    // full header is included here.
    Results::Space1D::SignalValueV1 qiec() const
    {
        return value(RecordingPropertyNames::TimeNavigation::Qiec);
    }
    void setQiec(const Results::Space1D::SignalValueV1 &value)
    {
        setValue(RecordingPropertyNames::TimeNavigation::Qiec, value);
    }
};

using PdTimeNavigationElementV1Ptr = std::shared_ptr<PdTimeNavigationElementV1>;
using PdTimeNavigationElementV1ConstPtr = std::shared_ptr<const PdTimeNavigationElementV1>;

} // namespace CommonDRELM::Entries::Recording

// Lets QVariant hold the element itself and both of its shared pointer forms.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdTimeNavigationElementV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdTimeNavigationElementV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdTimeNavigationElementV1ConstPtr)
