#include "CommonDRELM/Entries/Recording/PdGlobalNavigationType.h"

namespace CommonDRELM::Entries::Recording {

QDataStream &operator<<(QDataStream &stream, const PdGlobalNavigationType type)
{
    return stream << qint32(type);
}

QDataStream &operator>>(QDataStream &stream, PdGlobalNavigationType &type)
{
    qint32 value = 0;
    stream >> value;
    type = PdGlobalNavigationType(value);
    return stream;
}

} // namespace CommonDRELM::Entries::Recording
