#include "CommonDRELM/Entries/NestedEntryDefault.h"

#include <QMetaType>

namespace CommonDRELM::Entries {

QVariant NestedEntryDefault(const char *metaTypeName)
{
    const int type = QMetaType::type(metaTypeName);
    if (type == QMetaType::UnknownType)
        return QVariant();
    // A null copy makes the meta type construct its default value.
    return QVariant(type, nullptr);
}

} // namespace CommonDRELM::Entries
