/*
 * Maps text identifiers to functions that build evaluation processors, and lets processor classes
 * enter themselves in that map. A namespace-scope registration object in a processor's source file
 * calls the singleton from its constructor, so the entry exists before anyone asks for the
 * processor. Later a create method finds the function by identifier and calls it, and the function
 * builds the concrete class behind its abstract interface. Adding a processor therefore needs no
 * change here.
 */
#pragma once

#include <CommonDRELM/Evaluation/Processors/AbstractDeviceProcessor.h>
#include <CommonDRELM/Evaluation/Processors/AbstractSingleChannelProcessor.h>
#include <Shared/Factory.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Singleton.h>

#include <QString>

#include <functional>
#include <list>
#include <memory>

namespace CommonDRELM::Evaluation::Processors {

using DeviceProcessorCreator = std::function<std::shared_ptr<AbstractDeviceProcessor>(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const QString &processorName, const QString &deviceIdentification)>;
using SingleChannelProcessorCreator = std::function<std::shared_ptr<AbstractSingleChannelProcessor>(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &processorName, const QString &deviceIdentification,
    const unsigned int &channelIndex)>;

// Only declared, as they serve purely as type arguments that tell the two factory types apart.
struct DeviceProcessorTable;
struct SingleChannelProcessorTable;
using DeviceProcessorFactory =
    Shared::Factory<DeviceProcessorTable, QString, std::shared_ptr<AbstractDeviceProcessor>,
                    DeviceProcessorCreator>;
using SingleChannelProcessorFactory =
    Shared::Factory<SingleChannelProcessorTable, QString,
                    std::shared_ptr<AbstractSingleChannelProcessor>, SingleChannelProcessorCreator>;

// The process-wide tables of processor creators by identifier, filled while the library loads.
class ProcessorsFactory : public Shared::Singleton<ProcessorsFactory>,
                          public DeviceProcessorFactory,
                          public SingleChannelProcessorFactory
{
public:
    static ProcessorsFactory *getInstance();

    // An identifier has to be unique within its own table only; a device processor and a
    // single-channel processor may share one.
    bool registerDeviceProcessor(const QString &identifier, const DeviceProcessorCreator &creator);
    bool registerSingleChannelProcessor(const QString &identifier,
                                        const SingleChannelProcessorCreator &creator);
    bool unregisterDeviceProcessor(const QString &identifier);
    bool unregisterSingleChannelProcessor(const QString &identifier);

    // The creator's product, or null for an identifier without creator.
    std::shared_ptr<AbstractDeviceProcessor>
    createDeviceProcessor(const QString &identifier,
                          const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                          const QString &deviceIdentification) const;
    // Makes a new processor on each call; the factory methods shown keep no reference, so the
    // caller owns the result. Exceptions from the processor's constructor pass through to the
    // caller.
    std::shared_ptr<AbstractSingleChannelProcessor> createSingleChannelProcessor(
        const QString &identifier,
        const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
        const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
        const QString &deviceIdentification, const unsigned int &channelIndex) const;

    QList<QString> getRegisteredDeviceProcessors() const;
    QList<QString> getRegisteredSingleChannelProcessors() const;

protected:
    // Protected, so that code outside cannot create a second set of tables next to the
    // singleton's.
    ProcessorsFactory();
    ~ProcessorsFactory() override;
};

// Registers a single-channel processor class under its identifiers when the library loads; an
// identifier registered before keeps its creator.
template<typename T> class ProcessorSelfRegistration
{
public:
    // Meant for a constant at namespace scope, whose constructor runs during static
    // initialisation. There is no matching removal in a destructor, so the entries stay when the
    // object goes. Several identifiers can lead to the same class.
    explicit ProcessorSelfRegistration(const std::list<QString> &identifiers)
    {
        // The result is ignored, so an identifier that is already taken goes unnoticed here and
        // the remaining ones are still tried.
        for (const QString &identifier : identifiers)
            ProcessorsFactory::getInstance()->registerSingleChannelProcessor(identifier,
                                                                             &CreateNew);
    }

private:
    // A static function, so the table can keep its address without depending on the registration
    // object. Its parameters have to match SingleChannelProcessorCreator.
    static std::shared_ptr<AbstractSingleChannelProcessor>
    CreateNew(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
              const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
              const QString &processorName, const QString &deviceIdentification,
              const unsigned int &channelIndex)
    {
        // T needs a public constructor with these five parameters in this order and has to derive
        // from AbstractSingleChannelProcessor; otherwise the registration does not compile. The
        // name passed is the identifier used for the lookup, so a class with several identifiers
        // can tell which one was asked for.
        return std::make_shared<T>(deviceContext, channelContext, processorName,
                                   deviceIdentification, channelIndex);
    }
};

// The same for a device processor class.
template<typename T> class DeviceProcessorSelfRegistration
{
public:
    explicit DeviceProcessorSelfRegistration(const std::list<QString> &identifiers)
    {
        // Goes into the device table, so these identifiers are not found by
        // createSingleChannelProcessor().
        for (const QString &identifier : identifiers)
            ProcessorsFactory::getInstance()->registerDeviceProcessor(identifier, &CreateNew);
    }

private:
    static std::shared_ptr<AbstractDeviceProcessor>
    CreateNew(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
              const QString &processorName, const QString &deviceIdentification)
    {
        // Device processors are built without a channel context or index, so T needs a constructor
        // with just these three parameters.
        return std::make_shared<T>(deviceContext, processorName, deviceIdentification);
    }
};

} // namespace CommonDRELM::Evaluation::Processors
