#pragma once

#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}
namespace CommonDRELM::Devices::Channels {
class ChannelInformation;
}

namespace CommonDRELM::PD {

// The navigation state of one PD device: remembers per layout entry prefix the channel shown
// last, completes selections of a device entry without channel with it, and, while the setting
// "synchronize_channel_layout" is on, switches the screens to a channel that gets enabled.
class PdDevicePluginController : public QObject, public Devices::PdDeviceContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(CommonDRELM::Devices::PdDeviceContextVisitor)

public:
    using ApplicationEvent =
        Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent;

    PdDevicePluginController(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &deviceIdentification);
    ~PdDevicePluginController() override;

    // Selections (type 1) of an entry of this device without channel get the remembered
    // channel, or "0"; selections with a channel are remembered. Always true.
    bool processApplicationEvent(ApplicationEvent &event);

Q_SIGNALS:
    void applicationEvent(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);

private:
    void onChannelInformationChanged(const QString &text);
    void onChannelEnabledChanged(const Devices::Channels::ChannelInformation &channel,
                                 const bool &enabled);
    // The device's modules path followed by the elements.
    QString devicePath(const QStringList &elements) const;

    QHash<QString, QString> m_channelPerPrefix;
    QString m_lastPrefix;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    bool m_synchronize = false;
    QList<int> m_boundChannels;
};

} // namespace CommonDRELM::PD
