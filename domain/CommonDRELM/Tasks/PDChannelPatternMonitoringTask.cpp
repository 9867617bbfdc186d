#include "CommonDRELM/Tasks/PDChannelPatternMonitoringTask.h"

#include <CommonDRELM/Evaluation/EvaluationSupport.h>

#include <Utilities/BindingNotificationWrapper.h>

namespace CommonDRELM::Tasks {

PDChannelPatternMonitoringTask::PDChannelPatternMonitoringTask(QObject *parent)
    : QObject(parent)
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *bindings) { bindings->deleteLater(); })
{}

PDChannelPatternMonitoringTask::~PDChannelPatternMonitoringTask() = default;

void PDChannelPatternMonitoringTask::monitorPatternProperty(const QString &sourcePath,
                                                            const QString &targetPath)
{
    // The copy holds the repository, not the task: the bindings are deleted later than it.
    const auto appConfig = getAppConfig();
    m_bindings->addBinding<QVariant>(
        [appConfig, targetPath](const QVariant &value) {
            Evaluation::WriteEvaluationAttribute(appConfig, targetPath, value);
        },
        sourcePath);
}

} // namespace CommonDRELM::Tasks
