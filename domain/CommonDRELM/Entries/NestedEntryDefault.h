#pragma once

#include <CommonDRELM/Export.h>

#include <QVariant>

namespace CommonDRELM::Entries {

// The default value of the type registered under a meta-type name: a default-constructed entry
// (or an empty list of entries) that a property holds by value. An invalid value while this
// process has no type of that name, so that an entry can name a nested type that another part
// of the library brings.
TRASTOR_EXPORT QVariant NestedEntryDefault(const char *metaTypeName);

} // namespace CommonDRELM::Entries
