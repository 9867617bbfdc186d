#pragma once

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Layout/LayoutClientController.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::PD {

class PdDevicePluginController;

// The application-plugin controller of the PD application: keeps one device controller per
// device named in "pd/devices/available" (changes after construction only) and routes every
// application event through the controller of the device its value names.
class PdApplicationPluginController : public Utilities::Layout::LayoutClientController,
                                      public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    explicit PdApplicationPluginController(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);

    // The device controller's answer; true for events that name no device with a controller.
    bool processApplicationEvent(ApplicationEvent &event) override;

protected:
    // Released through the controller's shared pointer (ApplicationPluginControllerPtr).
    ~PdApplicationPluginController() override;

private Q_SLOTS:
    void onDevicesChanged(const QString &path, const QVariant &newValue, const QVariant &oldValue);

private:
    std::shared_ptr<Utilities::NotificationWrapper> m_devicesWatcher;
    QHash<QString, std::shared_ptr<PdDevicePluginController>> m_deviceControllers;
};

} // namespace CommonDRELM::PD
