/*
 * Sends a step's progress in percent to a widget of the host, which is known only by a property
 * name and a method signature. Capturing stores the widget and the two names; reporting copies
 * them into a call queued on the application object, so that the widget's method runs in the GUI
 * thread and a report changes no state here.
 */
#include "StepProgress.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QVariant>

namespace StepTypePlugins::Fennick {

void StepProgress::captureProgressTarget(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    const QPointer<QWidget> parentWidget = container.parentWidget;
    if (!parentWidget)
        return;
    // A parent widget without this property gives a null target, which replaces the previous one
    // and silences later reports.
    m_progressWidget = parentWidget->property("SequenceTableViewInnerPtr").value<QWidget *>();
    m_stepName = container.stepName;
    m_sequenceName = container.sequenceName;
}

void StepProgress::reportProgress(int percent) const
{
    const QPointer<QWidget> widget = m_progressWidget;
    if (!widget || !QCoreApplication::instance())
        return;
    // The widget is only looked at in the GUI thread, where it lives and may be deleted at any
    // time; the step never waits for the call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [widget, percent, step = m_stepName, sequence = m_sequenceName] {
            // The widget can be deleted while the call is still queued; the captured QPointer is
            // null by then.
            if (!widget)
                return;
            const QMetaObject *metaObject = widget->metaObject();
            // The text must match the normalized signature exactly; a widget without such a method
            // gives -1 and the report is dropped.
            const int index = metaObject->indexOfMethod("setProgressBar(int,QString,QString)");
            if (index < 0)
                return;
            metaObject->method(index).invoke(widget.data(), Qt::DirectConnection,
                                             Q_ARG(int, percent), Q_ARG(QString, step),
                                             Q_ARG(QString, sequence));
        },
        Qt::QueuedConnection);
}

bool StepProgress::hasProgressWidget() const
{
    return !m_progressWidget.isNull();
}

} // namespace StepTypePlugins::Fennick
