#pragma once

#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>
#include <CommonDRELM/Export.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class ConnectionWarning;
}

namespace CommonDRELM::Devices {
class DeviceConnectionMonitor;
}

namespace CommonDRELM::LayoutElements::Connection {

// A banner for one device, shown while its connection is lost, with the reason the connection
// reported and a button that asks the device's connection manager to reconnect.
class TRASTOR_EXPORT ConnectionWarning : public Shared::Layout::LayoutElementWidget,
                                         public Devices::CommonDrelmDeviceContextVisitor
{
    Q_OBJECT

public:
    ConnectionWarning(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const Shared::Layout::Orientation &orientation);
    ~ConnectionWarning() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnReconnect_clicked();
    void onConnectionClosed();

private:
    std::unique_ptr<Ui::ConnectionWarning> m_form;
    CommonDRELM::Devices::DeviceConnectionMonitor *m_monitor = nullptr;
};

} // namespace CommonDRELM::LayoutElements::Connection
