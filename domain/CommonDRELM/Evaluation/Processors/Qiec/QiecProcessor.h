/*
 * Declares the channel processor that joins a calculator, the time still to be passed to it and
 * the feed that carries its results to QtUtWorker.
 */
#pragma once

#include <CommonDRELM/Evaluation/ChannelQiecFeed.h>
#include <CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h>

namespace CommonDRELM::Evaluation::Calculation {
class QiecCalculator;
}

namespace CommonDRELM::Evaluation::Processors::Qiec {

// Publishes the quasi-peak charge of every period ("qiec"); a dirty period advances the
// calculator with charge 0.
class QiecProcessor : public SingleChannelProcessor
{
public:
    QiecProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                  const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                  const QString &processorName, const QString &deviceIdentification,
                  const unsigned int &channelIndex);
    ~QiecProcessor() override;

    // False for a missing or invalid period, while not ready, and after an exception, which is
    // reported and not passed on.
    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const Data::Period> &period) override;

private:
    std::shared_ptr<Calculation::QiecCalculator> m_calculator;
    double m_elapsedTime = 0.0;
    // Found by other code under the channel's entry name, so both sides must build that name
    // alike.
    ChannelQiecFeed::Ptr m_feed;
};

} // namespace CommonDRELM::Evaluation::Processors::Qiec
