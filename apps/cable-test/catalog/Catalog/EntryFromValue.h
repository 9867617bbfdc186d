#pragma once

#include <CommonDRELM/DataEntry.h>

#include <QVariant>

namespace Catalog {

// The data entry an element's value holds, directly or through the registered conversions;
// null when it holds none. P is DataEntryPtr or DataEntryConstPtr.
template<typename P> P EntryFromValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<P>())
        return value.value<P>();
    QVariant converted = value;
    if (converted.convert(qMetaTypeId<P>()))
        return converted.value<P>();
    return nullptr;
}

} // namespace Catalog
