#include "TabOrder.h"

#include <QLayout>
#include <QWidget>

namespace Utilities {

namespace {

void TabOrderLayoutWidgets(const QLayout *layout, QList<QWidget *> &widgets)
{
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        if (QWidget *widget = item->widget())
            widgets << widget;
        else if (const QLayout *inner = item->layout())
            TabOrderLayoutWidgets(inner, widgets);
    }
}

void TabOrderCollect(const QWidget *parent, QList<QWidget *> &stops)
{
    QList<QWidget *> children;
    if (const QLayout *layout = parent->layout())
        TabOrderLayoutWidgets(layout, children);
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !children.contains(child))
            children << child;
    }
    for (QWidget *child : qAsConst(children)) {
        if (child->parentWidget() != parent)
            continue;
        if (child->focusPolicy() & Qt::TabFocus)
            stops << child;
        TabOrderCollect(child, stops);
    }
}

} // namespace

QList<QWidget *> TabStopsInLayoutOrder(QWidget *container)
{
    QList<QWidget *> stops;
    if (container)
        TabOrderCollect(container, stops);
    return stops;
}

void ChainTabStopsInLayoutOrder(QWidget *container)
{
    if (!container)
        return;
    // setTabOrder leaves a widget without Tab focus out, so the container takes it for the moment.
    const Qt::FocusPolicy policy = container->focusPolicy();
    container->setFocusPolicy(Qt::TabFocus);
    QWidget *anchor = container;
    for (QWidget *stop : TabStopsInLayoutOrder(container)) {
        QWidget::setTabOrder(anchor, stop);
        anchor = stop;
    }
    container->setFocusPolicy(policy);
}

} // namespace Utilities
