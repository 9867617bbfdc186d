#pragma once

#include <QList>

class QWidget;

namespace CommonDRELM::Widgets::Connection {

// Widgets that join a screen after it is in its window come last in the window's Tab chain
// (Qt 5 appends them there). Puts the Tab stops of the parts, part after part, right behind the
// container's place in the chain, so Tab reaches them where the operator reads them.
void ChainTabStopsInReadingOrder(QWidget *container, const QList<QWidget *> &parts);

} // namespace CommonDRELM::Widgets::Connection
