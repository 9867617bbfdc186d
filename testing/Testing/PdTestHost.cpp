#include "Testing/PdTestHost.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDevice.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Testing {
namespace {

QList<CommonDRELM::Devices::Channels::ChannelInformation>
PdTestHostChannels(const unsigned int &channels)
{
    QList<CommonDRELM::Devices::Channels::ChannelInformation> information;
    for (unsigned int channel = 0; channel < channels; ++channel)
        information.append(CommonDRELM::Devices::Channels::ChannelInformation(int(channel)));
    return information;
}

} // namespace
} // namespace Testing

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
    for (const QString &identification : m_devices.keys())
        removeDevice(identification);
}

FakePdDevice *PdTestHost::addFakeDevice(const QString &identification, const unsigned int &channels,
                                        const FakePdDevice::Settings &settings,
                                        QHash<QString, QVariant> deviceProperties,
                                        QHash<QString, QVariant> channelProperties)
{
    removeDevice(identification);
    auto device = std::make_shared<FakePdDevice>(m_context, identification, channels, settings);
    m_devices.insert(identification, device);
    evaluate(*device, std::move(deviceProperties), std::move(channelProperties));
    return device.get();
}

FakePdDevice *PdTestHost::addRemoteFakeDevice(const QString &identification,
                                              const unsigned int &channels,
                                              const FakePdDevice::Settings &settings)
{
    removeDevice(identification);
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return nullptr;
    auto device = std::make_shared<FakePdDevice>(
        m_context, identification, channels, settings,
        QStringList{QStringLiteral("pd"), QStringLiteral("fake_devices"), identification});
    m_devices.insert(identification, device);
    // The device model links only what the mirror holds when it is made.
    device->publishParameters();
    const QUrl url = device->serve();
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = url;
    details.description = QStringLiteral("PD device ") + identification;
    details.accessFlags = Bramlet::AppConfig::ReadWriteAccess;
    const QString mirror =
        modulesPath({QStringLiteral("pd"), QStringLiteral("remote_devices"), identification});
    if (url.isEmpty() || !appConfig->getBackendInterface()->createBackend(
                             QStringLiteral("remote-backend-client"), mirror, details,
                             Bramlet::Notification::PostCreate)) {
        m_devices.remove(identification);
        return nullptr;
    }
    m_mirrors.insert(identification, mirror);
    auto model = std::make_shared<CommonDRELM::Devices::PdDevice>(m_context, identification, mirror,
                                                                  PdTestHostChannels(channels));
    model->initialize(QStringLiteral("fake_") + identification);
    m_models.insert(identification, model);
    evaluate(*device, {}, {});
    return device.get();
}

void PdTestHost::evaluate(FakePdDevice &device, QHash<QString, QVariant> deviceProperties,
                          QHash<QString, QVariant> channelProperties)
{
    if (deviceProperties.isEmpty())
        deviceProperties = CommonDRELM::Evaluation::cDeviceEvaluationDefaults;
    if (channelProperties.isEmpty())
        channelProperties = CommonDRELM::Evaluation::cChannelEvaluationDefaults;
    m_evaluators.insert(device.identification(),
                        std::make_shared<CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator>(
                            m_context, device.identification(), deviceProperties,
                            PdTestHostChannels(device.channelCount()), channelProperties));
    device.setActive(true);
    for (unsigned int channel = 0; channel < device.channelCount(); ++channel)
        device.setChannelEnabled(channel, true);
    publishAvailableDevices();
}

void PdTestHost::removeDevice(const QString &identification)
{
    m_evaluators.remove(identification);
    m_models.remove(identification);
    // The client backend goes with its mirror, before the device's server.
    const QString mirror = m_mirrors.take(identification);
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (appConfig && !mirror.isEmpty())
        appConfig->getAttributesManipulationInterface()->deleteAttribute(
            mirror, Bramlet::Notification::PostDelete);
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

QString PdTestHost::modulesPath(const QStringList &elements) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig ? appConfig->getPathFromPathElements(
                           m_context->getGuiContextByType(Shared::GuiContexts::Modules) + elements)
                     : QString();
}

void PdTestHost::publishAvailableDevices()
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    const QString path =
        modulesPath({QStringLiteral("pd"), QStringLiteral("devices"), QStringLiteral("available")});
    if (appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, availableDevices(), Bramlet::Notification::PostUpdate);
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, availableDevices(), Bramlet::Notification::PostCreate, 3);
}

} // namespace Testing
