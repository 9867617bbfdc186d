/*
 * Creates Qt's plain Unix dispatcher through a private Qt header.
 */
#include "PlainEventDispatcher.h"

#include <QtCore/private/qeventdispatcher_unix_p.h>

namespace Utilities {

QAbstractEventDispatcher *MakePlainEventDispatcher()
{
    return new QEventDispatcherUNIX;
}

} // namespace Utilities
