#pragma once

#include <CommonDRELM/Evaluation/Evaluators/PdChannelEvaluator.h>
#include <CommonDRELM/Export.h>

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
class TRASTOR_EXPORT PdDeviceEvaluator : public QObject, public Utilities::GuiContextVisitor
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
