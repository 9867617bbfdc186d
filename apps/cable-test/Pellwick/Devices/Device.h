#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <QMap>
#include <QMetaType>

#include <array>
#include <functional>
#include <memory>

namespace CommonDRELM::MeasurementLogic {
class SequenceExecutionProvider;
}
namespace Utilities {
class BindingNotificationWrapper;
}

namespace Devices {

namespace utils {
class DeviceExecutionController;
class DeviceHardwareParameter;
} // namespace utils

// Below the device path: the serial that the test set reported when the executions refused it,
// as the log shows it (JSON string content); missing while none was refused.
inline constexpr char RefusedSerialAttribute[] = "refused_serial";

// The four sequence executions that run for a connected test set.
enum class ExecutionRole { KeepAlive = 0, GlobalSequence, RetrieveRawData, TestConfiguration };

using ExecutionPtr = std::shared_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider>;
// Makes the execution of a role for the device context (the keep-alive one starting itself
// 100 ms later); null when there is none for the role. The device ends it (endExecution) and
// deletes it from the end's continuation.
using ExecutionCreator =
    std::function<std::unique_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider>(
        const ExecutionRole &role,
        const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext)>;

// What a layer above keeps beside a device for the device's lifetime (the measurement storage
// and the test handling). Made after the device's own parts, or once the executions of an earlier
// device of the same test set have ended; deleted once the device's executions have ended, also
// when that is after the device.
class DeviceAttachment
{
public:
    virtual ~DeviceAttachment() = default;
    // Once, when the device has bound its connection and made its executions, before the
    // provider gets the device parameters.
    virtual void connectionBound() = 0;
};

// Makes the attachment for the device's context and identification; null for none.
using AttachmentCreator = std::function<std::unique_ptr<DeviceAttachment>(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)>;

// The cable-test module's object for one DAC test set: it binds to the connection that announced
// the test set, owns the request/response provider and the sequence executions, creates the
// device's default attributes and its raw-data entry, and runs the executions while the
// connection is up and its link carries this test set. Lives in the GUI thread; owned by shared
// pointers.
class Device : public Shared::Synchronization::SharedLockable<Device>,
               public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(CommonDRELM::Devices::DacDeviceContextVisitor)

public:
    // Without a creator the device runs no executions, or has no attachment.
    Device(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
           const QString &deviceIdentification, const ExecutionCreator &executions = {},
           const AttachmentCreator &attachment = {});
    ~Device() override;

    static std::shared_ptr<Device>
    Create(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
           const QString &deviceIdentification, const ExecutionCreator &executions = {},
           const AttachmentCreator &attachment = {});

    // Binds the device to <modules>/drelm/connections/<id>, once, right after construction.
    void bindConnection(const QString &connectionIdentification);
    // The connection given to bindConnection.
    QString getBoundConnection() const;

    // Replaces the executions: the running ones are aborted, and the new ones are made once they
    // and those of an earlier device of the same test set have ended (at most 10 s each), so
    // that two never drive one test set, and once the connection's link has identified this
    // test set, so that nothing of this device reaches another test set behind the connection.
    // Nothing waits: the ends and the identification come through the event loop.
    void createExecutions();
    // Aborts the executions, which are let go of once ended, and releases a waiting
    // "start_acquisition" request.
    void releaseExecutions();

    ExecutionPtr getExecution(const ExecutionRole &role) const;
    std::shared_ptr<utils::DeviceHardwareParameter> getHardwareParameter() const;
    // The last "get_error" answer of the connection that names an error, kept until the operator
    // acknowledges it: an answer of no error does not replace it, so an error that a stop
    // cleared before a screen looked is still there to show (a request sent around the stop is
    // answered with no error). Empty when none is kept.
    QString getUnacknowledgedErrorReport() const;
    // Lets go of the kept answer, whichever screen the operator acknowledged it on. Acknowledged
    // while the test set still holds the error (its error bit set), later answers of that error
    // are not kept, until the test set has let go of it (the bit cleared, or an answer of no
    // error): the same error reported then is a new one.
    void acknowledgeErrorReport();
    // Whether the answer names the error acknowledged while the test set still holds it.
    bool isAcknowledgedErrorReport(const QString &report) const;
    CommonDRELM::Devices::DeviceRequestResponseProviderPtr getRequestResponseProvider() const;
    QString getId() const override;

public Q_SLOTS:
    // Records the test set in the volatile device entry "drelm" (one element per device, an
    // existing one kept unchanged) and writes the element's uuid to <device path>/device_uuid.
    void initializeDeviceDataEntry();

Q_SIGNALS:
    // The operator acknowledged the error on one of the screens: the others let go of it too.
    void errorReportAcknowledged();

public:
    // The parameters handed to the provider, the converters of its values, the TDR settings and
    // the device attributes, each created below the device path.
    static const QMap<QString, QVariant> &DefaultDeviceParameters();
    static const QMap<QString, QString> &ParameterConverters();
    static const QMap<QString, QVariant> &TdrDefaults();
    static const QMap<QString, QVariant> &DeviceAttributeDefaults();

private:
    // The defaults, with the measurement parameters a test asked of this device before (a
    // reconnect) in place of theirs.
    QMap<QString, QVariant> keptDeviceParameters();
    // Hands the executions to an ending of their own, which outlives the device.
    void stopExecutions();
    // Stops the executions and, once no ending of this test set is left, makes the attachment
    // and the executions when the latest of createExecutions and releaseExecutions wants them;
    // called again from the last ending.
    void settleExecutions();
    // Whether an ending of this test set is left; the device settles again after it.
    bool awaitEndings();
    // Whether the connection's link carries this test set: identified as it, or without a link
    // state (a connection no identification runs on).
    bool linkReachesTestSet();
    // Settles again when the link comes to carry this test set or stops carrying it.
    void onLinkChanged();
    // Makes the attachment unless made; whether it made one now.
    bool makeAttachment();
    void makeExecutions();
    // <modules>/dac/devices/<identification>/<elements>.
    QString deviceAttributePath(const QStringList &elements) const;
    void createDeviceAttribute(const QStringList &elements, const QVariant &value);
    void keepErrorReport(const QString &report);
    // The test set's error bit, as the status answers publish it below the device's responses.
    QString errorBitPath() const;

    std::shared_ptr<utils::DeviceHardwareParameter> m_hardwareParameter;
    ExecutionCreator m_executionCreator;
    QString m_connectionIdentification;
    std::array<ExecutionPtr, 4> m_executions;
    AttachmentCreator m_attachmentCreator;
    bool m_executionsWanted = false;
    // Wanted while an ending was left or the link did not carry this test set: made later, they
    // missed the initialisation that followed the request.
    bool m_requestedWhilePostponed = false;
    bool m_linkReached = true;
    QString m_connectionPath;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_linkBindings;
    QString m_errorReport;
    // The error ("<number>/<detail>") acknowledged while the test set held it, until it let go.
    QString m_acknowledgedError;
    bool m_executionsMade = false;
    bool m_awaitingEnding = false;
    std::shared_ptr<utils::DeviceExecutionController> m_executionController;
    CommonDRELM::Devices::DeviceRequestResponseProviderPtr m_provider;
    std::unique_ptr<DeviceAttachment> m_attachment;
};

using DevicePtr = std::shared_ptr<Device>;
using DeviceWeakPtr = std::weak_ptr<Device>;

namespace utils {
// The device published at the device path; null when the attribute is missing, holds another
// type or the device is gone.
DevicePtr GetDevice(const QString &path);
} // namespace utils

} // namespace Devices

Q_DECLARE_METATYPE(Devices::DeviceWeakPtr)
