#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Utilities {
class DataEntryMonitor;
class NotificationWrapper;
} // namespace Utilities
namespace CommonDRELM::Evaluation::Evaluators {
class DeviceEvaluator;
}
namespace CommonDRELM::Evaluation::Processors {
class AbstractDeviceProcessor;
}

namespace CommonDRELM::Tasks {

// Serves the device evaluator of one PD device: keeps its processors in step with
// "used_evaluators", feeds it the device's voltage scopes and runs it while at least one channel
// of the device is enabled. The state may be queried from any thread.
class DeviceEvaluationTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    struct DeviceEvaluationTaskState
    {
        QString availableProcessors;
        QString enabledChannelEvaluations;
    };

    DeviceEvaluationTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QString &channelEnablePattern, const QString &deviceIdentification,
                         const QHash<QString, QVariant> &evaluationProperties);
    ~DeviceEvaluationTask() override;

    DeviceEvaluationTaskState getDeviceEvaluationState() const;
    std::shared_ptr<Evaluation::Evaluators::DeviceEvaluator> getDeviceEvaluator() const;

private Q_SLOTS:
    void onChannelEvaluationEnableFlagChanged(const QString &strFullPath, const QVariant &newValue);

private:
    void refeshProcessors(const QString &usedEvaluators);
    void initializeEnableEvaluationMonitoring();
    void onVoltageScopeAdded(Utilities::DataEntryMonitor &monitor, const QString &uuid);

    QString m_channelEnablePattern;
    QString m_deviceIdentification;
    std::shared_ptr<Utilities::DataEntryMonitor> m_voltageScopeMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_processorListWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_channelEnableWatcher;
    // Guards the enabled channel paths and the processors against the state queries.
    mutable QMutex m_stateMutex;
    QStringList m_enabledChannelPaths;
    std::shared_ptr<Evaluation::Evaluators::DeviceEvaluator> m_deviceEvaluator;
    QHash<QString, std::shared_ptr<Evaluation::Processors::AbstractDeviceProcessor>> m_processors;
};

} // namespace CommonDRELM::Tasks
