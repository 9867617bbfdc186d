#pragma once

#include <QEvent>

namespace Shared {

// The type of the clean-up event that the main program posts to the application object at
// shut-down: QEvent::User + 1 (1001), fixed. The monitors on the application object leave its
// event filters when they see it.
constexpr QEvent::Type CleanUpEventType = QEvent::Type(QEvent::User + 1);

} // namespace Shared
