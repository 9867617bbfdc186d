#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Tasks/SingleChannelEvaluationTask.h>

#include <QHash>
#include <QVariant>

#include <memory>

namespace CommonDRELM::Devices::Channels {
class ChannelInformation;
}

namespace CommonDRELM::Evaluation::Evaluators {

// The evaluation of one PD channel: publishes the channel's evaluation settings and owns the
// channel task. A copy shares the task.
class PdChannelEvaluator : public Devices::PdDeviceChannelEvaluationContextVisitor
{
public:
    PdChannelEvaluator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                       const QString &deviceIdentification,
                       const Devices::Channels::ChannelInformation &channel,
                       const QHash<QString, QVariant> &channelEvaluationProperties);
    PdChannelEvaluator(const PdChannelEvaluator &other) = default;
    ~PdChannelEvaluator() override;

    Tasks::SingleChannelEvaluationTask::SingleChannelEvaluationState getEvaluationState() const;
    bool isChannelEnabled() const;

private:
    bool publishChannelEvaluationProperties();

    QHash<QString, QVariant> m_properties;
    std::shared_ptr<Tasks::SingleChannelEvaluationTask> m_task;
};

// The value under which an evaluation property is published: a list joined with ";".
QVariant PublishedEvaluationProperty(const QVariant &value);

} // namespace CommonDRELM::Evaluation::Evaluators
