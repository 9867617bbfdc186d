/*
 * Watches a widget tree through event filters and rebuilds its tab order after additions. watch()
 * walks down a new subtree and queues a chain() call, and eventFilter() feeds it the children that
 * join later. KeepFocusOnShownWidget() stands apart from this and moves a window's focus off a
 * hidden widget.
 */
#include "NavigationTabOrder.h"

#include <Utilities/TabOrder.h>

#include <QChildEvent>
#include <QScrollArea>
#include <QWidget>

namespace Widgets {

NavigationTabOrder::NavigationTabOrder(QWidget *navigation)
    : QObject(navigation), m_navigation(navigation)
{
    watch(navigation);
}

void NavigationTabOrder::watch(QObject *object)
{
    if (!object->isWidgetType())
        return;
    // Qt keeps a filter once per object, so a widget that joins again is not filtered twice.
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
    // A burst of additions shares one queued call, which runs from the event loop after the
    // construction under way is finished.
    if (!m_pending) {
        m_pending = true;
        QMetaObject::invokeMethod(this, &NavigationTabOrder::chain, Qt::QueuedConnection);
    }
}

bool NavigationTabOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent *>(event)->child());
    return QObject::eventFilter(watched, event);
}

void NavigationTabOrder::chain()
{
    m_pending = false;
    // A scroll area only frames a page; the page's own fields take the focus.
    for (QScrollArea *area : m_navigation->findChildren<QScrollArea *>())
        area->setFocusPolicy(Qt::NoFocus);
    Utilities::ChainTabStopsInLayoutOrder(m_navigation);
}

void KeepFocusOnShownWidget(QWidget *page)
{
    const QWidget *focused = page ? page->window()->focusWidget() : nullptr;
    if (!focused || focused->isVisible())
        return;
    // The focus chain is a ring, so the walk ends when it is back at the page.
    for (QWidget *widget = page->nextInFocusChain(); widget && widget != page;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisible() && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}

} // namespace Widgets
