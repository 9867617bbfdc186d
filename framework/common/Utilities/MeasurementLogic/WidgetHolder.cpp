/*
 * Opens a widget in the GUI thread for a caller in any thread. openWidgetWithCreator stores the
 * creator, then either opens at once or moves the holder to the GUI thread and posts it a user
 * event, which event() turns into openWidget(). The outcome is told by signal; a call while a
 * widget still exists emits none.
 */
#include "WidgetHolder.h"

#include <Shared/Logging/Log.h>

#include <QApplication>
#include <QLayout>
#include <QStackedLayout>
#include <QThread>

namespace Utilities::MeasurementLogic {

WidgetHolder::WidgetHolder(QWidget *hostWidget) : m_hostWidget(hostWidget)
{}

WidgetHolder::~WidgetHolder() = default;

void WidgetHolder::openWidgetWithCreator(const std::function<QWidget *()> &creator)
{
    m_creator = creator;
    QThread *guiThread = QCoreApplication::instance()->thread();
    if (thread() == guiThread) {
        openWidget();
        return;
    }
    if (thread() != QThread::currentThread()) {
        MODULE_LOG().critical() << Q_FUNC_INFO
                                << " Could not move WidgetHolder to main thread because objects "
                                   "can only be"
                                << " moved by creating thread.";
    }
    // Qt refuses this move from a foreign thread. The event below then reaches the holder in its
    // old thread, where openWidget() emits widgetOpenFailed.
    moveToThread(guiThread);
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

bool WidgetHolder::event(QEvent *event)
{
    // Other events keep their handling, so that the holder can be deleted in its thread.
    if (event->type() != QEvent::User)
        return QObject::event(event);
    openWidget();
    return true;
}

QPointer<QWidget> WidgetHolder::widget()
{
    return m_widget;
}

void WidgetHolder::openWidget()
{
    // The QPointer turns null when the widget is deleted, after which a new one can be opened.
    if (m_widget)
        return;
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        Q_EMIT widgetOpenFailed();
        return;
    }
    if (!m_creator) {
        MODULE_LOG().warning() << "WidgetHolder::openWidget() has no widget creator";
        Q_EMIT widgetOpenFailed();
        return;
    }
    m_widget = m_creator();
    if (!m_widget) {
        MODULE_LOG().warning() << "WidgetHolder::openWidget() the creator made no widget";
        Q_EMIT widgetOpenFailed();
        return;
    }
    if (m_hostWidget) {
        m_widget->setParent(m_hostWidget);
        if (!m_hostWidget->layout())
            new QStackedLayout(m_hostWidget);
        m_hostWidget->layout()->addWidget(m_widget);
    }
    // The widget is the receiver, so the connection ends by itself if the widget goes first.
    connect(this, &QObject::destroyed, m_widget.data(), &QObject::deleteLater);
    // Must follow setParent(), which hides the widget.
    m_widget->show();
    Q_EMIT widgetOpened(m_widget);
}

} // namespace Utilities::MeasurementLogic
