/*
 * Sets up the evaluation of one channel: the constructor hands the settings to a new channel task,
 * then publishes the same settings as attributes below the channel's module path. State queries
 * are passed on to the task.
 */
#include "CommonDRELM/Evaluation/Evaluators/PdChannelEvaluator.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>

namespace CommonDRELM::Evaluation::Evaluators {

QVariant PublishedEvaluationProperty(const QVariant &value)
{
    // Turns {"frequency", "qiec"} into "frequency;qiec", the single-text form that
    // RefreshProcessorMap splits. Values of other types keep their type.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(';'));
    return value;
}

PdChannelEvaluator::PdChannelEvaluator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                       const QString &deviceIdentification,
                                       const Devices::Channels::ChannelInformation &channel,
                                       const QHash<QString, QVariant> &channelEvaluationProperties)
    : Devices::PdDeviceChannelEvaluationContextVisitor(reader, deviceIdentification,
                                                       channel.getChannelIndex())
    , m_properties(channelEvaluationProperties)
    , m_task(std::make_shared<Tasks::SingleChannelEvaluationTask>(
          reader, deviceIdentification, channel.getChannelIndex(), channelEvaluationProperties))
{
    publishChannelEvaluationProperties();
}

PdChannelEvaluator::~PdChannelEvaluator() = default;

Tasks::SingleChannelEvaluationTask::SingleChannelEvaluationState
PdChannelEvaluator::getEvaluationState() const
{
    return m_task->getEvaluationState();
}

bool PdChannelEvaluator::isChannelEnabled() const
{
    // Does not read the configured flag; getEvaluationState() reports that as channelEnabled.
    return true;
}

bool PdChannelEvaluator::publishChannelEvaluationProperties()
{
    // The "%1" stands in the path as a placeholder that the loop fills with each property key, so
    // the channel path is built once.
    const QString pathTemplate =
        getChannelContextPath(Shared::GuiContexts::Modules, QStringLiteral("%1"));
    for (auto property = m_properties.cbegin(); property != m_properties.cend(); ++property)
        CreateEvaluationAttribute(getAppConfig(), pathTemplate.arg(property.key()),
                                  PublishedEvaluationProperty(property.value()),
                                  Bramlet::Notification::AnyCreatePoint);
    return true;
}

} // namespace CommonDRELM::Evaluation::Evaluators
