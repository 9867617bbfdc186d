/*
 * Declares a processor that takes one channel's periods through evaluate() and adds no data
 * members to those of its base class.
 */
#pragma once

#include <CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h>

namespace CommonDRELM::Evaluation::Processors::Frequency {

// Publishes the frequency of the test voltage from every clean period ("frequency").
class FrequencyProcessor : public SingleChannelProcessor
{
public:
    FrequencyProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                       const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                       const QString &processorName, const QString &deviceIdentification,
                       const unsigned int &channelIndex);
    ~FrequencyProcessor() override;

    // The period arrives as a shared pointer to const, so this call can read it but not change it.
    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const Data::Period> &period) override;
};

} // namespace CommonDRELM::Evaluation::Processors::Frequency
