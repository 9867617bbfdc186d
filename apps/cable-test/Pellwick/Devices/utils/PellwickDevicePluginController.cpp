/*
 * Steers one device's navigation from two observed configuration values, the controller response
 * and the test-running flag. processNavigation() rewrites event.data in place and may write a
 * switch request; the answer arrives later in onNewResponseReceived(), which moves the screen by
 * emitting applicationEvent. The two halves meet in m_lastResponse, which tells whether a switch
 * is pending, and m_currentEntry, the entry that the next navigation is compared with.
 */
#include "Devices/utils/PellwickDevicePluginController.h"

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>

namespace Devices::utils {

PellwickDevicePluginController::PellwickDevicePluginController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : QObject(), CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
{
    m_responseObserver = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("measurement_logic"),
                             QStringLiteral("response")),
        true, false);
    m_testObserver = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("start_stop_test")), true,
        false);
    // Filled before the observers go active, because idleEntry() and getExecutionModeOfEntry()
    // read these names. Modes with an empty name are left out, so an empty entry name matches no
    // row.
    for (const auto mode : CommonDRELM::DAC::utils::GetAvailableDacExecutionMode()) {
        const QString name = CommonDRELM::DAC::utils::ConvertDacExecutionModeToString(mode);
        if (!name.isEmpty())
            m_entryNames.insert(mode, name.toUpper());
    }

    // The handlers hold a QPointer instead of this, so a notification delivered after the
    // controller is destroyed is dropped.
    const QPointer<PellwickDevicePluginController> self(this);
    m_responseObserver->connectUpdateHandler<DacUtils::DacResponseControllerData>(
        [self](const DacUtils::DacResponseControllerData &response) {
            if (self)
                self->onNewResponseReceived(response);
        });
    m_testObserver->connectUpdateHandler<bool>([self](const bool &running) {
        if (self)
            self->onTestStateChanged(running);
    });
    m_responseObserver->setActive(true);
    m_testObserver->setActive(true);

    const QString currentEntryPath =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("layouts"),
                         QStringLiteral("DAC"), QStringLiteral("current_entry"));
    // An entry already stored is kept; the idle entry fills in for an empty value. m_currentEntry
    // is not set here and stays default until a response or a navigation sets it.
    if (DacUtils::ReadConfigurationValue<QString>(getAppConfig(), currentEntryPath, QString())
            .isEmpty())
        DacUtils::WriteConfigurationValue(getAppConfig(), currentEntryPath,
                                          idleEntry(getDeviceIdentification()));
}

PellwickDevicePluginController::~PellwickDevicePluginController() = default;

QString PellwickDevicePluginController::idleEntry(const QString &prefix) const
{
    return DacUtils::CreateDacLayoutEntryId(prefix, m_entryNames.value(m_fallbackMode), QString());
}

CommonDRELM::DAC::DacExecutionMode
PellwickDevicePluginController::getExecutionModeOfEntry(const QString &entryName) const
{
    // Looks the hash up by value. The comparison is case-sensitive and the stored names are upper
    // case, so a lower-case spelling falls through to the idle mode.
    for (auto row = m_entryNames.constBegin(); row != m_entryNames.constEnd(); ++row)
        if (row.value() == entryName)
            return row.key();
    return m_fallbackMode;
}

bool PellwickDevicePluginController::processApplicationEvent(ApplicationEvent &event)
{
    switch (event.type) {
    case EventController::EntrySelected:
        return processNavigation(event);
    case EventController::EntryDisabled:
    case EventController::EntryEnabled:
        return true;
    default:
        MODULE_LOG().warning() << "PellwickDevicePluginController::processApplicationEvent() "
                                  "provided event does not "
                               << "support the provided type=" << event.type;
        return true;
    }
}

// The checks run in a fixed order: pending switch, nameless target, unavailable mode, entry
// already shown, real switch. All of them return true; the decision travels in event.data.
bool PellwickDevicePluginController::processNavigation(ApplicationEvent &event)
{
    const DacUtils::DacLayoutEntryIdContainer target(event.data.toString());
    const QString prefix = target.getPrefix();
    // Selecting the shown entry again while the pending switch leads to it passes unchanged. Any
    // other target becomes the idle entry, but m_currentEntry keeps its value, so the shown entry
    // is still known when the response comes.
    if (m_lastResponse.status == DacUtils::ControllerNames::Pending) {
        if (!switchesToShownEntry() ||
            target.getLayoutEntryId() != m_currentEntry.getLayoutEntryId())
            event.data = idleEntry(prefix);
        return true;
    }
    const bool targetHasName = !target.getEntryName().isEmpty();
    const bool currentHasName = !m_currentEntry.getEntryName().isEmpty();
    // A target that names the device but no entry leads back to the entry the device was last on.
    if (!targetHasName && currentHasName) {
        event.data = m_currentEntry.getLayoutEntryId();
        return true;
    }
    const auto mode = getExecutionModeOfEntry(target.getEntryName());
    const bool available =
        IsDacExecutionModeAvailable(getDeviceContext(Shared::GuiContexts::Modules), mode);
    // With no name on either side there is nothing to return to, so the idle entry is taken at
    // once, without a request. m_currentEntry follows it, as no response will update it.
    if (!available || (!targetHasName && !currentHasName)) {
        event.data = idleEntry(prefix);
        m_currentEntry.setLayoutEntryId(idleEntry(prefix));
        return true;
    }
    // Must come before the request is built: selecting the shown entry again would otherwise start
    // a switch.
    if (target.getLayoutEntryId() == m_currentEntry.getLayoutEntryId())
        return true;

    DacUtils::DacRequestControllerData request;
    request.requested.executionMode =
        CommonDRELM::DAC::utils::ConvertDacExecutionModeToString(mode);
    request.requested.requestedEntryId = target.getLayoutEntryId();
    request.type = DacUtils::ControllerNames::SwitchRequest;
    request.step = DacUtils::ControllerNames::RequestExecutionMode;
    // Held until the method returns, so the request is written under the lock.
    const QMutexLocker locker(&DacUtils::ControllerRequestLock());
    DacUtils::WriteConfigurationValue(
        getAppConfig(),
        getAttributePath(Shared::GuiContexts::Modules,
                         {QStringLiteral("dac"), QStringLiteral("devices"), prefix,
                          QStringLiteral("measurement_logic"), QStringLiteral("request")}),
        QVariant::fromValue(request));
    // The screen stays where it is for now; the move to the target follows when
    // onNewResponseReceived() sees the idle status.
    event.data = m_currentEntry.getLayoutEntryId();
    return true;
}

void PellwickDevicePluginController::onNewResponseReceived(
    const DacUtils::DacResponseControllerData &response)
{
    // Stored first, because switchesToShownEntry() below and later navigations read it.
    m_lastResponse = response;
    if (response.status == DacUtils::ControllerNames::Idle) {
        const QString entry = response.step == DacUtils::ControllerNames::Failed
                                  ? idleEntry(getDeviceIdentification())
                                  : response.requested.requestedEntryId;
        // Updated before the signal goes out, so a slot that navigates during the emission is
        // already compared with the new entry.
        m_currentEntry.setLayoutEntryId(entry);
        emitNavigation(m_currentEntry.getLayoutEntryId());
    } else if (response.status == DacUtils::ControllerNames::Pending &&
               response.gui.displayedMode ==
                   CommonDRELM::DAC::utils::ConvertDacExecutionModeToString(m_fallbackMode) &&
               !switchesToShownEntry()) {
        // Shows the idle entry for the duration of the switch without recording it in
        // m_currentEntry, which goes on naming the entry left behind.
        emitNavigation(idleEntry(getDeviceIdentification()));
    }
}

// The requested id goes through the container so that both sides are compared in the form
// getLayoutEntryId() gives. An empty request or a nameless current entry never counts as shown.
bool PellwickDevicePluginController::switchesToShownEntry() const
{
    const QString requested = m_lastResponse.requested.requestedEntryId;
    return !requested.isEmpty() && !m_currentEntry.getEntryName().isEmpty() &&
           DacUtils::DacLayoutEntryIdContainer(requested).getLayoutEntryId() ==
               m_currentEntry.getLayoutEntryId();
}

void PellwickDevicePluginController::onTestStateChanged(bool running)
{
    EventController::ApplicationEnableDisableEvent value;
    value.scope = 2;
    value.identification = getDeviceIdentification();
    Q_EMIT applicationEvent(
        {running ? EventController::EntryDisabled : EventController::EntryEnabled,
         QVariant::fromValue(value)});
}

void PellwickDevicePluginController::emitNavigation(const QString &entryId)
{
    Q_EMIT applicationEvent({EventController::EntrySelected, entryId});
}

} // namespace Devices::utils
