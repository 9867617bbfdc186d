#pragma once

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

namespace Bramlet::AppConfig::Attributes {

// The read function of an attribute backed by a module's object.
struct CustomAttributeReadFunction
{
    bool operator()(const QVariant &stored, QVariant &value) const;
    Interfaces::CustomAttributeDataInterface::Ptr data;
};

// The write function of an attribute backed by a module's object.
struct CustomAttributeWriteFunction
{
    bool operator()(QVariant &stored, const QVariant &value) const;
    Interfaces::CustomAttributeDataInterface::Ptr data;
};

// Details whose functions call the object: read for access 1 and 3, write for 2 and 3; the
// access mode follows from the functions present.
AttributeCreateData::AttributeCreateDataDetails
MakeCustomAttributeDetails(const QVariant &value,
                           const Interfaces::CustomAttributeDataInterface::Ptr &data,
                           const int &accessMode);

// True when both details reach their values the same way: neither has functions, or both
// call the same object with the same functions. Other function objects cannot be compared and
// count as different.
bool HaveSameAttributeFunctions(const AttributeCreateData::AttributeCreateDataDetails &first,
                                const AttributeCreateData::AttributeCreateDataDetails &second);

} // namespace Bramlet::AppConfig::Attributes
