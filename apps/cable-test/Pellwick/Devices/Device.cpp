/*
 * Runs the sequence executions of one test set so that new ones start after the old ones have
 * ended and while the connection's link carries that test set. bindConnection sets up the
 * provider, the bindings and the attributes; later connects, disconnects and link changes meet in
 * settleExecutions, which stops what runs and decides whether to make new executions. Stopped
 * executions move to a process-wide list of endings, found by identification, which can outlive
 * the device and calls it back when done. The list and the flags are used without a lock, so calls
 * belong on the GUI thread.
 */
#include "Device.h"

#include "DacUtils/ConfigurationValues.h"
#include "DacUtils/DeletedLater.h"
#include "DacUtils/GetOrCreateDataEntry.h"
#include "Devices/utils/DeviceExecutionController.h"
#include "Devices/utils/DeviceHardwareParameter.h"

#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DacErrorInformation.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>
#include <DacDeviceHardwareMapping.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AwaitedExecutionEnds.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPointer>

#include <algorithm>
#include <vector>

namespace Devices {

namespace {

const QString cStartAcquisition = QStringLiteral("start_acquisition");
const QString cDeviceEntryName = CommonDRELM::StorageEntryName;
// Below the connection path: the link's state and the serial number of the test set it
// identified.
const QString cDeviceLinkState = QStringLiteral("link_state");
const QString cDeviceLinkIdentified = QStringLiteral("identified");
const QString cDeviceLinkSerial = QStringLiteral("link_serial");

// The uuid of the active element of the entry that describes the device; empty when none does.
QString
DeviceElementOf(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
                const QString &deviceIdentification)
{
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    for (const auto &element : elements) {
        const auto value = element->getQueryInterface()->getParsedData();
        // Elements without a parsed value or holding another type are passed over, so one foreign
        // element does not end the search.
        if (value && value->canConvert<CommonDRELM::Entries::Device::DacDeviceV1>() &&
            value->value<CommonDRELM::Entries::Device::DacDeviceV1>().getDeviceIdentification() ==
                deviceIdentification)
            return element->getUuid();
    }
    return QString();
}

// Executions and attachments that devices have let go of: the executions end one after the
// other, then the attachments go. Kept here until then, as the device may be gone.
struct DeviceEnding
{
    QString identification;
    // The front one is the one being ended; it stays in the list until its end is reported.
    std::vector<ExecutionPtr> executions;
    std::vector<std::unique_ptr<DeviceAttachment>> attachments;
    // Devices of the test set that settle once this ending is done.
    std::vector<std::function<void()>> settles;
};

// Endings stand in the order they began. Those of different test sets run side by side, as each
// goes through its own chain of DeviceEndNext calls.
std::vector<std::shared_ptr<DeviceEnding>> &DeviceEndings()
{
    // Never destroyed: a device let go of at the process's exit still finds it; what is left
    // then is never ended.
    static auto *endings = new std::vector<std::shared_ptr<DeviceEnding>>();
    return *endings;
}

// The latest ending of the test set that is left; null when none is.
std::shared_ptr<DeviceEnding> DeviceLastEndingOf(const QString &identification)
{
    const auto &endings = DeviceEndings();
    for (auto ending = endings.rbegin(); ending != endings.rend(); ++ending) {
        if ((*ending)->identification == identification)
            return *ending;
    }
    return nullptr;
}

// Takes one step per call and is called again from the end of each execution. With two executions
// the first call ends the first, the second call ends the other, and the third finds the list
// empty and finishes the ending.
void DeviceEndNext(const std::shared_ptr<DeviceEnding> &ending)
{
    if (!ending->executions.empty()) {
        // Not held here: the continuation deletes it, maybe before endExecution returns.
        auto *execution = ending->executions.front().get();
        execution->abortExecution();
        execution->endExecution([ending] {
            // Drops the ending's reference, which deletes the execution unless someone still holds
            // a pointer from getExecution.
            ending->executions.erase(ending->executions.begin());
            DeviceEndNext(ending);
        });
        return;
    }
    auto &endings = DeviceEndings();
    // Off the list before the settles run: a device settling would otherwise find this ending
    // still there, add itself to it again and never be called back.
    endings.erase(std::remove(endings.begin(), endings.end(), ending), endings.end());
    // The attachment of a gone device is deleted before a settle below can make the one of its
    // successor.
    ending->attachments.clear();
    // Before the end is told: a device that settles may begin another ending.
    std::vector<std::function<void()>> settles;
    settles.swap(ending->settles);
    for (const auto &settle : settles)
        settle();
    // Pairs with the BeginAwaitedExecutionEnd in stopExecutions, one pair per ending. A settle
    // that started another ending has already made its own Begin call by now.
    Utilities::FinishAwaitedExecutionEnd();
}

// The error an answer of get_error names, as "<number>/<detail>"; empty for none.
QString DeviceErrorKey(const QString &report)
{
    // Both stay 0 when the parser sets nothing, which reads as no error. Number 12 with detail 3
    // gives "12/3"; number 0 gives an empty key whatever the detail is.
    uint detail = 0;
    uint number = 0;
    CommonDRELM::DAC::utils::ParseDacErrorInformation(report, nullptr, &detail, &number);
    return number == 0 ? QString() : QStringLiteral("%1/%2").arg(number).arg(detail);
}

} // namespace

// Makes no executions yet: those wait for bindConnection, which supplies the provider they are
// started by. Just the attachment is made here, or later by settleExecutions when an ending of the
// same test set is still left.
Device::Device(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const QString &deviceIdentification, const ExecutionCreator &executions,
               const AttachmentCreator &attachment)
    : SharedLockable<Device>(nullptr, QMutex::Recursive)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_hardwareParameter(
          std::make_shared<utils::DeviceHardwareParameter>(context, deviceIdentification))
    , m_executionCreator(executions)
    , m_attachmentCreator(attachment)
    , m_executionController(
          std::make_shared<utils::DeviceExecutionController>(context, deviceIdentification))
{
    // Runs once per process, with the first device. The lookup captures no device but finds one by
    // its path on each call, so it stays valid when this device goes.
    static const bool lookupInstalled = [] {
        utils::SetHardwareParameterLookup([](const QString &devicePath) {
            const auto device = utils::GetDevice(devicePath);
            return device ? device->getHardwareParameter() : nullptr;
        });
        return true;
    }();
    Q_UNUSED(lookupInstalled)
    connect(m_hardwareParameter.get(),
            &utils::DeviceHardwareParameter::allHardwareParameterAvailable, this,
            &Device::initializeDeviceDataEntry);
    // The attachment of an earlier device of the test set goes first.
    if (!awaitEndings())
        makeAttachment();
}

Device::~Device()
{
    // releaseExecutions below goes through settleExecutions, which would make a missing
    // attachment; without a creator it cannot make one for a device being destroyed.
    m_attachmentCreator = nullptr;
    releaseExecutions();
    // The attachment outlives the executions of the test set that are still ending.
    if (const auto ending = DeviceLastEndingOf(getDeviceIdentification()))
        ending->attachments.push_back(std::move(m_attachment));
}

std::shared_ptr<Device>
Device::Create(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const QString &deviceIdentification, const ExecutionCreator &executions,
               const AttachmentCreator &attachment)
{
    return std::make_shared<Device>(context, deviceIdentification, executions, attachment);
}

// The type of a default matters as well as its value: keptDeviceParameters reads a kept value back
// as the type found here.
const QMap<QString, QVariant> &Device::DefaultDeviceParameters()
{
    static const QMap<QString, QVariant> parameters{
        {QStringLiteral("attenuator_index"), 0},
        {QStringLiteral("calibration_target"), QStringLiteral("100.0 pC")},
        {QStringLiteral("decimation_factor"), 1},
        {QStringLiteral("procedure_navigation"), QVariant()},
        {QStringLiteral("retrieve_data"), QVariant()},
        {QStringLiteral("sample_time"), QStringLiteral("20.0 ms")},
        {cStartAcquisition, false},
        {QStringLiteral("target_voltage"), QStringLiteral("0.0 kV")},
        {QStringLiteral("trigger_level"), 0},
        {QStringLiteral("use_extern_c_input"), false}};
    return parameters;
}

QMap<QString, QVariant> Device::keptDeviceParameters()
{
    // The acquisition, the target voltage and the commands start from their defaults on every
    // connection.
    static const QStringList kept{
        QStringLiteral("attenuator_index"),  QStringLiteral("calibration_target"),
        QStringLiteral("decimation_factor"), QStringLiteral("sample_time"),
        QStringLiteral("trigger_level"),     QStringLiteral("use_extern_c_input")};
    // Each return below hands out a full set, so a parameter that has no kept value still reaches
    // the provider with its default.
    QMap<QString, QVariant> parameters = DefaultDeviceParameters();
    const auto appConfig = getAppConfig();
    // The provider names the paths of the kept values, so this has to run after bindConnection has
    // made it.
    if (!appConfig || !m_provider)
        return parameters;
    for (const QString &name : kept) {
        QVariant value;
        // Reads the value last requested. With "40.0 ms" left in sample_time, that replaces the
        // default "20.0 ms", while target_voltage, not in the list, goes back to "0.0 kV".
        appConfig->getAttributesQueryInterface()->readAttributeValue(
            m_provider->getRequestPathForParameter(name), value, parameters.value(name).userType());
        if (value.isValid() && !value.isNull())
            parameters.insert(name, value);
    }
    return parameters;
}

// Covers the parameters whose defaults are text with a unit. The keys have to match those of
// DefaultDeviceParameters.
const QMap<QString, QString> &Device::ParameterConverters()
{
    static const QMap<QString, QString> converters{
        {QStringLiteral("calibration_target"), QStringLiteral("DrelmQiecConversion")},
        {QStringLiteral("sample_time"), QStringLiteral("DrelmTdrTimeConversion")},
        {QStringLiteral("target_voltage"), QStringLiteral("DrelmHighVoltageConversion")}};
    return converters;
}

// The literals fix the attribute types: 5000.0 makes a double, 10 an integer.
const QMap<QString, QVariant> &Device::TdrDefaults()
{
    static const QMap<QString, QVariant> defaults{
        {QStringLiteral("energy_criterion_search_time"), 2.5},
        {QStringLiteral("tdr_average_depth"), 10},
        {QStringLiteral("tdr_detection_range"), 50},
        {QStringLiteral("tdr_enable_advanced_options"), false},
        {QStringLiteral("tdr_estimated_length"), 5000.0},
        {QStringLiteral("tdr_offset_compensation"), QStringLiteral("adaptive")},
        {QStringLiteral("tdr_reflection_level"), 1.0},
        {QStringLiteral("tdr_show_options"), false},
        {QStringLiteral("tdr_velocity"), 168.0}};
    return defaults;
}

const QMap<QString, QVariant> &Device::DeviceAttributeDefaults()
{
    static const QMap<QString, QVariant> defaults{
        {QStringLiteral("cable_core_name"), QStringLiteral("L1")},
        {QStringLiteral("cal_attenuator_index"), 15}};
    return defaults;
}

// The elements are appended in order: {"tdr", "tdr_velocity"} gives
// <modules>/dac/devices/<identification>/tdr/tdr_velocity.
QString Device::deviceAttributePath(const QStringList &elements) const
{
    return getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("dac"), QStringLiteral("devices"), getDeviceIdentification()} +
            elements);
}

QString Device::errorBitPath() const
{
    return deviceAttributePath({QStringLiteral("response"), QStringLiteral("device_status"),
                                QStringLiteral("status_bits"), QStringLiteral("error")});
}

// Does nothing without a configuration repository.
void Device::createDeviceAttribute(const QStringList &elements, const QVariant &value)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->createAttribute(
            deviceAttributePath(elements), value, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
}

void Device::bindConnection(const QString &connectionIdentification)
{
    m_connectionIdentification = connectionIdentification;
    // A device that came over another connection, still listed, named that one: the screens
    // follow the connection named here.
    const QString connection =
        CommonDRELM::Connections::ConnectionInfo::ConnectionPath(*this, connectionIdentification);
    // Set before createExecutions below, because linkReachesTestSet takes an empty path as a link
    // that needs no check.
    m_connectionPath = connection;
    createDeviceAttribute({QStringLiteral("connection")}, connection);
    // Written as well as created, so that the path of this connection stands there even if the
    // attribute existed with another one.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            deviceAttributePath({QStringLiteral("connection")}), connection,
            Bramlet::Notification::AnyUpdatePoint);
    // Made before the executions, which makeExecutions connects to the provider's
    // parameterInitialized signal.
    m_provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
        getContext(), getDeviceIdentification(), ParameterConverters());
    createDeviceAttribute({QStringLiteral("request_response_provider")},
                          QVariant::fromValue(m_provider));
    DacUtils::GetOrCreateDataEntry<CommonDRELM::Entries::Results::Space2D::DacRawDataV1>(
        getDeviceIdentification(), QString(), Bramlet::AppData::Volatile, true);
    if (const auto appConfig = getAppConfig()) {
        m_linkBindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
        // The callbacks below go through this guarded pointer, so a notification that arrives
        // after the device is gone does nothing.
        const QPointer<Device> self(this);
        const std::function<void(const QString &)> onLink = [self](const QString &) {
            if (self)
                self->onLinkChanged();
        };
        // Both attributes lead to the same handler, which ignores the text passed and reads the
        // two anew, since the answer depends on them together.
        for (const QString &name : {cDeviceLinkState, cDeviceLinkSerial})
            m_linkBindings->addBinding<QString>(
                onLink, appConfig->getPathFromPathElements({connection, name}));
        // The error reports kept until acknowledged, and the error bit that ends an
        // acknowledgement.
        m_linkBindings->addBinding<QString>(
            [self](const QString &text) {
                if (self)
                    self->keepErrorReport(text);
            },
            appConfig->getPathFromPathElements(
                {connection, QStringLiteral("protocol"), QStringLiteral("get_error")}));
        m_linkBindings->addBinding<bool>(
            [self](const bool &set) {
                // A set bit changes nothing here; the cleared one ends the acknowledgement, so the
                // same error reported later is kept as a new one.
                if (self && !set)
                    self->m_acknowledgedError.clear();
            },
            errorBitPath());
    }
    // Before initializeDeviceParameter, whose parameterInitialized signal starts the executions.
    // If they are postponed here they miss that signal, and makeExecutions starts them itself.
    createExecutions();
    // Still null when an ending of an earlier device is left; settleExecutions then makes the
    // attachment and tells it about the connection.
    if (m_attachment)
        m_attachment->connectionBound();
    m_provider->initializeDeviceParameter(keptDeviceParameters(), QString());
    // The begin and end of separate calls belong together because TdrDefaults returns a reference
    // to one static map.
    for (auto tdr = TdrDefaults().cbegin(); tdr != TdrDefaults().cend(); ++tdr)
        createDeviceAttribute({QStringLiteral("tdr"), tdr.key()}, tdr.value());
    for (auto attribute = DeviceAttributeDefaults().cbegin();
         attribute != DeviceAttributeDefaults().cend(); ++attribute)
        createDeviceAttribute({attribute.key()}, attribute.value());
    using Provider = CommonDRELM::Devices::DeviceRequestResponseProvider;
    // Connected after the set-up, so a signal emitted during the steps above does not replace the
    // executions just made.
    connect(m_provider.get(), &Provider::deviceConnected, this, &Device::createExecutions);
    connect(m_provider.get(), &Provider::deviceDisconnected, this, &Device::releaseExecutions);
}

QString Device::getBoundConnection() const
{
    return m_connectionIdentification;
}

void Device::stopExecutions()
{
    auto ending = std::make_shared<DeviceEnding>();
    ending->identification = getDeviceIdentification();
    // Test configuration, raw data, global sequence, keep-alive: the reverse of their making.
    for (auto execution = m_executions.rbegin(); execution != m_executions.rend(); ++execution) {
        // The move leaves the slot null: getExecution returns null from now on, and a second stop
        // finds nothing to end.
        if (*execution)
            ending->executions.push_back(std::move(*execution));
    }
    // With nothing to end no ending is listed, so the caller need not wait and can go on at once.
    if (ending->executions.empty())
        return;
    // Listed before the first step, as an execution may end within the call and DeviceEndNext then
    // takes the ending off the list again.
    DeviceEndings().push_back(ending);
    Utilities::BeginAwaitedExecutionEnd();
    DeviceEndNext(ending);
}

bool Device::awaitEndings()
{
    const auto ending = DeviceLastEndingOf(getDeviceIdentification());
    if (!ending)
        return false;
    // One callback per device is enough, however often it settles while waiting, because the
    // callback checks again for endings that came later.
    if (!m_awaitingEnding) {
        m_awaitingEnding = true;
        ending->settles.push_back([device = QPointer<Device>(this)] {
            if (!device)
                return;
            // Reset first: settleExecutions may find another ending left and has to be able to
            // register with it.
            device->m_awaitingEnding = false;
            device->settleExecutions();
        });
    }
    return true;
}

bool Device::makeAttachment()
{
    if (m_attachment || !m_attachmentCreator)
        return false;
    m_attachment = m_attachmentCreator(getContext(), getDeviceIdentification());
    // The creator is used up even when it returned null, so a device gets at most one attachment
    // and is not asked for one again.
    m_attachmentCreator = nullptr;
    return m_attachment != nullptr;
}

// For a device A: no link state gives true, "identified" with serial A or with no serial gives
// true, "identified" with serial B gives false, and so does another state.
bool Device::linkReachesTestSet()
{
    const auto appConfig = getAppConfig();
    if (!appConfig || m_connectionPath.isEmpty())
        return true;
    const auto read = [&](const QString &name) {
        return DacUtils::ReadConfigurationValue<QString>(
            appConfig, appConfig->getPathFromPathElements({m_connectionPath, name}), QString());
    };
    const QString state = read(cDeviceLinkState);
    if (state.isEmpty())
        return true;
    const QString serial = read(cDeviceLinkSerial);
    return state == cDeviceLinkIdentified &&
           (serial.isEmpty() || serial == getDeviceIdentification());
}

void Device::onLinkChanged()
{
    const bool reached = linkReachesTestSet();
    // State and serial notify separately, so one change of the link can come here twice; the
    // second call finds the same answer and does not restart the executions.
    if (reached == m_linkReached)
        return;
    m_linkReached = reached;
    MODULE_LOG().debug() << "Device::onLinkChanged() serial=" << getDeviceIdentification()
                         << (reached ? " identified on its link" : " not on its link")
                         << ", executions wanted=" << (m_executionsWanted ? "true" : "false");
    // When no executions are wanted the flag alone is updated; a later createExecutions reads the
    // link again.
    if (m_executionsWanted)
        settleExecutions();
}

// On a reconnect this usually runs twice. The first pass moves the old executions to an ending,
// notes the request and returns; the second, called when that ending is done, finds nothing to
// stop and makes the new ones.
void Device::settleExecutions()
{
    stopExecutions();
    if (awaitEndings()) {
        // Remembered because the provider may finish its initialisation while the device waits,
        // and executions made later would not hear of it.
        m_requestedWhilePostponed = m_executionsWanted;
        return;
    }
    const bool attached = makeAttachment();
    // A link opened again may carry another test set: none of this device's requests goes out
    // before the link has identified this one. Read as it is now: the connection's status and
    // the link's state come by notifications of their own.
    m_linkReached = linkReachesTestSet();
    if (m_executionsWanted && m_executionCreator && m_linkReached)
        makeExecutions();
    else
        m_requestedWhilePostponed = m_executionsWanted && !m_linkReached;
    // Made late, after the connection was bound.
    if (attached && m_provider)
        m_attachment->connectionBound();
}

void Device::makeExecutions()
{
    const auto deviceContext = getDeviceContext();
    // The role's value is the index in m_executions, which has four slots; a new role needs a
    // larger array. stopExecutions relies on this order when it walks backwards.
    for (const ExecutionRole role :
         {ExecutionRole::KeepAlive, ExecutionRole::GlobalSequence, ExecutionRole::RetrieveRawData,
          ExecutionRole::TestConfiguration})
        m_executions[size_t(role)] = ExecutionPtr(m_executionCreator(role, deviceContext));
    // Stays set from here on; createExecutions uses it to tell a reconnect from the first
    // connection.
    m_executionsMade = true;
    // Taken before the flag is reset below. If the provider is not initialised yet, the signal
    // connected below is still to come and does the starting.
    const bool startNow = m_requestedWhilePostponed && m_provider && m_provider->isInitialized();
    m_requestedWhilePostponed = false;
    if (!m_provider)
        return;
    // The keep-alive execution is left out, as it starts itself.
    for (const ExecutionRole role : {ExecutionRole::GlobalSequence, ExecutionRole::RetrieveRawData,
                                     ExecutionRole::TestConfiguration}) {
        const auto &execution = m_executions[size_t(role)];
        if (!execution)
            continue;
        // The execution is the receiver, so Qt drops the connection when the execution is deleted
        // and an old one is not started by a later initialisation.
        connect(m_provider.get(),
                &CommonDRELM::Devices::DeviceRequestResponseProvider::parameterInitialized,
                execution.get(),
                &CommonDRELM::MeasurementLogic::SequenceExecutionProvider::startExecution);
        if (startNow)
            execution->startExecution();
    }
}

void Device::createExecutions()
{
    // Made again (a reconnect): the mode shown is asked for at once, so that the screens show the
    // idle mode until the new main loop has switched to it, however long the old ones take to end.
    if (m_executionsMade && m_executionController)
        m_executionController->requestLastModeAgain();
    // Set before settling, and read again when a postponed settle runs, so the latest of
    // createExecutions and releaseExecutions decides.
    m_executionsWanted = true;
    settleExecutions();
}

void Device::releaseExecutions()
{
    m_executionsWanted = false;
    settleExecutions();
    // Null for a device that was destroyed or released before bindConnection.
    if (!m_provider)
        return;
    m_provider->setRequestForParameter(cStartAcquisition, false);
    // Fetched after false was written and finished with the value it then holds, so that nobody
    // goes on waiting for an acquisition to start.
    auto request = m_provider->getRequestForParameter(cStartAcquisition);
    request.finish(request.getRequestValue());
}

QString Device::getUnacknowledgedErrorReport() const
{
    return m_errorReport;
}

void Device::acknowledgeErrorReport()
{
    const bool held = DacUtils::ReadConfigurationValue<bool>(getAppConfig(), errorBitPath(), false);
    // The key has to be taken before the report is cleared below. With the bit not set nothing is
    // noted, and the same error reported again is kept.
    if (held && !m_errorReport.isEmpty())
        m_acknowledgedError = DeviceErrorKey(m_errorReport);
    m_errorReport.clear();
    // Emitted after the clearing, so a screen that asks for the report in its slot gets an empty
    // one.
    Q_EMIT errorReportAcknowledged();
}

bool Device::isAcknowledgedErrorReport(const QString &report) const
{
    const QString error = DeviceErrorKey(report);
    // Without the check for an empty key, an answer of no error would match when nothing is
    // acknowledged, as both are empty then.
    return !error.isEmpty() && error == m_acknowledgedError;
}

// Once "12/3" is acknowledged with the bit set, further reports of "12/3" are dropped, while
// "12/4" is kept. An answer of no error ends the acknowledgement but leaves a kept report in
// place.
void Device::keepErrorReport(const QString &report)
{
    const QString error = DeviceErrorKey(report);
    if (error.isEmpty())
        m_acknowledgedError.clear();
    else if (error != m_acknowledgedError)
        m_errorReport = report;
}

std::shared_ptr<utils::DeviceHardwareParameter> Device::getHardwareParameter() const
{
    return m_hardwareParameter;
}

// Called when the hardware parameters are complete, as the description is filled from them.
void Device::initializeDeviceDataEntry()
{
    using CommonDRELM::Entries::Device::DacDeviceV1;
    namespace DevicePropertyNames = CommonDRELM::Entries::Device::DevicePropertyNames;
    DacDeviceV1 description;
    const QString serialNumber = m_hardwareParameter->getSerialNumber();
    description.setSerialNumber(serialNumber);
    description.setDeviceType(m_hardwareParameter->getDeviceType());
    description.setValue(DevicePropertyNames::Capabilities,
                         m_hardwareParameter->getConfigurationResponse());
    description.setValue(DevicePropertyNames::GainFactors, m_hardwareParameter->getGainFactors());
    description.setValue(DevicePropertyNames::AvailableGainIndizes,
                         m_hardwareParameter->getGainIndices());
    description.setValue(DevicePropertyNames::AdcResolution,
                         m_hardwareParameter->getAdcResolution());
    description.setValue(DevicePropertyNames::SoftwareVersion,
                         m_hardwareParameter->getSoftwareVersion());
    description.setValue(DevicePropertyNames::FpgaVersion, m_hardwareParameter->getFpgaVersion());
    const double inductance =
        CommonDRELM::DAC::utils::ExtractDeviceInductanceForSerial(serialNumber, -1.0);
    // The fallback of -1.0 fails this test, so the inductance stays unset when none is found for
    // the serial number.
    if (inductance > 0) {
        MODULE_LOG().debug() << "Device::initializeDeviceDataEntry() setting inductance="
                             << QString::number(inductance) << " for serial=" << serialNumber
                             << " into device entry";
        description.setInductance(inductance);
    }

    const auto repository = getAppData();
    auto entry = repository ? repository->getDataEntryInterface()->getDataEntryByName(
                                  DacDeviceV1::Category(), cDeviceEntryName)
                            : nullptr;
    if (!entry)
        entry = DacUtils::GetOrCreateDataEntry<DacDeviceV1>(cDeviceEntryName, QString(),
                                                            Bramlet::AppData::Volatile, false);
    QString uuid;
    if (entry) {
        // Compared by the identification of the description just filled. A test set that connects
        // again is found here and gets no second element.
        uuid = DeviceElementOf(entry, description.getDeviceIdentification());
        if (uuid.isEmpty())
            uuid = entry->getManipulationInterface()->appendDataElement(
                CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
                QVariant::fromValue(description), Bramlet::Notification::PostCreate);
    }
    // Written even if no entry could be had; the uuid is then empty, which replaces one from
    // before.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("device_uuid")), uuid,
            Bramlet::Notification::AnyUpdatePoint);
}

// Null before the executions are made, once they are stopped, and for a role the creator has none
// for. Ask again instead of keeping the pointer, which would hold an ended execution alive.
ExecutionPtr Device::getExecution(const ExecutionRole &role) const
{
    return m_executions[size_t(role)];
}

CommonDRELM::Devices::DeviceRequestResponseProviderPtr Device::getRequestResponseProvider() const
{
    return m_provider;
}

QString Device::getId() const
{
    return getDeviceIdentification();
}

namespace utils {

DevicePtr GetDevice(const QString &path)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        repository ? repository->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    QVariant value;
    // The attribute holds a weak pointer, so publishing a device does not keep it alive.
    if (!attribute || !attribute->readValue(value, qMetaTypeId<DeviceWeakPtr>()))
        return nullptr;
    // The caller shares ownership of the result for as long as it holds it.
    return value.value<DeviceWeakPtr>().lock();
}

} // namespace utils

} // namespace Devices
