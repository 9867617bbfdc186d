#include "Testing/PdTestHost.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Testing {

PdTestHost::PdTestHost(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : m_context(context)
{
    publishAvailableDevices();
}

PdTestHost::~PdTestHost()
{
    // Evaluators first: their tasks stop the threads that read the devices' entries.
    m_evaluators.clear();
    m_devices.clear();
}

FakePdDevice *PdTestHost::addFakeDevice(const QString &identification, const unsigned int &channels,
                                        const FakePdDevice::Settings &settings,
                                        QHash<QString, QVariant> deviceProperties,
                                        QHash<QString, QVariant> channelProperties)
{
    removeDevice(identification);
    auto device = std::make_shared<FakePdDevice>(m_context, identification, channels, settings);
    m_devices.insert(identification, device);
    if (deviceProperties.isEmpty())
        deviceProperties = CommonDRELM::Evaluation::cDeviceEvaluationDefaults;
    if (channelProperties.isEmpty())
        channelProperties = CommonDRELM::Evaluation::cChannelEvaluationDefaults;
    QList<CommonDRELM::Devices::Channels::ChannelInformation> information;
    for (unsigned int channel = 0; channel < channels; ++channel)
        information.append(CommonDRELM::Devices::Channels::ChannelInformation(int(channel)));
    m_evaluators.insert(
        identification,
        std::make_shared<CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator>(
            m_context, identification, deviceProperties, information, channelProperties));
    device->setActive(true);
    for (unsigned int channel = 0; channel < channels; ++channel)
        device->setChannelEnabled(channel, true);
    publishAvailableDevices();
    return device.get();
}

void PdTestHost::removeDevice(const QString &identification)
{
    m_evaluators.remove(identification);
    m_devices.remove(identification);
    publishAvailableDevices();
}

CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator *
PdTestHost::evaluator(const QString &identification) const
{
    const auto found = m_evaluators.value(identification);
    return found.get();
}

FakePdDevice *PdTestHost::device(const QString &identification) const
{
    return m_devices.value(identification).get();
}

QString PdTestHost::availableDevices() const
{
    return QStringList(m_devices.keys())
        .join(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")));
}

void PdTestHost::publishAvailableDevices()
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    const QString path = appConfig->getPathFromPathElements(
        m_context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{QStringLiteral("pd"), QStringLiteral("devices"), QStringLiteral("available")});
    if (appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, availableDevices(), Bramlet::Notification::PostUpdate);
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, availableDevices(), Bramlet::Notification::PostCreate, 3);
}

} // namespace Testing
