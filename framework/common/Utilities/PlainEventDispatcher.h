#pragma once

#include <Shared/Export.h>

class QAbstractEventDispatcher;

namespace Utilities {

// A new event dispatcher for a worker thread whose events are all Qt's own (posted events,
// timers, socket notifiers) and that serves no glib source: Qt's plain Unix dispatcher, whose
// turn does less than glib's main context. Set it on the thread before the thread starts
// (QThread::setEventDispatcher); the thread deletes it when it finishes.
QUENBY_EXPORT QAbstractEventDispatcher *MakePlainEventDispatcher();

} // namespace Utilities
