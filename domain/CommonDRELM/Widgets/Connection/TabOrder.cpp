#include "TabOrder.h"

#include <QWidget>

namespace CommonDRELM::Widgets::Connection {

namespace {

bool TabOrderIsStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// The Tab stops of the part (itself included) in the order the window's chain has them.
QList<QWidget *> TabOrderStopsOf(QWidget *part)
{
    QList<QWidget *> stops;
    QWidget *const start = part->window();
    QWidget *widget = start;
    do {
        if ((widget == part || part->isAncestorOf(widget)) && TabOrderIsStop(widget))
            stops << widget;
        widget = widget->nextInFocusChain();
    } while (widget && widget != start);
    return stops;
}

} // namespace

void ChainTabStopsInReadingOrder(QWidget *container, const QList<QWidget *> &parts)
{
    if (!container)
        return;
    // The stops go right behind the container's own place in the chain, which stays where the
    // screen put it; for that the container takes Tab for the moment.
    const Qt::FocusPolicy policy = container->focusPolicy();
    container->setFocusPolicy(Qt::TabFocus);
    QWidget *anchor = container;
    for (QWidget *part : parts) {
        if (!part)
            continue;
        for (QWidget *stop : TabOrderStopsOf(part)) {
            QWidget::setTabOrder(anchor, stop);
            anchor = stop;
        }
    }
    container->setFocusPolicy(policy);
}

} // namespace CommonDRELM::Widgets::Connection
