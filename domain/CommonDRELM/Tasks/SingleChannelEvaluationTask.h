#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QVariant>

#include <memory>

class QThread;
namespace Utilities {
class DataEntryMonitor;
class NotificationWrapper;
} // namespace Utilities
namespace CommonDRELM::Evaluation::Evaluators {
class SingleChannelEvaluator;
}
namespace CommonDRELM::Evaluation::Processors {
class AbstractSingleChannelProcessor;
class QtUtWorker;
} // namespace CommonDRELM::Evaluation::Processors

namespace CommonDRELM::Tasks {

// Serves the evaluator of one channel: keeps its processors in step with "used_evaluators",
// feeds it the channel's period blocks, passes the gating status on, runs it and the channel's
// charge-over-time worker while the device is active and the channel enabled. The state may be
// queried from any thread.
class SingleChannelEvaluationTask : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned int DefaultQtUtUpdatePeriod = 500;
    static constexpr unsigned int QtUtWindowMinutes = 10;

    struct SingleChannelEvaluationState
    {
        QString deviceActivePath;
        bool deviceActive = false;
        QString channelEnabledPath;
        bool channelEnabled = false;
        QString evaluatorRunning;
        QString qtutRunning;
        QString processors;
    };

    SingleChannelEvaluationTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                const QString &deviceIdentification,
                                const unsigned int &channelIndex,
                                const QHash<QString, QVariant> &evaluationProperties);
    ~SingleChannelEvaluationTask() override;

    SingleChannelEvaluationState getEvaluationState() const;
    std::shared_ptr<Evaluation::Evaluators::SingleChannelEvaluator> getChannelEvaluator() const;
    const Evaluation::Processors::QtUtWorker *getQtUtWorker() const;

private:
    void refeshProcessors(const QString &usedEvaluators);
    void checkIfChannelIsEnabled();
    void setupGating();
    void setupQtUtWorkerThread();
    void onPeriodBlockAdded(Utilities::DataEntryMonitor &monitor, const QString &uuid);

    unsigned int m_channelIndex;
    Devices::PdDeviceChannelContextVisitor m_channelVisitor;
    Devices::PdDeviceChannelEvaluationContextVisitor m_channelEvaluationVisitor;
    std::shared_ptr<Evaluation::Evaluators::SingleChannelEvaluator> m_channelEvaluator;
    std::shared_ptr<Utilities::DataEntryMonitor> m_periodMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_processorListWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_enabledWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_gatingWatcher;
    // Guards the processors against the state queries.
    mutable QMutex m_stateMutex;
    QHash<QString, std::shared_ptr<Evaluation::Processors::AbstractSingleChannelProcessor>>
        m_processors;
    QThread *m_qtutThread = nullptr;
    Evaluation::Processors::QtUtWorker *m_qtutWorker = nullptr;
    std::shared_ptr<Utilities::NotificationWrapper> m_activeWatcher;
};

} // namespace CommonDRELM::Tasks
