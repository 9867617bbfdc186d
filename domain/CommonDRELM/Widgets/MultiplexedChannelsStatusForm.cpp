#include "MultiplexedChannelsStatusForm.h"

#include "ui_MultiplexedChannelsStatusForm.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Widgets/ChannelStatus.h>

#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

namespace CommonDRELM::Widgets {

MultiplexedChannelsStatusForm::MultiplexedChannelsStatusForm(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification, const QString &multiplexerType,
    const QList<Devices::Channels::ChannelInformation> &channels, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Devices::PdDeviceContextVisitor(context, deviceIdentification)
    , m_form(std::make_unique<Ui::MultiplexedChannelsStatusForm>())
    , m_multiplexerType(multiplexerType)
    , m_channels(channels)
{
    const QString enabledPath = Devices::utils::GetChannelEnablePathForFunctionType(
        context, deviceIdentification, Hardware::PdFunction);
    m_enabledChannelsWatcher =
        std::make_shared<Utilities::NotificationWrapper>(enabledPath, true, false);
    m_form->setupUi(this);
    fillAvailableChannelsInComboBox();
    m_enabledChannelsWatcher->connectUpdateHandler<QString>(
        [this](const QString &text) { onChannelEnableChanged(text); });
    m_enabledChannelsWatcher->setActive(true);
    onChannelEnableChanged(ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this), enabledPath));
}

MultiplexedChannelsStatusForm::~MultiplexedChannelsStatusForm() = default;

void MultiplexedChannelsStatusForm::on_cbAvailableMultiplexerChannels_currentIndexChanged(int index)
{
    const auto chosen = m_form->cbAvailableMultiplexerChannels->itemData(index)
                            .value<Devices::Channels::ChannelInformation>();
    const bool enable = chosen.isValid();
    // "None" switches off the channel last reported on.
    const Devices::Channels::ChannelInformation target = enable ? chosen : m_currentChannel;
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    // "None" before any channel was reported on has no channel to switch off.
    if (!appConfig || !target.isValid())
        return;
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        ChannelStatus::GetChannelEnableRequestPath(getContext(), getDeviceIdentification(), target),
        QVariant(enable), Bramlet::Notification::AnyUpdatePoint);
}

void MultiplexedChannelsStatusForm::fillAvailableChannelsInComboBox()
{
    QComboBox *box = m_form->cbAvailableMultiplexerChannels;
    const Utilities::ScopedSignalBlocker blocker(box);
    box->clear();
    box->addItem(QIcon(), tr("None"), QVariant::fromValue(Devices::Channels::ChannelInformation()));
    for (const Devices::Channels::ChannelInformation &channel : qAsConst(m_channels))
        box->addItem(QIcon(), getChannelName(channel), QVariant::fromValue(channel));
}

QString MultiplexedChannelsStatusForm::getChannelName(
    const Devices::Channels::ChannelInformation &channel) const
{
    return ChannelStatus::GetChannelName(getContext(), getDeviceIdentification(), channel,
                                         tr("Channel"));
}

void MultiplexedChannelsStatusForm::onChannelEnableChanged(const QString &enabledChannels)
{
    m_currentChannel = Devices::Channels::ChannelInformation();
    const QStringList parts = enabledChannels.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QComboBox *box = m_form->cbAvailableMultiplexerChannels;
    int channelRow = -1;
    int noneRow = -1;
    for (int row = 0; row < box->count(); ++row) {
        const auto channel = box->itemData(row).value<Devices::Channels::ChannelInformation>();
        if (!channel.isValid()) {
            noneRow = row;
        } else if (parts.contains(QString::number(channel.getChannelIndex()))) {
            m_currentChannel = channel;
            channelRow = row;
        }
    }
    {
        const Utilities::ScopedSignalBlocker blocker(box);
        box->setCurrentIndex(channelRow >= 0 ? channelRow : noneRow);
    }
    m_form->lblIconEvaluate->setPixmap(QPixmap(ChannelStatus::EvaluationIconPath(channelRow >= 0)));
}

void MultiplexedChannelsStatusForm::retranslateComboBox()
{
    QComboBox *box = m_form->cbAvailableMultiplexerChannels;
    for (int row = 0; row < box->count(); ++row) {
        const auto channel = box->itemData(row).value<Devices::Channels::ChannelInformation>();
        box->setItemText(row, channel.isValid() ? getChannelName(channel) : tr("None"));
    }
}

void MultiplexedChannelsStatusForm::retranslateUi()
{
    m_form->retranslateUi(this);
    retranslateComboBox();
}

} // namespace CommonDRELM::Widgets
