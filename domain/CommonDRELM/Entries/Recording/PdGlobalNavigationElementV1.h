#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationType.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// Announces one recorded element of a device: its kind and the data entry (classification,
// name, uuid) and element that hold it.
class PdGlobalNavigationElementV1 : public DataEntry
{
public:
    PdGlobalNavigationElementV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    PdGlobalNavigationType type() const
    {
        return value(RecordingPropertyNames::GlobalNavigation::Type);
    }
    void setType(const PdGlobalNavigationType &value)
    {
        setValue(RecordingPropertyNames::GlobalNavigation::Type, value);
    }
    QString classification() const
    {
        return value(RecordingPropertyNames::GlobalNavigation::Classification);
    }
    void setClassification(const QString &value)
    {
        setValue(RecordingPropertyNames::GlobalNavigation::Classification, value);
    }
    QString name() const { return value(RecordingPropertyNames::GlobalNavigation::Name); }
    void setName(const QString &value)
    {
        setValue(RecordingPropertyNames::GlobalNavigation::Name, value);
    }
    QString entryUuid() const { return value(RecordingPropertyNames::GlobalNavigation::EntryUuid); }
    void setEntryUuid(const QString &value)
    {
        setValue(RecordingPropertyNames::GlobalNavigation::EntryUuid, value);
    }
    QString elementUuid() const
    {
        return value(RecordingPropertyNames::GlobalNavigation::ElementUuid);
    }
    void setElementUuid(const QString &value)
    {
        setValue(RecordingPropertyNames::GlobalNavigation::ElementUuid, value);
    }
};

using PdGlobalNavigationElementV1Ptr = std::shared_ptr<PdGlobalNavigationElementV1>;
using PdGlobalNavigationElementV1ConstPtr = std::shared_ptr<const PdGlobalNavigationElementV1>;

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdGlobalNavigationElementV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdGlobalNavigationElementV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdGlobalNavigationElementV1ConstPtr)
