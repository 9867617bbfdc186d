#pragma once

#include <CommonDRELM/Evaluation/Evaluators/PdChannelEvaluator.h>
#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace CommonDRELM {
class NetworkConsole;
}
namespace CommonDRELM::Tasks {
class DeviceEvaluationTask;
}

namespace CommonDRELM::Evaluation::Evaluators {

// The root of the evaluation of one PD device: publishes the device's evaluation settings,
// owns the device task and one channel evaluator per channel, and answers the network-console
// commands "evaluation" and "help".
//
// Threads per device: this evaluator's (voltage scopes, device processors); per channel the
// channel evaluator's, one queue thread per channel processor and the charge-over-time worker's.
// Producers append under the consumer's mutex and wake it; the consumer swaps the whole queue
// out. No queue has a bound: nothing is dropped when a thread falls behind. Prepared periods and
// scopes come from rings of 100 and 10 objects; an object a queue or processor still holds is never
// prepared again. Idle threads wait on a condition (this one at most 5 ms, for its time-out).
class PdDeviceEvaluator : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PdDeviceEvaluator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                      const QString &deviceIdentification,
                      const QHash<QString, QVariant> &deviceEvaluationProperties,
                      const QList<Devices::Channels::ChannelInformation> &channels,
                      const QHash<QString, QVariant> &channelEvaluationProperties);
    ~PdDeviceEvaluator() override;

    // The answers of the console commands.
    QString handleConsoleCommand(const QString &command, const QStringList &arguments);
    QString handleHelpCommand(const QString &command, const QStringList &arguments);

private:
    std::shared_ptr<Tasks::DeviceEvaluationTask> m_deviceTask;
    QList<std::shared_ptr<PdChannelEvaluator>> m_channelEvaluators;
    std::unique_ptr<NetworkConsole> m_console;
};

} // namespace CommonDRELM::Evaluation::Evaluators
