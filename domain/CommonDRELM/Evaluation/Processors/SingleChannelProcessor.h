/*
 * Joins the single-channel evaluation interface to the common processor base and adds what ties an
 * object to one channel: the channel's context, the identification of its device and its index.
 * Derived classes hand these to the protected constructor. No setter is declared for them here, so
 * a processor is meant for one channel.
 */
#pragma once

#include <CommonDRELM/Evaluation/Processors/AbstractSingleChannelProcessor.h>
#include <CommonDRELM/Evaluation/Processors/BaseProcessor.h>

namespace CommonDRELM::Evaluation::Processors {

// Base of the processors of one channel; their result entries are named "<device>_#<channel>".
class SingleChannelProcessor : public AbstractSingleChannelProcessor, public BaseProcessor
{
public:
    Utilities::GuiContextVisitor getChannelContext() const;
    unsigned int getChannelIndex() const;
    QString getDeviceIdentification() const;
    // Resets nothing: false.
    bool resetProcessorState(const quint64 &timeStamp) override;

protected:
    SingleChannelProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                           const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                           const QString &processorName, const QString &deviceIdentification,
                           const unsigned int &channelIndex);
    // Protected, so code outside the hierarchy cannot delete a processor through a pointer to this
    // class.
    ~SingleChannelProcessor() override;

    QString getEntryName() const override;
    // The path of the channel attribute.
    QString channelAttributePath(const QString &key) const;

private:
    Utilities::GuiContextVisitor m_channelContext;
    QString m_deviceIdentification;
    unsigned int m_channelIndex;
};

} // namespace CommonDRELM::Evaluation::Processors
