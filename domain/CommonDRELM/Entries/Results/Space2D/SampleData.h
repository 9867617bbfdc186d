#pragma once

#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {

// One digitised sample in the raw units of its channel.
struct SampleData
{
    qint32 value = 0;
};

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_TYPEINFO(CommonDRELM::Entries::Results::Space2D::SampleData, Q_PRIMITIVE_TYPE);
