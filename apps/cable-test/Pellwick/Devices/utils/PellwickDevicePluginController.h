#pragma once

#include <DacUtils/DacControllerData.h>
#include <DacUtils/DacLayoutEntryIdContainer.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>

#include <QHash>
#include <QObject>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Devices::utils {

// The GUI side of one device in the "DAC" application. A navigation to an entry of another
// execution mode becomes a switch request while the screen stays on the current entry; while a
// switch runs every navigation lands on the device's idle entry; when the switch ends the GUI
// moves to the requested entry (to the idle entry after a failure). A switch to the entry shown
// (its mode asked for again after a reconnect) leaves the screen on it: a held test stays in the
// operator's sight and reach. The device's entries are disabled while a test runs.
class PellwickDevicePluginController : public QObject,
                                       public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    using EventController = Utilities::ApplicationPlugins::ApplicationPluginController;
    using ApplicationEvent = EventController::ApplicationEvent;

    PellwickDevicePluginController(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &deviceIdentification);
    ~PellwickDevicePluginController() override;

    // Takes every application event that names this device; may rewrite its value.
    bool processApplicationEvent(ApplicationEvent &event);
    void onNewResponseReceived(const DacUtils::DacResponseControllerData &response);
    void onTestStateChanged(bool running);
    // The mode whose entry name it is; idle for any other name.
    CommonDRELM::DAC::DacExecutionMode getExecutionModeOfEntry(const QString &entryName) const;

Q_SIGNALS:
    void applicationEvent(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);

private:
    bool processNavigation(ApplicationEvent &event);
    QString idleEntry(const QString &prefix) const;
    void emitNavigation(const QString &entryId);
    // The pending switch is to the entry shown.
    bool switchesToShownEntry() const;

    const CommonDRELM::DAC::DacExecutionMode m_fallbackMode = CommonDRELM::DAC::IdleExecution;
    std::shared_ptr<Utilities::NotificationWrapper> m_responseObserver;
    std::shared_ptr<Utilities::NotificationWrapper> m_testObserver;
    DacUtils::DacResponseControllerData m_lastResponse;
    QHash<CommonDRELM::DAC::DacExecutionMode, QString> m_entryNames;
    DacUtils::DacLayoutEntryIdContainer m_currentEntry;
};

} // namespace Devices::utils
