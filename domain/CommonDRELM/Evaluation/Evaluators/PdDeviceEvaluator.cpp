/*
 * Brings up the evaluation of one PD device and answers console queries about it. The constructor
 * makes the device task, registers the commands, publishes the device properties and then makes
 * one evaluator per channel. The console handlers read the task and the channel evaluators through
 * a captured pointer to this object, which fixes the order of both construction and teardown.
 * Command answers are plain text with "\r\n" line ends, put together from the states that the
 * tasks report.
 */
#include "CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/NetworkConsole.h>
#include <CommonDRELM/Tasks/DeviceEvaluationTask.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <QThread>

namespace CommonDRELM::Evaluation::Evaluators {
namespace {

Shared::GuiContexts::ReaderInterface::ConstPtr
PdDeviceEvaluationContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                          const QString &deviceIdentification)
{
    // Appends these four parts to the Modules context, so that a bare property key passed to
    // getAttributePath later lands below this device's evaluation node.
    return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        reader, QMap<Shared::GuiContexts::Type, QStringList>{
                    {Shared::GuiContexts::Modules,
                     {QStringLiteral("pd"), QStringLiteral("evaluation"), QStringLiteral("devices"),
                      deviceIdentification}}});
}

// The form of QString::arg that fills several places at once takes only strings, so flags are
// turned into text before they join a path there.
QString EvaluationBoolText(const bool &value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

PdDeviceEvaluator::PdDeviceEvaluator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                     const QString &deviceIdentification,
                                     const QHash<QString, QVariant> &deviceEvaluationProperties,
                                     const QList<Devices::Channels::ChannelInformation> &channels,
                                     const QHash<QString, QVariant> &channelEvaluationProperties)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(PdDeviceEvaluationContext(reader, deviceIdentification))
{
    // 1. the device evaluation context (above); 2. the pattern of the channel enable flags;
    // 3. the device task; 4. the console commands; 5. the device properties; 6. the channels.
    const Devices::PdDeviceContextVisitor device(reader, deviceIdentification);
    // The "*" takes the place of the channel index, so one pattern covers the enable flags of all
    // the device's channels. These lie under "devices", outside the "evaluation" branch of this
    // object's own context, hence the separate visitor.
    const QString enablePattern = device.getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("pd"), QStringLiteral("devices"), deviceIdentification,
                    QStringLiteral("channels"), QStringLiteral("*"), QStringLiteral("enabled")});
    m_deviceTask = std::shared_ptr<Tasks::DeviceEvaluationTask>(
        new Tasks::DeviceEvaluationTask(getContext(), enablePattern, deviceIdentification,
                                        deviceEvaluationProperties),
        [](Tasks::DeviceEvaluationTask *task) {
            // Deleted at once in its own thread, so that its evaluator thread has ended when the
            // device evaluator is gone; from another thread through its event loop.
            if (QThread::currentThread() == task->thread())
                delete task;
            else
                task->deleteLater();
        });
    m_console = std::make_unique<NetworkConsole>(reader);
    // Registered only after the task has been made, because the "device" sub-command uses
    // m_deviceTask without a null check.
    m_console->registerForCommand(QStringLiteral("evaluation"), QStringLiteral("Trastor"),
                                  [this](const QString &command, const QStringList &arguments) {
                                      return handleConsoleCommand(command, arguments);
                                  });
    m_console->registerForCommand(QStringLiteral("help"), QStringLiteral("Trastor"),
                                  [this](const QString &command, const QStringList &arguments) {
                                      return handleHelpCommand(command, arguments);
                                  });
    const auto appConfig = getAppConfig();
    for (auto property = deviceEvaluationProperties.cbegin();
         property != deviceEvaluationProperties.cend(); ++property) {
        const QString path = getAttributePath(Shared::GuiContexts::Modules, property.key());
        const QVariant value = PublishedEvaluationProperty(property.value());
        // An attribute may exist already, for instance from an earlier evaluator of the same
        // device; it is then overwritten and its watchers are notified. Without a configuration
        // the other branch is taken, where the helper does nothing.
        if (appConfig && appConfig->getAttributesQueryInterface()->getAttribute(path))
            WriteEvaluationAttribute(appConfig, path, value);
        else
            CreateEvaluationAttribute(appConfig, path, value,
                                      Bramlet::Notification::AnyCreatePoint);
    }
    // The channels get the original reader, not this object's suffixed context, as each evaluator
    // builds its own channel context from it. All share one set of channel properties.
    for (const auto &channel : channels)
        m_channelEvaluators.append(std::make_shared<PdChannelEvaluator>(
            reader, deviceIdentification, channel, channelEvaluationProperties));
}

PdDeviceEvaluator::~PdDeviceEvaluator()
{
    // The console goes first, since its handlers hold a bare pointer to this object and read the
    // members released next.
    m_console.reset();
    m_channelEvaluators.clear();
    m_deviceTask.reset();
}

QString PdDeviceEvaluator::handleConsoleCommand(const QString &command,
                                                const QStringList &arguments)
{
    // For "evaluation" without arguments, the help call gets {"evaluation"} and so adds the usage
    // text to the message.
    if (command != QLatin1String("evaluation") || arguments.isEmpty())
        return QStringLiteral("missing sub-command\r\n") +
               handleHelpCommand(QStringLiteral("help"), {command});
    QStringList remaining = arguments;
    const QString subCommand = remaining.takeFirst();
    QString answer;
    if (subCommand == QLatin1String("channel")) {
        // The index may be left out: "evaluation channel" asks for channel 0. Text that toUInt
        // cannot convert also gives 0.
        const QString indexText = remaining.isEmpty() ? QStringLiteral("0") : remaining.first();
        const unsigned int index = indexText.toUInt();
        // This answer stands unless an evaluator with the index is found below.
        answer = QStringLiteral("invalid channel index=%1").arg(index);
        for (const auto &channel : std::as_const(m_channelEvaluators)) {
            if (channel->getChannelIndex() != index)
                continue;
            const auto state = channel->getEvaluationState();
            // Each arg() call with two strings fills its places in one pass, so a "%2" inside a
            // path would not be taken for a placeholder.
            answer = QStringLiteral("Channel %1 evaluation overview:\r\n").arg(index) +
                     QStringLiteral("  Device Active Path = %1\r\n  Device Active = %2\r\n")
                         .arg(state.deviceActivePath, EvaluationBoolText(state.deviceActive)) +
                     QStringLiteral("  Channel Enabled Path = %1\r\n  Channel Enabled = %2\r\n")
                         .arg(state.channelEnabledPath, EvaluationBoolText(state.channelEnabled)) +
                     QStringLiteral("  Running (evaluator|qtut) = %1|%2\r\n")
                         .arg(state.evaluatorRunning, state.qtutRunning) +
                     QStringLiteral("  Processors = [%1]\r\n").arg(state.processors);
        }
    } else if (subCommand == QLatin1String("device")) {
        const QString available = m_deviceTask->getDeviceEvaluationState().availableProcessors;
        const QString enabled = m_deviceTask->getDeviceEvaluationState().enabledChannelEvaluations;
        QString channels;
        for (const auto &channel : std::as_const(m_channelEvaluators)) {
            if (channel->isChannelEnabled())
                channels += QStringLiteral("%1#%2 ")
                                .arg(channel->getChannelIndex())
                                .arg(channel->getClassIdentification());
        }
        // Each channel entry ends in a space, as in "0#a 1#a ", and trimmed() removes the last
        // one.
        answer = QStringLiteral("Device evaluation overview:\r\n") +
                 QStringLiteral("  Available processors = %1 \r\n").arg(available) +
                 QStringLiteral("  Enabled channel evaluations = %1\r\n").arg(enabled) +
                 QStringLiteral("  Enabled evaluation channels = %1\r\n").arg(channels.trimmed());
    }
    // Both known sub-commands always set an answer, so an empty one means that the sub-command was
    // unknown.
    if (answer.isEmpty())
        answer = QStringLiteral("invalid command syntax\r\n") +
                 handleHelpCommand(QStringLiteral("help"), {command});
    return answer;
}

QString PdDeviceEvaluator::handleHelpCommand(const QString &command, const QStringList &arguments)
{
    if (command != QLatin1String("help"))
        return QString();
    // Only the first argument selects the topic; without one, or with another word, the general
    // list of commands is the answer.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("evaluation"))
        return QStringLiteral("usage: evaluation [device|channel] [<channelIndex>]\r\n") +
               QStringLiteral("       device: query the device evaluation status\r\n") +
               QStringLiteral("       channel <channelIndex>: query the evaluation status for the "
                              "given channel\r\n");
    return QStringLiteral("the following commands are supported: evaluation");
}

} // namespace CommonDRELM::Evaluation::Evaluators
