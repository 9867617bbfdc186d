/*
 * Forwards registration, lookup and creation to two separate tables, one for device processors and
 * one for single-channel processors. Creating a processor looks up the creator by identifier and
 * passes that identifier on as the processor's name.
 */
#include "CommonDRELM/Evaluation/Processors/ProcessorsFactory.h"

namespace CommonDRELM::Evaluation::Processors {

ProcessorsFactory::ProcessorsFactory() = default;

ProcessorsFactory::~ProcessorsFactory() = default;

ProcessorsFactory *ProcessorsFactory::getInstance()
{
    return Shared::Singleton<ProcessorsFactory>::getInstance();
}

// The base is named explicitly because both bases are Shared::Factory types with a
// registerProduct(), and an unqualified call would be ambiguous. The same holds for the other
// forwarding methods.
bool ProcessorsFactory::registerDeviceProcessor(const QString &identifier,
                                                const DeviceProcessorCreator &creator)
{
    return DeviceProcessorFactory::registerProduct(identifier, creator);
}

bool ProcessorsFactory::registerSingleChannelProcessor(const QString &identifier,
                                                       const SingleChannelProcessorCreator &creator)
{
    return SingleChannelProcessorFactory::registerProduct(identifier, creator);
}

// Affects later creations only; processors handed out before live on through their owners' shared
// pointers.
bool ProcessorsFactory::unregisterDeviceProcessor(const QString &identifier)
{
    return DeviceProcessorFactory::unregisterProduct(identifier);
}

bool ProcessorsFactory::unregisterSingleChannelProcessor(const QString &identifier)
{
    return SingleChannelProcessorFactory::unregisterProduct(identifier);
}

std::shared_ptr<AbstractDeviceProcessor> ProcessorsFactory::createDeviceProcessor(
    const QString &identifier, const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const QString &deviceIdentification) const
{
    // An unknown identifier yields an empty std::function, which tests false. Calling it would
    // throw, hence the check.
    const auto creator = DeviceProcessorFactory::getRegisteredProducts().value(identifier);
    return creator ? creator(deviceContext, identifier, deviceIdentification) : nullptr;
}

std::shared_ptr<AbstractSingleChannelProcessor> ProcessorsFactory::createSingleChannelProcessor(
    const QString &identifier, const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &deviceIdentification, const unsigned int &channelIndex) const
{
    const auto creator = SingleChannelProcessorFactory::getRegisteredProducts().value(identifier);
    // The creator expects the identifier after both contexts, not first as in this method.
    return creator ? creator(deviceContext, channelContext, identifier, deviceIdentification,
                             channelIndex)
                   : nullptr;
}

QList<QString> ProcessorsFactory::getRegisteredDeviceProcessors() const
{
    return DeviceProcessorFactory::getRegisteredProductIdentifier();
}

QList<QString> ProcessorsFactory::getRegisteredSingleChannelProcessors() const
{
    return SingleChannelProcessorFactory::getRegisteredProductIdentifier();
}

} // namespace CommonDRELM::Evaluation::Processors
