#pragma once

#include <QtGlobal>

#include <memory>

namespace CommonDRELM::Data {
class Period;
}

namespace CommonDRELM::Evaluation::Processors {

// A processor of the periods of one channel. Called from one queue thread at a time.
class AbstractSingleChannelProcessor
{
public:
    using Ptr = std::shared_ptr<AbstractSingleChannelProcessor>;

    // Called when the queue that feeds the processor stops; true when state was reset.
    virtual bool resetProcessorState(const quint64 &timeStamp) = 0;
    // True when the period was taken into account, also when nothing was published.
    virtual bool evaluate(const quint64 &timeStamp,
                          const std::shared_ptr<const Data::Period> &period) = 0;
    // Called when the queue has run empty and no period came for a while: a processor that
    // publishes only now and then may show what it has held back.
    virtual void queueIdle() {}

protected:
    virtual ~AbstractSingleChannelProcessor();
};

} // namespace CommonDRELM::Evaluation::Processors
