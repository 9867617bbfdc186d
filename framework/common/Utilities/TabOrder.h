#pragma once

#include <Shared/Export.h>

#include <QList>

class QWidget;

namespace Utilities {

// The Tab stops below the container (itself left out) in the order of its layouts: the items of a
// layout one after the other, a widget before its children, children outside any layout after
// those in one. In rows and columns of box layouts that is the order the operator reads.
QUENBY_EXPORT QList<QWidget *> TabStopsInLayoutOrder(QWidget *container);

// Widgets that join a window late come last in its Tab chain (Qt appends them there). Puts the
// container's stops, in layout order, right behind the container's own place in the chain.
QUENBY_EXPORT void ChainTabStopsInLayoutOrder(QWidget *container);

} // namespace Utilities
