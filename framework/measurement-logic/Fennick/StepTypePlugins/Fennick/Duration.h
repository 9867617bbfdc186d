#pragma once

#include <QVariant>

namespace StepTypePlugins::Fennick {

// The milliseconds of a wait step's "duration": a plain number is milliseconds, otherwise a
// number with a time unit ("1.5 s", "250ms"). False, with a warning, for a text that is neither
// or a duration outside 0 to 2147483647 ms.
bool DurationToMilliseconds(const QVariant &duration, int &milliseconds);

} // namespace StepTypePlugins::Fennick
