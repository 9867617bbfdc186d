/*
 * Watches the step's widget from its creation and turns its first Close or Destroy event into one
 * widgetClosed signal.
 */
#include "WidgetStepTypeUiHolder.h"

#include <Shared/Logging/Log.h>

#include <QEvent>

namespace Utilities::MeasurementLogic {

WidgetStepTypeUiHolder::WidgetStepTypeUiHolder(QWidget *hostWidget) : WidgetHolder(hostWidget)
{}

WidgetStepTypeUiHolder::~WidgetStepTypeUiHolder() = default;

void WidgetStepTypeUiHolder::openWidgetStepTypeUi(const StepExecutionContainer &container,
                                                  const UiCreator &creator)
{
    if (!creator) {
        MODULE_LOG().warning() << "WidgetStepTypeUiHolder::openWidgetStepTypeUi() is called "
                                  "without a creator widget function";
        return;
    }
    // Container and creator are copied, as the lambda may run later in the GUI thread, when the
    // caller's references are gone.
    openWidgetWithCreator([this, container, creator]() -> QWidget * {
        WidgetStepTypeUi *ui = creator(container);
        if (ui)
            ui->installEventFilter(this);
        return ui;
    });
}

bool WidgetStepTypeUiHolder::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *current = widget();
    if (current && watched == current && m_reportedWidget != current) {
        if (event->type() == QEvent::Close) {
            // Marked before the signal, so that events caused by its slots are not reported again.
            m_reportedWidget = current;
            // The filter sees Close before the widget's own closeEvent, so the result has to be
            // set by then.
            const auto *ui = qobject_cast<WidgetStepTypeUi *>(current);
            Q_EMIT widgetClosed(ui ? ui->getResult() : QString());
        } else if (event->type() == QEvent::Destroy) {
            m_reportedWidget = current;
            Q_EMIT widgetClosed(QLatin1String(""));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Utilities::MeasurementLogic
