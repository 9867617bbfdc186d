/*
 * Takes a connection through identification: the protocol version, the device identification, then
 * a round of configuration queries, after which the test set is announced to the "dac" module. The
 * answer to one phase starts the next, and a single-shot timer ends a phase that stays unanswered.
 * finish() lets the first outcome of a round through as connectionFinished, whose handler either
 * announces the test set or closes the connection. A close can in turn schedule a delayed reopen,
 * and identifyAgain() starts a new round afterwards. Messages to the test set are mostly written
 * as attribute values below the "protocol" path.
 */
#include "DacDeviceControl.h"

#include "DeviceApi/MessageNames.h"
#include "DeviceApi/utils/CustomDacCommands.h"
#include "Protocols/ProtocolVersion2.h"
#include "Protocols/utils/ProtocolTimings.h"
#include "Protocols/utils/ResponseText.h"

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Protocols/Protocol.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>
#include <DacDeviceHardwareMapping.h>

#include <Shared/Communication/Protocols/ProtocolFactory.h>
#include <Shared/Localization/DistinctLocalesCache.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <utility>

namespace {

namespace ControlNames = DeviceApi::MessageNames;

// The close reasons of a failed identification.
const QVariant cInvalidProtocolVersion =
    QVariant::fromValue(CommonDRELM::ConnectionDisconnectReasons(0));
const QVariant cSerialNumberFailure =
    QVariant::fromValue(CommonDRELM::ConnectionDisconnectReasons(1));

// Each name goes out as a request of its own. The answers are not waited for, so a name added here
// leaves the step count of the identification unchanged.
const char *const cHardwareParameterNames[] = {
    "adc_resolution",   "adc_sample_frequency", "gain_value_factors",   "software_version",
    "gain_index_range", "filter_frequencies",   "maximum_high_voltage", "maximum_sample_time"};

// The configuration queries, answered through custom commands.
const char *const cConfigurationQueries[] = {ControlNames::GetHardwareConfiguration,
                                             ControlNames::GetWindowingParameter,
                                             ControlNames::GetInductanceParameter};

QString DeviceControlCompact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A number written in any of the locales the process knows; 0 when none reads it.
double DeviceControlReadNumber(const QString &text)
{
    // Built on the first call and kept for the life of the process.
    static const Shared::Localization::DistinctLocalesCache locales;
    // The first locale that accepts the text wins, so their order matters: "1,234" reads as 1234
    // in an English locale and as 1.234 in a German one.
    for (const QLocale &locale : locales.distinctLocales()) {
        bool ok = false;
        const double value = locale.toDouble(text, &ok);
        if (ok)
            return value;
    }
    return 0.0;
}

} // namespace

// The mutex is recursive because a handler that holds the lock can reach finish(), whose signal
// runs onConnectionFinished() within the same call when sender and receiver share a thread, and
// that handler takes the lock again.
DacDeviceControl::DacDeviceControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &connectionContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &moduleContext,
    const Shared::Communication::Connections::ConnectionPtr &connection)
    : SharedLockable(nullptr, QMutex::Recursive)
    , GuiContextVisitor(connectionContext)
    , m_moduleContext(moduleContext)
    , m_connection(connection)
{
    connect(this, &DacDeviceControl::connectionFinished, this,
            &DacDeviceControl::onConnectionFinished);
    connect(&m_identificationTimer, &QTimer::timeout, this,
            &DacDeviceControl::onIdentificationTimeout);
    if (m_connection) {
        using Shared::Communication::Connections::Connection;
        // The flag is set before the reopening is decided, so that identifyAgain() finds it
        // however soon the connection is back. A failed open, handled below, leaves the flag as it
        // is.
        connect(m_connection.get(), &Connection::connectionClosed, this, [this] {
            m_closedSinceIdentification.store(true);
            reopenAfterClose(false);
        });
        connect(m_connection.get(), &Connection::connectionFailed, this,
                [this] { reopenAfterClose(true); });
        // Opened by the operator meanwhile: a reopen due is dropped.
        connect(m_connection.get(), &Connection::connectionEstablished, this,
                [this] { ++m_reopenRound; });
    }
    m_identificationTimer.setSingleShot(true);
    m_statusTimer.setSingleShot(true);
    // The empty text stands for "no status arrived in time".
    connect(&m_statusTimer, &QTimer::timeout, this,
            [this] { onStatusBeforeConfiguration(QString()); });
    // Comes last, so that whatever the version request triggers finds its handlers connected.
    beginIdentification();
}

const QString DacDeviceControl::LinkIdentifying = QStringLiteral("identifying");
const QString DacDeviceControl::LinkIdentified = QStringLiteral("identified");
const QString DacDeviceControl::LinkClosed = QStringLiteral("closed");
const QString DacDeviceControl::LinkSerialName = QStringLiteral("link_serial");

DacDeviceControl::~DacDeviceControl()
{
    m_identificationTimer.stop();
    m_statusTimer.stop();
    m_customCommandWatcher.reset();
    m_measureModesWatcher.reset();
    m_statusWatcher.reset();
}

QString DacDeviceControl::getId() const
{
    return QString();
}

void DacDeviceControl::identifyAgain()
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    // Reading and clearing in one step lets one call per close through. Without a close since the
    // last call nothing happens, so the identification begun by the constructor is not restarted
    // when the connection is first established.
    if (!m_closedSinceIdentification.exchange(false))
        return;
    MODULE_LOG().debug() << "DacDeviceControl::identifyAgain() connection reopened, identifying "
                            "the test set again, previous serial="
                         << m_serialNumber;
    beginIdentification();
}

void DacDeviceControl::endReopening()
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    // An identification that ran out no longer makes a close begin a reopening: an attempt that
    // connected before the close request ended it is closed with the operator's reason.
    m_unanswered.store(false);
    // The old value decides: if no reopening was under way, the published link state stays
    // untouched, for example "identified" on a working connection.
    if (!std::exchange(m_reopening, false))
        return;
    m_reopenAttempts = 0;
    // A reopen due is dropped.
    ++m_reopenRound;
    MODULE_LOG().log() << "DacDeviceControl::endReopening() connection="
                       << (m_connection ? m_connection->getId() : QString())
                       << " closed by the operator, not opened again";
    publishLinkState(LinkClosed);
}

void DacDeviceControl::reopenAfterClose(const bool &openFailed)
{
    // Without a connection there is no reason to read and nothing to reopen.
    if (!m_connection)
        return;
    const QVariant reason = m_connection->closeReason();
    using CommonDRELM::ConnectionDisconnectReasons;
    // The type is compared first because value() of an invalid variant gives the enum's zero
    // value. A close without a reason could otherwise pass for the reason numbered 0.
    const auto closedFor = [&reason](const ConnectionDisconnectReasons &expected) {
        return reason.userType() == qMetaTypeId<ConnectionDisconnectReasons>() &&
               reason.value<ConnectionDisconnectReasons>() == expected;
    };
    // An out-of-step close, a stream the protocol could not read and an identification the test
    // set did not answer begin a reopening; a failed open and a close by the test set's side (no
    // reason) keep one going; any other close of the suite's ends it.
    // The identification's own close of reason 1 is none of the protocol's.
    const bool identificationClosed = std::exchange(m_identificationClosed, false);
    // A failed open skips this block, so it neither begins nor ends a reopening. A drop by the
    // test set leaves the flag alone too: outside a reopening it ends in "closed", within one it
    // leads to the next attempt.
    if (!openFailed) {
        // m_unanswered has to be tested before the validity of the reason. An identification that
        // ran out closes the connection with a valid reason of its own, which would otherwise end
        // the reopening in the branch below.
        if (closedFor(CommonDRELM::ClosedOutOfStep) ||
            (closedFor(CommonDRELM::ClosedByProtocol) && !identificationClosed) ||
            m_unanswered.load())
            m_reopening = true;
        else if (reason.isValid())
            m_reopening = false;
    }
    if (!m_reopening) {
        publishLinkState(LinkClosed);
        return;
    }
    // The delay is computed from the attempts made before this one: the first reopen passes 0, and
    // the log then shows attempt=1. The count goes back to 0 after a successful identification or
    // in endReopening().
    const int delay = Protocols::utils::ReopenDelayMilliseconds(m_reopenAttempts++);
    MODULE_LOG().warning() << "DacDeviceControl::reopenAfterClose() opening connection="
                           << m_connection->getId() << " again in ms=" << delay
                           << ", attempt=" << m_reopenAttempts << ", serial=" << m_serialNumber;
    publishLinkState(CommonDRELM::Connections::ConnectionInfo::LinkReopening);
    // No timer of the control's own: the control may go in another thread, where a running one
    // could not be stopped.
    QTimer::singleShot(delay, this, [this, round = ++m_reopenRound] {
        // A reopen counts only while its round is the current one. Scheduled as round 5, it does
        // nothing once an established connection, endReopening() or a later reopen has moved the
        // counter to 6.
        if (round == m_reopenRound)
            onReopenDue();
    });
}

void DacDeviceControl::onReopenDue()
{
    const auto appConfig = getAppConfig();
    // Checked again because the delay has passed since the decision: the reopening may have ended
    // or the connection may be up already.
    if (!appConfig || !m_connection || !m_reopening || m_connection->isConnected())
        return;
    // Reads a value kept under this connection's own path, and gives an empty text if the
    // attribute is missing or cannot be read. The class and series names found this way select the
    // "reconnect" attribute, which lies under the path of the module context instead.
    const auto recorded = [this, &appConfig](const QString &name) {
        QVariant value;
        const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(
            getAttributePath(Shared::GuiContexts::Modules, name));
        return attribute && attribute->readValue(value, 0) ? value.toString() : QString();
    };
    using Info = CommonDRELM::Connections::ConnectionInfo;
    // The manager reopens it, so that the connection runs through its statuses as on the
    // operator's reconnect; it is identified again when it is established.
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        m_moduleContext.getAttributePath(Shared::GuiContexts::Modules,
                                         {QStringLiteral("classes"), recorded(Info::ClassName),
                                          recorded(Info::SeriesName), QStringLiteral("reconnect")}),
        m_connection->getId(), Bramlet::Notification::PostUpdate);
}

// The serial is written only together with "identified". In the other states its attribute keeps
// the test set identified last, so it must be read along with the state.
void DacDeviceControl::publishLinkState(const QString &state)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    // The first publication of a name creates its attribute and later ones update it, with
    // notification at PostCreate and PostUpdate respectively.
    const auto publish = [this, &appConfig](const QString &name, const QString &value) {
        const QString path = getAttributePath(Shared::GuiContexts::Modules, name);
        if (!appConfig->getAttributesQueryInterface()->getAttribute(path))
            appConfig->getAttributesManipulationInterface()->createAttribute(
                path, value, Bramlet::Notification::PostCreate,
                Bramlet::AppConfig::ReadWriteAccess);
        else
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                path, value, Bramlet::Notification::PostUpdate);
    };
    // Whoever reads the state "identified" finds the test set it identified.
    if (state == LinkIdentified)
        publish(LinkSerialName, m_serialNumber);
    publish(CommonDRELM::Connections::ConnectionInfo::LinkStateName, state);
}

// Clears what an earlier round left behind, timers and watchers first, so that its late answers do
// not reach this one. m_protocol and m_serialNumber are kept on purpose: the next answers are
// compared with them to recognise the same protocol version and the same test set.
void DacDeviceControl::beginIdentification()
{
    m_identificationTimer.stop();
    m_statusTimer.stop();
    m_customCommandWatcher.reset();
    m_measureModesWatcher.reset();
    m_statusWatcher.reset();
    // With the counter at 0 a late step takes it to -1 and finishes nothing, since only the change
    // from 1 to 0 does. The real count is stored by requestConfiguration().
    m_pendingSteps.store(0);
    m_pendingCustomAnswers.store(0);
    m_versionReceived.store(false);
    m_identified.store(false);
    // Must be cleared before the request goes out, as finish() ignores every outcome while it is
    // set.
    m_finished.store(false);
    m_unanswered.store(false);
    publishLinkState(LinkIdentifying);

    // A detector listens until it has reported one version.
    m_detector = std::make_shared<Protocols::DacProtocolDetector>(getContext(), m_connection);
    connect(m_detector.get(), &Protocols::DacProtocolDetector::protocolVersionReceived, this,
            &DacDeviceControl::onProtocolVersionReceiced);
    // A failed request is only logged here. The timer started below runs out and ends the round
    // with the protocol version reason.
    if (!m_detector->requestProtocolVersion())
        MODULE_LOG().warning() << "DacDeviceControl::DacDeviceControl() protocol version request "
                                  "failed";
    m_identificationTimer.start(Protocols::utils::IdentificationWindowMilliseconds());
}

// An empty name gives the path of the protocol object itself, a message name the path where that
// message is exchanged.
QString DacDeviceControl::protocolPath(const QString &messageName) const
{
    if (messageName.isEmpty())
        return getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("protocol"));
    return getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("protocol"), messageName);
}

void DacDeviceControl::onProtocolVersionReceiced(
    Shared::Communication::Protocols::ProtocolVersion version)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    // Set before anything can fail, because the timeout uses it to choose between the two failure
    // reasons and to decide whether the age of the last answer counts.
    m_versionReceived.store(true);
    if (m_protocol) {
        // A reopened connection keeps its installed protocol, which serves only its own version.
        if (m_protocol->getVersion().toString() != version.toString()) {
            MODULE_LOG().warning()
                << "DacDeviceControl::onProtocolVersionReceived() the test set "
                   "now reports protocol version="
                << version.toString()
                << " instead of the installed version=" << m_protocol->getVersion().toString();
            finish(false, cInvalidProtocolVersion);
            return;
        }
        // The version request went first; what was written meanwhile goes out now.
        if (const auto installed =
                std::dynamic_pointer_cast<Protocols::ProtocolVersion2>(m_protocol))
            installed->releaseHeldRequests();
        requestIdentification(m_protocol);
        return;
    }
    const auto protocol = std::dynamic_pointer_cast<CommonDRELM::Protocols::Protocol>(
        Shared::Communication::Protocols::ProtocolFactory::getInstance()->createProtocol(version));
    if (!protocol) {
        finish(false, cInvalidProtocolVersion);
        return;
    }
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->createAttribute(
            protocolPath(),
            QVariant::fromValue(Shared::Communication::Protocols::ProtocolPtr(protocol)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    // On failure m_protocol stays null, so a later identification takes the path of a first one
    // and creates a protocol again.
    if (!protocol->installProtocol(getContext(), m_connection)) {
        MODULE_LOG().warning()
            << "DacDeviceControl::onProtocolVersionReceived() protocol installation failed";
        finish(false, cInvalidProtocolVersion);
        return;
    }
    m_protocol = protocol;
    // Connected once per installed protocol. The branch for a reopened connection returns earlier
    // and must not connect again, or each identification would be delivered twice.
    connect(protocol.get(), &CommonDRELM::Protocols::Protocol::deviceIdentificationReceived, this,
            &DacDeviceControl::onDeviceIdentificationReceived);
    requestIdentification(protocol);
}

void DacDeviceControl::requestIdentification(
    const std::shared_ptr<CommonDRELM::Protocols::Protocol> &protocol)
{
    // Only a request that could not be sent ends the round here. A sent one is ended by its answer
    // or by the identification timer.
    if (!protocol->requestDeviceIdentification()) {
        MODULE_LOG().warning() << "DacDeviceControl::onProtocolVersionReceived() device "
                                  "identification request failed";
        finish(false, cSerialNumberFailure);
    }
}

void DacDeviceControl::onDeviceIdentificationReceived(const QString &deviceIdentification,
                                                      const QString &serialNumber,
                                                      const int &numberOfChannels)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    MODULE_LOG().debug() << "DacDeviceControl::onSerialNumberReceived() deviceIdentification="
                         << deviceIdentification << ", serial number=" << serialNumber
                         << ", num channels=" << numberOfChannels;
    // Taken before the values are checked, so the first identification of a round is the one that
    // counts, even if it is then rejected as empty.
    if (m_identified.exchange(true)) {
        MODULE_LOG().debug() << "DacDeviceControl::onDeviceIdentificationReceived() the "
                                "connection is identified already, ignored serial="
                             << serialNumber;
        return;
    }
    if (serialNumber.isEmpty() || numberOfChannels <= 0) {
        MODULE_LOG().warning() << "DacDeviceControl::onDeviceIdentificationReceived() device "
                                  "identification is empty or "
                               << "number of channels is invalid";
        finish(false, cSerialNumberFailure);
        return;
    }
    // The test set that was on the connection before it closed.
    const bool sameTestSetAgain = m_serialNumber == serialNumber;
    // Overwritten only after the comparison above. On the first identification the member is still
    // empty and cannot equal the serial, which has just been checked to be non-empty, so the
    // configuration is requested directly.
    m_serialNumber = serialNumber;
    if (sameTestSetAgain)
        stopShotLeftRunning();
    else
        requestConfiguration();
}

// Asks for the status before anything else, since a test set that kept its power while the
// connection was down may still be charging or triggering. If the status cannot be asked for, the
// configuration follows at once.
void DacDeviceControl::stopShotLeftRunning()
{
    const auto appConfig = getAppConfig();
    const QString name = QLatin1String(ControlNames::GetStatus);
    if (!appConfig || !m_protocol || !m_protocol->getProtocolMessages().contains(name)) {
        requestConfiguration();
        return;
    }
    const QString path = protocolPath(name);
    // The deleter defers the destruction to the event loop, which lets the handler release the
    // watcher that is calling it.
    m_statusWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(appConfig, path, true, false),
        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); });
    m_statusWatcher->connectUpdateHandler<QVariant>([this](const QVariant &value) {
        onStatusBeforeConfiguration(Protocols::utils::ResponseText(value));
    });
    // The request's own write is refused (a request is not stored): not an answer.
    m_statusWatcher->setUpdateFailuresHeard(false);
    // The watcher has to be active before the request is written, or a quick answer would go
    // unheard.
    m_statusWatcher->setActive(true);
    // Only a quarter of the identification window is spent on the status; after that the timer
    // calls the same handler with an empty text.
    m_statusTimer.start(Protocols::utils::IdentificationWindowMilliseconds() / 4);
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        path, QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
}

// Distinguishes three inputs. A status with bits is evaluated, a non-empty text without bits is
// ignored while the wait goes on, and an empty text from the timer leads straight to the
// configuration. The watcher doubles as a guard: once it is released a second call returns, so the
// configuration is not requested twice when the timer and an answer coincide.
void DacDeviceControl::onStatusBeforeConfiguration(const QString &status)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    // Text that is not JSON, or lacks the key, ends up as an empty object rather than an error.
    const QJsonObject bits = QJsonDocument::fromJson(status.toUtf8())
                                 .object()
                                 .value(QLatin1String("status_bits"))
                                 .toObject();
    // Only a status answers; without one in time the identification goes on.
    if (!m_statusWatcher || (bits.isEmpty() && !status.isEmpty()))
        return;
    m_statusTimer.stop();
    // Deleted later: the watcher may be calling this handler.
    m_statusWatcher.reset();
    const auto appConfig = getAppConfig();
    // For example, status_bits with "charging" true triggers both commands, while both bits false
    // or missing goes on to the configuration without them.
    if (appConfig && (bits.value(QLatin1String("charging")).toBool() ||
                      bits.value(QLatin1String("triggering")).toBool())) {
        MODULE_LOG().warning() << "DacDeviceControl::onStatusBeforeConfiguration() the test set "
                                  "serial="
                               << m_serialNumber
                               << " charges or triggers on the reopened connection, high voltage "
                                  "off and stop";
        const auto manipulation = appConfig->getAttributesManipulationInterface();
        // The high voltage goes off before the measurement is stopped, and both commands are
        // written before the configuration queries. The reply to this one can reach the watcher of
        // those queries, which skips it by its type.
        manipulation->writeAttributeValue(
            protocolPath(QLatin1String(ControlNames::CustomDacCommand)),
            DeviceControlCompact({{QStringLiteral("type"), QStringLiteral("switch_hv_off")},
                                  {QStringLiteral("value"), QStringLiteral("1")}}),
            Bramlet::Notification::PostUpdate);
        manipulation->writeAttributeValue(
            protocolPath(QLatin1String(ControlNames::StartStopMeasurement)),
            DeviceControlCompact({{QStringLiteral("type"), QStringLiteral("stop")}}),
            Bramlet::Notification::PostUpdate);
    }
    requestConfiguration();
}

void DacDeviceControl::requestConfiguration()
{
    const QStringList messages = m_protocol ? m_protocol->getProtocolMessages() : QStringList();
    int queries = 0;
    // Counts by the same condition that requestCustomCommands() uses for sending. If the two
    // differed, the step count would no longer match the answers to come.
    for (const char *query : cConfigurationQueries)
        queries += messages.contains(QLatin1String(query)) ? 1 : 0;
    const bool measureModes =
        m_protocol && m_protocol->getVersion().toString() >= QLatin1String("4");
    // Only answers to requests actually sent are counted; the watcher reads three answers, the
    // ones a test set of fewer queries may send on its own as well, which then answer no request.
    constexpr int customAnswers = 3;
    m_pendingCustomAnswers.store(customAnswers);
    // One step stands for the hardware parameters, one for each supported query and one for the
    // measure modes. Three queries with measure modes make 5, two queries without them make 3.
    // Both counters are stored before any request is written, as an answer may arrive during the
    // write.
    m_pendingSteps.store(1 + queries + (measureModes ? 1 : 0));
    // With two supported queries, 3 - 2 = 1 reply may come unasked within the window; with all
    // three, none.
    if (const auto installed = std::dynamic_pointer_cast<Protocols::ProtocolVersion2>(m_protocol))
        installed->allowUnaskedReplies(DeviceApi::MessageCodes::CustomDacCommand,
                                       customAnswers - queries,
                                       Protocols::utils::IdentificationWindowMilliseconds());

    if (measureModes) {
        requestAvailableMeasureModes();
    } else if (const auto appConfig = getAppConfig()) {
        // A protocol without this query gets the attribute from here, with the measurement mode as
        // the only one, so that readers find it at the same path. No answer is awaited and no step
        // counted for it.
        const QJsonObject modes{
            {QStringLiteral("status"), QStringLiteral("success")},
            {QStringLiteral("timestamp"), QString::number(QDateTime::currentMSecsSinceEpoch())},
            {QStringLiteral("available_modes"),
             CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                 CommonDRELM::DAC::DacMeasurementMode)}};
        appConfig->getAttributesManipulationInterface()->createAttribute(
            protocolPath(QLatin1String(ControlNames::AvailableMeasureModes)),
            DeviceControlCompact(modes), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadAccess);
    }
    // Completes its own step before it returns. With no queries and no measure modes that is the
    // last one, and the round finishes inside this call.
    requestHardwareParameters();
    requestCustomCommands();
}

void DacDeviceControl::requestAvailableMeasureModes()
{
    const QString path = protocolPath(QLatin1String(ControlNames::AvailableMeasureModes));
    m_measureModesWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(getAppConfig(), path, true, false),
        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); });
    // An update is enough to complete the step; its content is not examined here.
    m_measureModesWatcher->connectUpdateHandler([this] { completeStep(); });
    m_measureModesWatcher->setActive(true);
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
}

void DacDeviceControl::requestHardwareParameters()
{
    if (const auto appConfig = getAppConfig()) {
        const QString path = protocolPath(QLatin1String(ControlNames::GetHardwareParameter));
        for (const char *name : cHardwareParameterNames)
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                path, DeviceControlCompact({{QString(), QLatin1String(name)}}),
                Bramlet::Notification::PostUpdate);
    }
    // Done as soon as the requests are written, without waiting for the values, and also when
    // there is no configuration repository to write to.
    completeStep();
}

int DacDeviceControl::requestCustomCommands()
{
    // One watcher serves all the queries, because each is written to its own path but answered on
    // the path of the custom command. It is in place before the first query goes out.
    m_customCommandWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(
            getAppConfig(), protocolPath(QLatin1String(ControlNames::CustomDacCommand)), true,
            false),
        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); });
    m_customCommandWatcher->connectUpdateHandler<QVariant>([this](const QVariant &value) {
        onCustomCommandReceived(Protocols::utils::ResponseText(value));
    });
    m_customCommandWatcher->setActive(true);

    const auto appConfig = getAppConfig();
    const QStringList messages = m_protocol ? m_protocol->getProtocolMessages() : QStringList();
    int sent = 0;
    for (const char *query : cConfigurationQueries) {
        const QString name = QLatin1String(query);
        // Without a repository nothing is sent although the steps were counted; the identification
        // timer then ends the round.
        if (!appConfig || !messages.contains(name))
            continue;
        const QJsonObject request{
            {QStringLiteral("value"), DeviceApi::utils::ConfigurationQuery(name)}};
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            protocolPath(name), DeviceControlCompact(request).toUtf8(),
            Bramlet::Notification::PostUpdate);
        ++sent;
    }
    return sent;
}

void DacDeviceControl::onCustomCommandReceived(const QString &commandData)
{
    MODULE_LOG().debug() << "DacDeviceControl::onCustomCommandReceived() serial=" << m_serialNumber
                         << " received custom command=" << commandData;
    // The message wraps a second one: "response" holds JSON as text, which is parsed on its own
    // below. If either is unreadable its object is empty and no branch matches.
    const QJsonObject message = QJsonDocument::fromJson(commandData.toUtf8()).object();
    // The switch-off of a shot left running answers no configuration query.
    if (message.value(QLatin1String("type")).toString() == QLatin1String("switch_hv_off"))
        return;
    const bool accepted =
        message.value(QLatin1String("status")).toString() == QLatin1String("success") &&
        message.value(QLatin1String("type")).toString() == QLatin1String("custom_data");
    const QString responseText = message.value(QLatin1String("response")).toString();
    const QJsonObject answer = QJsonDocument::fromJson(responseText.toUtf8()).object();
    const QString command = answer.value(QLatin1String("cmd")).toString();

    // The three answers differ in form, so each is recognised by its own mark: the windowing
    // parameters by the name in "cmd", the inductance by a "command" key, the hardware
    // configuration by a word in the response text.
    if (command == QLatin1String(ControlNames::GetWindowingParameter)) {
        publishResponse(QLatin1String(ControlNames::GetWindowingParameter),
                        {{QStringLiteral("gating_phase_ranges"),
                          answer.value(QLatin1String("value")).toObject()}});
    } else if (accepted && answer.contains(QLatin1String("command"))) {
        const QString result = answer.value(QLatin1String("result")).toString().trimmed();
        const double inductance = DeviceControlReadNumber(result);
        // An unreadable number arrives here as 0 and is dropped like a real zero, so the
        // inductance stored for the serial survives a bad answer. A result of "0.00012" passes, is
        // stored as a number and is published as the text received.
        if (std::abs(inductance) > 1e-12) {
            CommonDRELM::DAC::utils::SetDeviceInductanceForSerial(m_serialNumber, inductance);
            publishResponse(QLatin1String(ControlNames::GetInductanceParameter),
                            {{QStringLiteral("inductance"), result}});
        }
    } else if (accepted && responseText.contains(QLatin1String("extern_input_available"))) {
        publishResponse(QLatin1String(ControlNames::GetHardwareConfiguration),
                        {{QStringLiteral("extern_input_available"),
                          answer.value(QLatin1String("extern_input_available")).toBool(false)}});
    }

    // fetch_sub returns the value before the subtraction, so 1 marks the last of the three
    // answers.
    if (m_pendingCustomAnswers.fetch_sub(1) == 1 && m_customCommandWatcher) {
        // Released once this handler has returned: the watcher is calling it. A later round has
        // a watcher of its own.
        QMetaObject::invokeMethod(
            this,
            [this, watcher = m_customCommandWatcher.get()] {
                if (m_customCommandWatcher.get() == watcher)
                    m_customCommandWatcher.reset();
            },
            Qt::QueuedConnection);
    }
    // Reached for refused and unrecognised answers as well, so that a query the test set rejects
    // does not hold up the identification. Answers beyond the counted steps only take the counter
    // below zero.
    completeStep();
}

// Wraps the content as a protocol response and writes it to the path of the query itself, so
// whoever watches that query sees the answer there although it came in as a custom command.
void DacDeviceControl::publishResponse(const QString &messageName, const QJsonObject &object)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    CommonDRELM::Protocols::ProtocolMessageResponse response;
    response.response = DeviceControlCompact(object);
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        protocolPath(messageName), QVariant::fromValue(response),
        Bramlet::Notification::PostUpdate);
}

void DacDeviceControl::completeStep()
{
    // Only the step that takes the counter from 1 to 0 finishes the round, even when steps
    // complete on different threads.
    if (m_pendingSteps.fetch_sub(1) == 1)
        finish(true, QVariant());
}

void DacDeviceControl::finish(const bool &success, const QVariant &details)
{
    // The first outcome of a round wins: a configuration completed after a timeout is not reported
    // as a success. beginIdentification() opens the next round.
    if (m_finished.exchange(true))
        return;
    Q_EMIT connectionFinished(success, details);
}

void DacDeviceControl::onIdentificationTimeout()
{
    // The window covers the version request, then every wait of the identification for an
    // answer: a slow test set that answers goes on.
    if (m_finished.load())
        return;
    const auto installed = std::dynamic_pointer_cast<Protocols::ProtocolVersion2>(m_protocol);
    // -1 means there is no answer to measure from. On a reopened connection the protocol is still
    // installed from before, so the version flag is needed to keep answers of the earlier
    // connection from extending the window.
    const qint64 sinceAnswer =
        installed && m_versionReceived.load() ? installed->millisecondsSinceAnswer() : -1;
    const int window = Protocols::utils::IdentificationWindowMilliseconds();
    if (sinceAnswer >= 0 && sinceAnswer < window) {
        // Waits for the rest of the window counted from the last answer. If the window were 8000
        // ms and the answer 3000 ms old, the timer would run another 5000 ms.
        m_identificationTimer.start(int(window - sinceAnswer));
        return;
    }
    // Must precede finish(), which can close the connection within the same call;
    // reopenAfterClose() then reads the flag to begin a reopening.
    m_unanswered.store(true);
    finish(false, m_versionReceived.load() ? cSerialNumberFailure : cInvalidProtocolVersion);
}

void DacDeviceControl::onConnectionFinished(bool success, const QVariant &details)
{
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    m_identificationTimer.stop();
    if (success) {
        // A successful round ends the reopening, and the next one starts again with the delay of a
        // first attempt.
        m_reopening = false;
        m_reopenAttempts = 0;
        publishLinkState(LinkIdentified);
        const auto appConfig = getAppConfig();
        if (!appConfig)
            return;
        // The serial number also serves as the device identification under which the test set is
        // announced.
        const QJsonObject announcement{
            {QStringLiteral("serial_number"), m_serialNumber},
            {QStringLiteral("device_identification"), m_serialNumber},
            {QStringLiteral("connection_id"), m_connection ? m_connection->getId() : QString()},
            {QStringLiteral("number_of_channels"), 1}};
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            m_moduleContext.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                             QStringLiteral("add_device")),
            QVariant::fromValue(QJsonDocument(announcement)), Bramlet::Notification::PostUpdate);
        return;
    }
    // If the connection is already down there is nothing to close, and the flag below stays unset
    // so that it cannot be taken for the mark of some later close.
    if (m_connection && m_connection->isConnected()) {
        // Set before close(), whose signal may run reopenAfterClose() at once. There it tells this
        // close from one by the protocol that carries the same reason.
        m_identificationClosed = true;
        m_connection->close(details);
    }
}
