#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace Ui {
class MultiplexedChannelsStatusForm;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Widgets {

// The channels behind one multiplexer of a PD detector as one choice: "None" or one channel.
// The operator's choice is a request; the shown choice and icon follow the device's list of
// enabled PD channels.
class MultiplexedChannelsStatusForm : public Shared::Localization::TranslatableWidget,
                                      public Devices::PdDeviceContextVisitor
{
    Q_OBJECT

public:
    MultiplexedChannelsStatusForm(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &deviceIdentification,
                                  const QString &multiplexerType,
                                  const QList<Devices::Channels::ChannelInformation> &channels,
                                  QWidget *parent);
    ~MultiplexedChannelsStatusForm() override;

private Q_SLOTS:
    void on_cbAvailableMultiplexerChannels_currentIndexChanged(int index);

private:
    void fillAvailableChannelsInComboBox();
    QString getChannelName(const Devices::Channels::ChannelInformation &channel) const;
    void onChannelEnableChanged(const QString &enabledChannels);
    void retranslateComboBox();
    void retranslateUi();

    std::unique_ptr<Ui::MultiplexedChannelsStatusForm> m_form;
    QString m_multiplexerType;
    QList<Devices::Channels::ChannelInformation> m_channels;
    Devices::Channels::ChannelInformation m_currentChannel;
    std::shared_ptr<Utilities::NotificationWrapper> m_enabledChannelsWatcher;
};

} // namespace CommonDRELM::Widgets
