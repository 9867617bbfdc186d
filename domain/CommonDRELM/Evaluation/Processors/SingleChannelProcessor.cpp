/*
 * Ties a processor to one channel of one device. It keeps the identification, index and channel
 * context from construction, and derives from them the entry name and the attribute paths for the
 * processors built on it.
 */
#include "CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h"

#include <CommonDRELM/CommonHelpers.h>

namespace CommonDRELM::Evaluation::Processors {

SingleChannelProcessor::SingleChannelProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &processorName, const QString &deviceIdentification,
    const unsigned int &channelIndex)
    : BaseProcessor(deviceContext, processorName)
    , m_channelContext(channelContext)
    , m_deviceIdentification(deviceIdentification)
    , m_channelIndex(channelIndex)
{}

SingleChannelProcessor::~SingleChannelProcessor() = default;

Utilities::GuiContextVisitor SingleChannelProcessor::getChannelContext() const
{
    return m_channelContext;
}

unsigned int SingleChannelProcessor::getChannelIndex() const
{
    return m_channelIndex;
}

QString SingleChannelProcessor::getDeviceIdentification() const
{
    return m_deviceIdentification;
}

// The default for processors with nothing to reset; QmaxProcessor overrides it and returns true
// when it posted a reset.
bool SingleChannelProcessor::resetProcessorState(const quint64 &)
{
    return false;
}

QString SingleChannelProcessor::getEntryName() const
{
    // QiecProcessor builds its feed's name from the same two parts, so a change here must be made
    // there too.
    return GetDataEntryNameForDeviceChannel(m_deviceIdentification,
                                            QStringLiteral("%1").arg(m_channelIndex));
}

QString SingleChannelProcessor::channelAttributePath(const QString &key) const
{
    // Usable in derived constructors, since the channel context is set before their bodies run.
    return m_channelContext.getAttributePath(Shared::GuiContexts::Modules, key);
}

} // namespace CommonDRELM::Evaluation::Processors
