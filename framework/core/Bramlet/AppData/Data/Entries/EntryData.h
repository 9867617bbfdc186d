#pragma once

#include <Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h>
#include <Bramlet/AppData/Data/Entries/EntrySerializeInformation.h>

namespace Bramlet::AppData::Data::Entries {

// The record an entry keeps: its description and where it is stored.
class EntryData
{
public:
    EntryData(const EntrySerializeInformation &serializeInformation,
              const EntryDeserializeInformation &deserializeInformation);
    virtual ~EntryData();

    EntrySerializeInformation serializeInformation;
    EntryDeserializeInformation deserializeInformation;
};

} // namespace Bramlet::AppData::Data::Entries
