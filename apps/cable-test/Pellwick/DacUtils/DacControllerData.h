#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

// The records of execution-mode switching. The GUI asks for a mode and the sequences report
// their progress on <device path>/measurement_logic/request; the device execution controller
// answers with the switching state on <device path>/measurement_logic/response. The attributes
// hold the records themselves; their compact JSON text is what a conversion to QString gives.
namespace DacUtils {

// What the GUI asked for: an execution-mode name and the layout entry to show afterwards.
class RequestedControllerData
{
public:
    virtual ~RequestedControllerData();
    bool isEmpty() const;
    QJsonObject toJson() const;

    QString executionMode;
    QString requestedEntryId;
    // "true" when a test running as the switch begins goes on in the new mode: the mode asked for
    // again once the connection came back, or a switch asked for while no test ran, so that a
    // test running by the switch was begun after the request, for the new mode. Empty otherwise.
    QString keepsTest;
};

// What the GUI is to show meanwhile.
class GuiControllerData
{
public:
    virtual ~GuiControllerData();
    bool isEmpty() const;
    QJsonObject toJson() const;

    QString info;
    QString displayedMode;
    QStringList actions;
};

// What the measurement logic reports.
class ExecutionControllerData
{
public:
    virtual ~ExecutionControllerData();
    bool isEmpty() const;
    QJsonObject toJson() const;

    QString info;
    QString lastResult;
    QStringList actions;
};

class DacControllerData
{
public:
    DacControllerData();
    DacControllerData(const DacControllerData &other);
    DacControllerData &operator=(const DacControllerData &other);
    virtual ~DacControllerData();

    virtual QJsonObject toJson() const;
    virtual void clear();
    QString toString() const;

    // The protocol or sequence step that produced the message ("request_execution_mode",
    // "ready", "failed", ...).
    QString step;
    RequestedControllerData requested;
    GuiControllerData gui;
    ExecutionControllerData ml;
};

// A request ("switch_request" from the GUI) or a progress report ("switch_progress" from a
// sequence).
class DacRequestControllerData : public DacControllerData
{
public:
    DacRequestControllerData();
    QJsonObject toJson() const override;
    void clear() override;

    QString type;
};

// The switching state: "idle" or "pending".
class DacResponseControllerData : public DacControllerData
{
public:
    DacResponseControllerData();
    QJsonObject toJson() const override;
    void clear() override;

    QString status;
};

// Names of the vocabulary that the controllers interpret.
namespace ControllerNames {
inline const QString SwitchRequest = QStringLiteral("switch_request");
inline const QString SwitchProgress = QStringLiteral("switch_progress");
inline const QString Idle = QStringLiteral("idle");
inline const QString Pending = QStringLiteral("pending");
inline const QString RequestExecutionMode = QStringLiteral("request_execution_mode");
inline const QString Ready = QStringLiteral("ready");
inline const QString Failed = QStringLiteral("failed");
inline const QString KeepsTest = QStringLiteral("true");
} // namespace ControllerNames

// Held while a switch request is written to a device's request attribute and while a sequence
// decides from what that attribute holds what to write into it, so that neither comes between
// the other's read and write.
QRecursiveMutex &ControllerRequestLock();

} // namespace DacUtils

Q_DECLARE_METATYPE(DacUtils::DacRequestControllerData)
Q_DECLARE_METATYPE(DacUtils::DacResponseControllerData)
