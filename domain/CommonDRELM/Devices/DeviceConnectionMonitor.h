#pragma once

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QObject>

namespace CommonDRELM::Devices {

// Follows the connection of one device through the connection's "status" attribute
// ("<ms since epoch>:<status name>") and reports when it is established or closed. A device that
// comes back over another connection is followed on that one.
class TRASTOR_EXPORT DeviceConnectionMonitor : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DeviceConnectionMonitor(QObject *parent,
                            const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const ClassSeriesInstanceConstPtr &classSeries);
    ~DeviceConnectionMonitor() override;

    // Follows the device's connection from now on (replacing any earlier device) and evaluates
    // its present status; false for an empty identification.
    bool setSerialNumber(const QString &serialNumber);
    bool isConnected() const;
    ClassSeriesInstanceConstPtr getClassSeriesInstance();

Q_SIGNALS:
    void connectionEstablished(const unsigned long long &timestamp);
    void connectionClosed(const unsigned long long &timestamp);
    // For the owners; the monitor itself never emits it.
    void connectionSuspended(const unsigned long long &timestamp);

public Q_SLOTS:
    // Texts other than "<number>:<name>" change nothing.
    void onInternalConnectionStatusChanged(const QString &status);

private:
    // Follows the status below that connection path, unless it is followed already.
    void followConnection(const QString &connectionPath);

    ClassSeriesInstanceConstPtr m_classSeries;
    Utilities::NotificationWrapper::Ptr m_statusNotification;
    Utilities::NotificationWrapper::Ptr m_connectionNotification;
    QString m_connectionPath;
    bool m_connected = false;
};

} // namespace CommonDRELM::Devices
