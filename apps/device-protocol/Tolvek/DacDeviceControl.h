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
// The window covers the wait for the version, then each wait for an answer of the identification:
// a test set that answers slowly goes on as long as it answers. When the connection is opened
// again after a close, the test set is identified again. A connection that its protocol closed
// (out of step, ClosedOutOfStep, or a stream it could not read, ClosedByProtocol) or whose
// identification ran out is opened again through the connection manager, with a growing delay
// (utils::ReopenDelayMilliseconds), and again after every attempt whose test set did not answer
// (no connection, no identification within the window, closed by the protocol again), until it is
// identified or closed by the operator.
//
// The state of the link is published in <connection path>/link_state for the modules above it:
// "identifying" (connected, the identification runs; requests written then go out after its
// version request), "identified" (announced), "reopening" (closed by the link, to be opened
// again) and "closed" (closed, and not opened again by the link). The serial number of the test
// set it identified is in <connection path>/link_serial before the state is "identified": a
// connection opened again may carry another test set.
//
// The same test set identified again on a connection opened again is asked for its status before
// anything else of the identification; while it charges or triggers (a shot it went on with while
// the link was away) it is told to switch high voltage off and to stop first.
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

    // The texts of the link state below the connection path (its name and "reopening" are
    // ConnectionInfo's, which the connection view reads).
    static const QString LinkIdentifying;
    static const QString LinkIdentified;
    static const QString LinkClosed;
    static const QString LinkSerialName;

    // Runs the identification again, from the version request on, when the connection was
    // closed since the last one began: the test set may have been restarted or exchanged
    // meanwhile. A repeated report of an unchanged open connection changes nothing.
    void identifyAgain();
    // The operator closed the connection (also one closed already that waits to be opened
    // again, or one being opened again): the link opens it no more.
    void endReopening();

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
    // After a close or a failed open: opens the connection again after the backoff delay when the
    // link closed it itself (out of step, or a test set that did not answer while reopening).
    void reopenAfterClose(const bool &openFailed);
    void onReopenDue();
    void publishLinkState(const QString &state);
    void requestIdentification(const std::shared_ptr<CommonDRELM::Protocols::Protocol> &protocol);
    // The measure modes, hardware parameters and configuration of the identified test set.
    void requestConfiguration();
    // The status of the test set identified again; high voltage off and the stop when it charges
    // or triggers; then the configuration.
    void stopShotLeftRunning();
    void onStatusBeforeConfiguration(const QString &status);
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
    std::shared_ptr<Utilities::NotificationWrapper> m_statusWatcher;
    // Bounds the wait for the status of a test set identified again.
    QTimer m_statusTimer;
    QTimer m_identificationTimer;
    QString m_serialNumber;
    std::atomic<int> m_pendingSteps{0};
    std::atomic<int> m_pendingCustomAnswers{0};
    std::atomic_bool m_versionReceived{false};
    // The first identification of a round counts; a repeated one changes nothing.
    std::atomic_bool m_identified{false};
    std::atomic_bool m_finished{false};
    std::atomic_bool m_closedSinceIdentification{false};
    // The identification ended because the test set did not answer within its window.
    std::atomic_bool m_unanswered{false};
    // Since an out-of-step close, until the test set is identified again or the operator closes:
    // the link opens the connection again itself, the attempts counted for the backoff.
    bool m_reopening = false;
    int m_reopenAttempts = 0;
    // The identification closed the connection, with its own reason.
    bool m_identificationClosed = false;
    // Raised with every reopen planned and every open: only the latest planned reopen is made.
    quint64 m_reopenRound = 0;
};

using DacDeviceControlPtr = std::shared_ptr<DacDeviceControl>;

Q_DECLARE_METATYPE(DacDeviceControlPtr)
