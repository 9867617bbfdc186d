#include "ElementSerializeInformation.h"

namespace Bramlet::AppData::Data::Elements {

ElementSerializeInformation::ElementSerializeInformation() = default;

ElementSerializeInformation::ElementSerializeInformation(
    const quint64 &timestamp, const bool &active, const Entries::EntrySerializeInformation &entry)
    : timestamp(timestamp), active(active), entry(entry)
{}

ElementSerializeInformation::ElementSerializeInformation(const ElementSerializeInformation &other) =
    default;

ElementSerializeInformation &
ElementSerializeInformation::operator=(const ElementSerializeInformation &other) = default;

ElementSerializeInformation::~ElementSerializeInformation() = default;

Entries::EntrySerializeInformation ElementSerializeInformation::getEntrySerializeInformation() const
{
    return entry;
}

} // namespace Bramlet::AppData::Data::Elements
