/*
 * Ties a processor to one device: the identification given at construction yields the name of the
 * result entry, while device attributes are looked up through the device context under its modules
 * path.
 */
#include "CommonDRELM/Evaluation/Processors/DeviceProcessor.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>

namespace CommonDRELM::Evaluation::Processors {

DeviceProcessor::DeviceProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const QString &processorName, const QString &deviceIdentification)
    : BaseProcessor(deviceContext, processorName), m_deviceIdentification(deviceIdentification)
{}

DeviceProcessor::~DeviceProcessor() = default;

QString DeviceProcessor::getDeviceIdentification() const
{
    return m_deviceIdentification;
}

bool DeviceProcessor::isReplayDevice() const
{
    const auto context = getDeviceContext();
    return ReadEvaluationAttribute<bool>(
        std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
            context.getAppConfig()),
        deviceAttributePath(QStringLiteral("is_replay_device")), false);
}

QString DeviceProcessor::getEntryName() const
{
    // Called by initializeEntry() while a derived constructor is still running; the identification
    // is set by then, because this base is constructed first.
    return GetDataEntryNameForDevice(m_deviceIdentification);
}

QString DeviceProcessor::deviceAttributePath(const QString &key) const
{
    return getDeviceContext().getAttributePath(Shared::GuiContexts::Modules, key);
}

} // namespace CommonDRELM::Evaluation::Processors
