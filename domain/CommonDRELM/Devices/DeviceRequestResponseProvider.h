#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>
#include <CommonDRELM/Devices/Interfaces/DeviceRequestResponseInterface.h>
#include <CommonDRELM/Protocols/ProtocolMessageBuilder.h>

#include <Shared/Synchronization/ScopedLock.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <QHash>
#include <QMap>

#include <atomic>
#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

Q_DECLARE_INTERFACE(CommonDRELM::Devices::DacDeviceContextVisitor,
                    "CommonDRELM::Devices::DacDeviceContextVisitor")

namespace CommonDRELM::Devices {

// The broker between the operator's side and one DAC test set. Per parameter it owns a request
// attribute (<device>/request/<parameter>), whose writes become the pending request, and a
// response attribute (<device>/response/<parameter>), into which a step finishes the request it
// took. It also gives the protocol message attributes of the device's connection
// (<connection>/protocol/<message>), copies of the protocol's builders, and turns the
// connection's status into deviceConnected / deviceDisconnected / parameterInitialized.
// Owned by a shared pointer; lives in the GUI thread.
// The request table is guarded by the provider's recursive lock, so a pending request is taken
// at most once (getRequestForParameter) against writers on other threads. Its notification
// wrappers are deleted through their event loop.
class TRASTOR_EXPORT DeviceRequestResponseProvider
    : public Shared::Synchronization::SharedLockable<DeviceRequestResponseProvider>,
      public Interfaces::DeviceRequestResponseInterface,
      public DacDeviceContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(CommonDRELM::Devices::Interfaces::DeviceRequestResponseInterface
                     CommonDRELM::Devices::DacDeviceContextVisitor)

public:
    DeviceRequestResponseProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &identification,
                                  const QMap<QString, QString> &converterIds);
    ~DeviceRequestResponseProvider() override;

    bool hasRequestPendingForParameter(const QString &parameter) const override;
    // What hasRequestPendingForParameter answers, as a flag set under the lock with each change
    // of the parameter's request: a step that looks at every pass (the raw-data loop's, twenty
    // times a second) reads it without the lock or a look-up by name. One flag per parameter,
    // also for one not known yet.
    std::shared_ptr<const std::atomic<bool>>
    pendingFlagForParameter(const QString &parameter) const;
    Interfaces::Request getRequestForParameter(const QString &parameter) const override;
    void setRequestForParameter(const QString &parameter, const QVariant &value) override;
    QString getRequestPathForParameter(const QString &parameter) const override;
    QString getResponsePathForParameter(const QString &parameter) const override;
    QVariant getResponseForParameter(const QString &parameter) const override;
    bool setConnectionPath(const QString &path) override;
    QString getConnectionPath() const override;
    QString getProtocolPath() const override;
    bool hasProtocolMethodPath(const QString &message) const override;
    QString getProtocolMethodPath(const QString &message) const override;
    bool hasConverterIdForParameter(const QString &parameter) const override;
    QString getConverterIdForParameter(const QString &parameter) const override;
    bool setConverterIdForParameter(const QString &parameter, const QString &converterId) override;
    QString getDeviceIdentification() const override;
    QString getId() const override;

    // Empty builders while no protocol is installed on the connection.
    Protocols::ProtocolMessageBuilder getProtocolMessageRequestBuilder() const;
    Protocols::ProtocolMessageBuilder getProtocolMessageResponseBuilder() const;

    // Creates the attributes of the parameters not yet known, then watches the connection's
    // status (reporting its present value at once). The text is not used.
    void initializeDeviceParameter(const QMap<QString, QVariant> &parameters, const QString &);
    bool isInitialized() const;

Q_SIGNALS:
    // The parameters are in place and the connection is established; the id is always empty.
    void parameterInitialized(const QString &id);
    void deviceConnected();
    void deviceDisconnected();

private Q_SLOTS:
    void onNewParameterRequestReceived(const QString &parameter, const QVariant &request);
    void onConnectionStatusChanged(const QString &status);

private:
    void initializeSingleDeviceParameter(const QString &parameter, const QVariant &defaultValue);
    bool isParameterKnown(const QString &parameter) const;
    // Under the lock: changes the parameter's request by change(request), and its pending flag
    // with it.
    template<typename Change>
    void changeRequest(const QString &parameter, const Change &change) const;
    // Through the provider's own shared pointer while one owns it.
    Shared::Synchronization::ScopedLock lockProvider() const;
    Protocols::ProtocolMessageBuilder protocolBuilder(const bool &request) const;

    QString m_identification;
    bool m_initialized = false;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_requestNotifications;
    mutable QHash<QString, Interfaces::Request> m_requests;
    // The flags handed out by pendingFlagForParameter, set under the lock with each change.
    mutable QHash<QString, std::shared_ptr<std::atomic<bool>>> m_pendingFlags;
    QMap<QString, QString> m_converterIds;
    QString m_connectionPath;
    std::shared_ptr<Utilities::NotificationWrapper> m_statusNotification;
};

} // namespace CommonDRELM::Devices
