#include "PDDeviceChannelsActivation.h"

#include "ui_PDDeviceChannelsActivation.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Widgets/MultiplexedChannelsStatusForm.h>
#include <CommonDRELM/Widgets/SingleChannelStatusForm.h>

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QJsonObject>
#include <QMap>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDDeviceChannelsActivation>
    ChannelsActivationRegistration({QStringLiteral("PDDeviceChannelsActivation")});

using ActivationChannelList = QList<Devices::Channels::ChannelInformation>;

// A plain PD channel on the high-speed ADC input of the destination's text.
Devices::Channels::ChannelInformation HighSpeedAdcChannel(const QString &destinationText)
{
    const Hardware::HardwareDestination destination =
        Hardware::HardwareDestination::ParseHardwareDestinationFromString(destinationText);
    const int index = destination.getHardwareSourceIndex();
    return Devices::Channels::ChannelInformation(
        index, Hardware::DefaultCoupling, Hardware::PdFunction, Hardware::ExternSynchronisation,
        destination, QString(), Hardware::MultiplexerType(QString(), 0, 0, -1),
        Hardware::HardwareSourceConfiguration(index, index), false);
}

} // namespace

PDDeviceChannelsActivation::PDDeviceChannelsActivation(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceContextVisitor(context, orientation, QStringLiteral("device_identification"))
    , m_form(std::make_unique<Ui::PDDeviceChannelsActivation>())
{
    m_form->setupUi(this);
    bool ok = false;
    const Qt::Orientation direction = Shared::Conversion::ConvertStringToOrientation(
        orientation.instanceElement.getOptions().value(QStringLiteral("orientation")).toString(),
        &ok);
    m_form->channelLayout->setDirection(
        ok && direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

PDDeviceChannelsActivation::~PDDeviceChannelsActivation() = default;

unsigned int PDDeviceChannelsActivation::getNumberOfChannels() const
{
    return m_numberOfChannels;
}

void PDDeviceChannelsActivation::initializeUi()
{
    const auto hardware = std::make_shared<Hardware::GenericHardwareInformation>(
        Hardware::utils::ReadHardwareOptionsFromAppConfig(
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("hardware"))));
    ActivationChannelList plain;
    QMap<QString, ActivationChannelList> multiplexed;
    const QString configuration = hardware->getHardwareOptionDetails(Hardware::PdChannelConfig);
    if (!configuration.isEmpty()) {
        for (const QString &part : configuration.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto channel =
                Devices::Channels::ChannelInformation::ParseChannelInformationFromString(part);
            if (!channel.isValid())
                continue;
            ++m_numberOfChannels;
            if (channel.isConnectedToMultiplexer())
                multiplexed[channel.getMultiplexerType().getMultiplexerTypeString()].append(
                    channel);
            else
                plain.append(channel);
        }
    } else {
        for (const QString &part :
             hardware->getHardwareOptionDetails(Hardware::AvailableHighSpeedAdcChannels)
                 .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto channel = HighSpeedAdcChannel(part);
            if (!channel.isValid())
                continue;
            ++m_numberOfChannels;
            plain.append(channel);
        }
    }

    const QString device = getDeviceIdentification();
    for (const auto &channel : qAsConst(plain))
        m_form->channelLayout->addWidget(
            new Widgets::SingleChannelStatusForm(getContext(), device, channel, this));
    for (auto group = multiplexed.cbegin(); group != multiplexed.cend(); ++group)
        m_form->channelLayout->addWidget(new Widgets::MultiplexedChannelsStatusForm(
            getContext(), device, group.key(), group.value(), this));
}

} // namespace CommonDRELM::LayoutElements
