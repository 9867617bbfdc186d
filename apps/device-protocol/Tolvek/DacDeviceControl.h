#pragma once

#include "Protocols/DacProtocolDetector.h"

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/ProtocolVersion.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <Utilities/GuiContextVisitor.h>

#include <QTimer>

#include <atomic>
#include <memory>

namespace CommonDRELM::Protocols {
class Protocol;
}
namespace Utilities {
class NotificationWrapper;
}

// Brings one established connection of a test set into service: detects the protocol version,
// installs that protocol, identifies the test set, asks for its measure modes, hardware
// parameters and configuration, and announces it in <modules>/dac/add_device. A step that fails,
// or steps still outstanding when the identification window (10 s) ends, close the connection
// with a reason: 0 when no protocol could be installed (or no version came), 1 otherwise.
// When the connection is opened again after a close, the test set is identified again. A
// connection that its protocol closed out of step (ClosedOutOfStep) is opened again once through
// the connection manager, if it was identified since it was last opened so.
class DacDeviceControl : public Shared::Synchronization::SharedLockable<DacDeviceControl>,
                         public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacDeviceControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &connectionContext,
                     const Shared::GuiContexts::ReaderInterface::ConstPtr &moduleContext,
                     const Shared::Communication::Connections::ConnectionPtr &connection);
    ~DacDeviceControl() override;

    QString getId() const override;

    // Runs the identification again, from the version request on, when the connection was
    // closed since the last one began: the test set may have been restarted or exchanged
    // meanwhile. A repeated report of an unchanged open connection changes nothing.
    void identifyAgain();

Q_SIGNALS:
    void connectionFinished(bool success, QVariant details);

private Q_SLOTS:
    void onProtocolVersionReceiced(Shared::Communication::Protocols::ProtocolVersion version);
    void onDeviceIdentificationReceived(const QString &deviceIdentification,
                                        const QString &serialNumber, const int &numberOfChannels);
    void onCustomCommandReceived(const QString &commandData);
    void onConnectionFinished(bool success, const QVariant &details);
    void onIdentificationTimeout();

private:
    QString protocolPath(const QString &messageName = QString()) const;
    void beginIdentification();
    void reopenOutOfStep();
    void requestIdentification(const std::shared_ptr<CommonDRELM::Protocols::Protocol> &protocol);
    void requestAvailableMeasureModes();
    void requestHardwareParameters();
    // Sends the configuration queries the protocol has messages for; returns how many.
    int requestCustomCommands();
    void publishResponse(const QString &messageName, const QJsonObject &object);
    void completeStep();
    void finish(const bool &success, const QVariant &details);

    Utilities::GuiContextVisitor m_moduleContext;
    Shared::Communication::Connections::ConnectionPtr m_connection;
    std::shared_ptr<Protocols::DacProtocolDetector> m_detector;
    // Also held by <connection path>/protocol.
    std::shared_ptr<CommonDRELM::Protocols::Protocol> m_protocol;
    std::shared_ptr<Utilities::NotificationWrapper> m_customCommandWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_measureModesWatcher;
    QTimer m_identificationTimer;
    QString m_serialNumber;
    std::atomic<int> m_pendingSteps{0};
    std::atomic<int> m_pendingCustomAnswers{0};
    std::atomic_bool m_versionReceived{false};
    // The first identification of a round counts; a repeated one changes nothing.
    std::atomic_bool m_identified{false};
    std::atomic_bool m_finished{false};
    std::atomic_bool m_closedSinceIdentification{false};
    // Set when the test set was announced; taken by the reopen after an out-of-step close.
    std::atomic_bool m_reopenAllowed{false};
};

using DacDeviceControlPtr = std::shared_ptr<DacDeviceControl>;

Q_DECLARE_METATYPE(DacDeviceControlPtr)
