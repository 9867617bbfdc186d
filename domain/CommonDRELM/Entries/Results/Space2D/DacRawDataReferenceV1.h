/*
 * Holds two references as text properties of a DataEntry, read and written through keys shared
 * with the raw data entry. The accessors add no check of their own, so whether a string is a
 * well-formed UUID is up to the caller.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// Where the raw data of a shot are stored: the UUIDs of their element and of the entry holding it.
class TRASTOR_EXPORT DacRawDataReferenceV1 : public DataEntry
{
public:
    DacRawDataReferenceV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString rawDataRef() const { return value(RawDataPropertyNames::RawDataRef); }
    // Sets one reference only; the entry reference has its own setter, so a caller moving to other
    // raw data has to update both.
    void setRawDataRef(const QString &rawDataRef)
    {
        setValue(RawDataPropertyNames::RawDataRef, rawDataRef);
    }
    QString rawDataEntryRef() const { return value(RawDataPropertyNames::RawDataEntryRef); }
    void setRawDataEntryRef(const QString &rawDataEntryRef)
    {
        setValue(RawDataPropertyNames::RawDataEntryRef, rawDataEntryRef);
    }
};

using DacRawDataReferenceV1Ptr = std::shared_ptr<DacRawDataReferenceV1>;
using DacRawDataReferenceV1ConstPtr = std::shared_ptr<const DacRawDataReferenceV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

// Lets a QVariant carry the entry by value or through either shared pointer; the three are
// distinct meta types.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1ConstPtr)
