#pragma once

#include <CommonDRELM/Clock.h>
#include <CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h>

#include <Shared/AtomicExchange.h>

namespace CommonDRELM::Data {
class SynchronizedPattern;
}
namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Evaluation::Processors::Pattern {

// Counts every clean period into the channel's pattern (720 x 360, parameters from the
// channel's configuration) and publishes it rendered whenever "pattern_publish_time" seconds of
// signal time have passed since the last publication ("pattern").
class PatternProcessor : public SingleChannelProcessor
{
public:
    PatternProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                     const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                     const QString &processorName, const QString &deviceIdentification,
                     const unsigned int &channelIndex);
    ~PatternProcessor() override;

    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const Data::Period> &period) override;

    std::shared_ptr<Data::SynchronizedPattern> getSynchronizedPattern() const;

private:
    std::shared_ptr<Data::SynchronizedPattern> m_synchronizedPattern;
    std::shared_ptr<Utilities::NotificationWrapper> m_publishTimeWrapper;
    Clock m_evaluationClock{1.0};
    // Seconds of signal time.
    double m_publishInterval = 0.2;
    double m_lastPublishTime = 0.0;
    std::shared_ptr<Shared::AtomicExchange<double>> m_pendingPublishInterval =
        std::make_shared<Shared::AtomicExchange<double>>(0.2);
};

} // namespace CommonDRELM::Evaluation::Processors::Pattern
