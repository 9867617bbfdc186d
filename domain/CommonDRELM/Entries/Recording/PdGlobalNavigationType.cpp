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

void RegisterPdGlobalNavigationType()
{
    static const bool registered = [] {
        qRegisterMetaType<PdGlobalNavigationType>();
        qRegisterMetaTypeStreamOperators<PdGlobalNavigationType>(
            QMetaType::typeName(qMetaTypeId<PdGlobalNavigationType>()));
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

// Stored kinds are read by name, also before any element holding one was built.
[[maybe_unused]] const bool PdGlobalNavigationTypeAtLoad = (RegisterPdGlobalNavigationType(), true);

} // namespace

} // namespace CommonDRELM::Entries::Recording
