#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Cable {

// One joint on a cable core: its index, its offset along the cable in metres (from the origin
// of the cable's length), when it was made, its material and a comment.
class TRASTOR_EXPORT CableJointV1 : public DataEntry
{
public:
    CableJointV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    // Metres from the origin of the cable's length; 0.0 when not a number.
    double offset() const { return value(CablePropertyNames::Offset); }
    void setOffset(double offset) { setValue(CablePropertyNames::Offset, offset); }
};

using CableJointV1Ptr = std::shared_ptr<CableJointV1>;
using CableJointV1ConstPtr = std::shared_ptr<const CableJointV1>;

} // namespace CommonDRELM::Entries::Cable

Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableJointV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableJointV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableJointV1ConstPtr)
