#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace Ui {
class SingleChannelStatusForm;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Widgets {

// One directly wired channel of a PD detector: a check box with its name that requests the
// channel on or off, and the state icon of the channel's "enabled".
class SingleChannelStatusForm : public Shared::Localization::TranslatableWidget,
                                public Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    SingleChannelStatusForm(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const QString &deviceIdentification,
                            const Devices::Channels::ChannelInformation &channel, QWidget *parent);
    ~SingleChannelStatusForm() override;

private Q_SLOTS:
    void on_chkChannelEnabled_clicked(bool checked);

private:
    QString getChannelName() const;
    void onChannelEnableChanged(const bool &enabled);
    void retranslateUi();

    std::unique_ptr<Ui::SingleChannelStatusForm> m_form;
    Devices::Channels::ChannelInformation m_channel;
    std::shared_ptr<Utilities::NotificationWrapper> m_enabledWatcher;
};

} // namespace CommonDRELM::Widgets
