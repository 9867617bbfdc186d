#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationPlugins/LayoutElementProvider.h>
#include <Utilities/ApplicationStatusEventProvider.h>
#include <Utilities/Diagrams/SeriesDataProvider/SeriesDataProviderRepositoryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <Utilities/NotificationWrapper.h>

#include <QList>
#include <QStringList>

#include <memory>

namespace Devices {
class Device;
}
namespace Tasks {
class DacAnalysisRequestHandlerTask;
class DacCalibrationAnalysisTask;
class DacShotImportTask;
} // namespace Tasks

// The module's own application "Pellwick", without screens: it writes the module's settings,
// registers the module's data providers and element parser, turns every device announcement
// into a device object and, once the main program is ready, installs the analysis parameters,
// opens the catalogue and follows the option "dac-analysis-file".
class PellwickApplication
    : public Utilities::ApplicationStatusEventProvider,
      public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<PellwickApplication>,
      public Utilities::ApplicationPlugins::LayoutElementProvider
{
    Q_OBJECT
    Q_INTERFACES(Utilities::ApplicationPlugins::LayoutElementProvider)

public:
    explicit PellwickApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~PellwickApplication() override;

    QString getApplicationName() override;
    void handleChangedApplicationStatus(const QString &status) override;

    // Registers "Pellwick" and the layout applications of the compiled-in layout directory; the
    // number of applications this call registered (1 for "Pellwick" on every call).
    static int LoadFromSearchPath();

    // The attribute below the modules path and its key below <settings>/keys (the SHA-512 of the
    // path in lower-case hexadecimal), made with the default when asked and missing; whether the
    // key attribute was made.
    bool registerUserSetting(const QStringList &elements, const QVariant &defaultValue,
                             const bool &create);

    // The devices in the order of their announcements; a repeated announcement of a device keeps
    // one object for it.
    QList<std::shared_ptr<Devices::Device>> getDevices() const;

public Q_SLOTS:
    void onDeviceRequested(const QString &deviceIdentification, const QString &serialNumber,
                           const QString &connectionId, const unsigned int &numChannels);
    void onSeriesDataProviderRepositoryCreated(
        const Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::
            CreateStatus &status);

private:
    // The stages of the construction: the document folders (the measurements' one returned), the
    // settings of the catalogue and of the module, the watches on device requests and on the
    // available devices, the background tasks.
    QString prepareDocumentFolders();
    void registerCatalogSettings();
    void registerDacSettings(const QString &measurements);
    void watchDeviceRequests();
    void watchAvailableDevices();
    void onAvailableDevicesChanged(const QString &path, const QVariant &value,
                                   const QVariant &previous);
    void startTasks();
    void installAnalysisParameters();
    void followAnalysisFileOption();

    std::shared_ptr<Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor>
        m_repositoryMonitor;
    QList<std::shared_ptr<Devices::Device>> m_devices;
    // The device list: a device that leaves it (its connection was removed) is released.
    std::shared_ptr<Utilities::NotificationWrapper> m_availableDevices;
    // The background tasks: analysis requests, calibration analyses and shot imports.
    std::unique_ptr<Tasks::DacAnalysisRequestHandlerTask> m_analysisRequestHandler;
    std::unique_ptr<Tasks::DacCalibrationAnalysisTask> m_calibrationAnalysisTask;
    std::unique_ptr<Tasks::DacShotImportTask> m_shotImportTask;
};
