#pragma once

#include <DacUtils/DacControllerData.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <QList>
#include <QObject>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Devices::utils {

// The execution-mode switching state of one device, "idle" or "pending". It takes GUI requests
// and sequence progress reports from <device path>/measurement_logic/request and publishes the
// state on <device path>/measurement_logic/response. A GUI request that arrives while a switch
// is pending is held back (only the newest) and submitted again once the switch ends.
class DeviceExecutionController : public QObject,
                                  public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DeviceExecutionController(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const QString &deviceIdentification);
    ~DeviceExecutionController() override;

    void onNewRequestReceived(const QVariant &value);
    void publishResponse(DacUtils::DacRequestControllerData request);
    // The device's sequences began again (a reconnect): their main loop starts idle, while the
    // screens still show the mode last switched to. That mode is asked for again; call it before
    // the main loop starts.
    void requestLastModeAgain();

private:
    QString measurementLogicPath(const QString &name) const;
    // The device's start_stop_test.
    bool testRunning();

    std::shared_ptr<Utilities::NotificationWrapper> m_requestObserver;
    QString m_status;
    QList<DacUtils::DacRequestControllerData> m_queue;
    DacUtils::DacResponseControllerData m_response;
};

} // namespace Devices::utils
