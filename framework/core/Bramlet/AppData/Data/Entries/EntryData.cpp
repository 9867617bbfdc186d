#include "EntryData.h"

namespace Bramlet::AppData::Data::Entries {

EntryData::EntryData(const EntrySerializeInformation &serializeInformation,
                     const EntryDeserializeInformation &deserializeInformation)
    : serializeInformation(serializeInformation), deserializeInformation(deserializeInformation)
{}

EntryData::~EntryData() = default;

} // namespace Bramlet::AppData::Data::Entries
