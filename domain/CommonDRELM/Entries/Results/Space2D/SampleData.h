#pragma once

#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {

// One sample of a recorded signal.
using SampleData = qint32;

} // namespace CommonDRELM::Entries::Results::Space2D
