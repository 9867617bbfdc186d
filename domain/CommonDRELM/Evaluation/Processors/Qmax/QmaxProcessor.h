#pragma once

#include <CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h>

#include <Shared/AtomicExchange.h>

namespace CommonDRELM::Evaluation::Processors::Qmax {

// Publishes the largest positive and negative charge since the last reset whenever one of them
// grows ("qmax"). A reset (the queue stopping) clears both from the next period on.
class QmaxProcessor : public SingleChannelProcessor
{
public:
    QmaxProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                  const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                  const QString &processorName, const QString &deviceIdentification,
                  const unsigned int &channelIndex);
    ~QmaxProcessor() override;

    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const Data::Period> &period) override;
    bool resetProcessorState(const quint64 &timeStamp) override;

private:
    double m_maximumPositive = 0.0;
    double m_maximumNegative = 0.0;
    Shared::AtomicExchange<double> m_negativeReset{0.0};
    Shared::AtomicExchange<double> m_positiveReset{0.0};
};

} // namespace CommonDRELM::Evaluation::Processors::Qmax
