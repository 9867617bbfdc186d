/*
 * Registers the module's applications with the program and runs the part they share: settings,
 * device objects, background tasks and default analysis parameters. LoadFromSearchPath() enters
 * the creators and releasers; an instance of the class then sets up its attributes and watchers in
 * the constructor. Device requests arrive through an attribute and become entries of m_devices,
 * while the list attribute of available devices tells which of them to release. Work that has to
 * wait for the program starts with the status "ready". The attributes in the application
 * configuration are the link between these parts.
 */
#include "PellwickApplication.h"

#include "Catalog/CatalogAttributes.h"
#include "Catalog/CatalogPluginController.h"
#include "DacEntryLoader.h"
#include "DacUtils/PellwickApplicationPluginController.h"
#include "DacUtils/PersistentAttribute.h"
#include "DacUtils/SeriesDataProviderRegistration.h"
#include "Devices/Device.h"
#include "DoubleVectorParser.h"
#include "Measurement/DeviceExecutions.h"
#include "Measurement/StepTypes/General/DacRequestDataHandler.h"
#include "Tasks/DacAnalysisRequestHandlerTask.h"
#include "Tasks/DacCalibrationAnalysisTask.h"
#include "Tasks/DacLogicDeviceModeMonitorTask.h"
#include "Tasks/DacShotImportTask.h"
#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DeviceRequestDecoder.h>
#include <CommonDRELM/PD/PdApplicationHost.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutApplicationConverter.h>
#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationPlugins/ApplicationIdentificationsContainer.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/Layout/LayoutClient.h>
#include <Utilities/Layout/LayoutClientController.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonObject>

namespace {

using Container = Utilities::ApplicationPlugins::ApplicationIdentificationsContainer;
using LayoutClientMapper = Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<
    Utilities::Layout::LayoutClient>;

// The constants below are built from this one, so it has to stay in front of them: objects of one
// source file are initialised in the order in which they are written.
const QString cModuleName = QStringLiteral(MODULE_NAME);
const QString cLayoutDirectory = QStringLiteral(":/%1/Layouts").arg(cModuleName);
const QString cAnalysisParameterFile = QStringLiteral("dac-analysis-parameter.json");
const QString cAnalysisApplication = QStringLiteral("DACAnalysis");
const QString cPdApplication = QStringLiteral("PartialDischarges");
const QString cPdChannelTemplate =
    QStringLiteral(":/%1/Layouts/Templates/PdChannelEntry.json").arg(cModuleName);

// The PD application host of each PD layout client's context, released with the client.
QHash<const void *, std::shared_ptr<CommonDRELM::PD::PdApplicationHost>> &PellwickPdHosts()
{
    // The context's address serves just as a key and is not followed. PellwickLayoutController()
    // adds an entry, and the releaser of the PD application takes it out again under the same
    // address.
    static QHash<const void *, std::shared_ptr<CommonDRELM::PD::PdApplicationHost>> hosts;
    return hosts;
}

QString PellwickPath(const Utilities::GuiContextVisitor &visitor,
                     const Shared::GuiContexts::Type &type, const QStringList &elements)
{
    return visitor.getAttributePath(type, elements);
}

// The integer "version" of a document; 0 when it has none.
int PellwickDocumentVersion(const QJsonDocument &document)
{
    // A null document gives an empty object and so 0 as well, as does a version that is no number.
    // Callers can compare versions without checking the document first.
    return document.object().value(QStringLiteral("version")).toInt(0);
}

// The controller of a layout application: the module's own for measurement and analysis, the
// catalogue's for the catalogue, the layout client's default for the others.
Utilities::ApplicationPlugins::ApplicationPluginControllerPtr
PellwickLayoutController(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QString &identification)
{
    // Measurement and analysis share one controller class, which gets the identification to tell
    // them apart.
    if (identification == QLatin1String("DAC") || identification == cAnalysisApplication)
        return Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
            new DacUtils::PellwickApplicationPluginController(context, identification));
    if (identification == QLatin1String("TestCatalog"))
        return Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
            new Catalog::CatalogPluginController(context));
    if (identification == cPdApplication) {
        // The PD pages follow the devices of the host, which lives as long as the client.
        const auto host = std::make_shared<CommonDRELM::PD::PdApplicationHost>(
            context, cModuleName, identification, cPdChannelTemplate, QStringLiteral("PdChannel"));
        // Without this entry the host would end with this function, because the local pointer may
        // be its last owner, while its controller is still handed to the client.
        PellwickPdHosts().insert(context.get(), host);
        return host->pluginController();
    }
    return Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
        new Utilities::Layout::LayoutClientController());
}

// One mode monitor per execution mode named by the application's "deviceTemplates" option, each
// kept alive by its attribute below the client's modules context.
void PellwickCreateModeMonitors(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                const Shared::Layout::LayoutApplication &application)
{
    const QJsonObject options = application.getOptions();
    if (!options.contains(QStringLiteral("deviceTemplates")))
        return;
    // Each key is the name of an execution mode and its value the object with the settings for
    // that mode's monitor. A value that is no object arrives as an empty one.
    const QJsonObject templates = options.value(QStringLiteral("deviceTemplates")).toObject();
    const auto availableModes = CommonDRELM::DAC::utils::GetAvailableDacExecutionMode();
    Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig)
        return;
    const QString identification = application.getIdentification();
    for (auto mode = templates.constBegin(); mode != templates.constEnd(); ++mode) {
        // A key that doesn't convert to an available mode is passed over, and the other modes
        // still get their monitors.
        if (!availableModes.contains(
                CommonDRELM::DAC::utils::ConvertStringToDacExecutionMode(mode.key())))
            continue;
        // The application is part of the name, so two applications with the same mode don't meet
        // at one attribute: a mode "X" of "DAC" becomes "DAC_X".
        const QString name = QStringLiteral("%1_%2").arg(identification, mode.key());
        const auto monitor = std::make_shared<Tasks::DacLogicDeviceModeMonitorTask>(
            context, identification, mode.key(), mode.value().toObject(), name);
        appConfig->getAttributesManipulationInterface()->createAttribute(
            PellwickPath(visitor, Shared::GuiContexts::Modules,
                         {QStringLiteral("dac"), QStringLiteral("monitors"), name}),
            QVariant::fromValue(monitor), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
    }
}

// Registers one layout application; whether it has both functions afterwards.
bool PellwickRegisterLayoutApplication(
    const std::shared_ptr<const Shared::Layout::LayoutApplication> &application)
{
    const QString identification = application->getIdentification();
    Container &container = Container::Instance();
    // One of the two functions is enough to refuse the application, so an earlier registration is
    // not replaced in part. The caller doesn't count a refused one.
    if (container.hasCreator(identification) || container.hasReleaser(identification)) {
        MODULE_LOG().warning() << "PellwickApplication::LoadFromSearchPath() application "
                                  "identifier="
                               << identification << " is already registered";
        return false;
    }
    // Nothing is built here yet; the client is made when a context is created. The lambda holds
    // its own pointer to the layout application, which thus outlives the loop that read it from
    // the file.
    const LayoutClientMapper::Creator makeClient =
        [application,
         identification](const Shared::GuiContexts::ReaderInterface::ConstPtr &context) {
            const auto client = std::make_shared<Utilities::Layout::LayoutClient>(
                context, application, PellwickLayoutController(context, identification),
                cModuleName, Utilities::ApplicationModules::GetModuleFileInfo());
            PellwickCreateModeMonitors(context, *application);
            return Container::ApplicationPtr(client);
        };
    return container.registerApplication(
        identification,
        [identification, makeClient](const Container::ContextPtr &context) {
            return LayoutClientMapper::createContext(context, identification, makeClient);
        },
        [identification](const Container::ContextPtr &context) {
            // The client is released before its PD host is dropped, so that the host and its
            // controller are still there while the client goes. The result is kept until both are
            // done.
            const auto released = LayoutClientMapper::releaseContext(context, identification);
            if (identification == cPdApplication)
                PellwickPdHosts().remove(context.get());
            return released;
        });
}

} // namespace

// Sets the instance up in a fixed order. The document folders come before the settings, because
// the measurement folder is the default of "data_directory". The status is checked last, when the
// settings, watchers and tasks exist. The monitor is a QObject and is released through
// deleteLater(), so it goes when its event loop gets to it and not in the middle of one of its
// signals.
PellwickApplication::PellwickApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationStatusEventProvider(context)
    , ApplicationPlugin(context, Utilities::ApplicationType(3), cModuleName,
                        QIcon(QStringLiteral(":/%1/Resources/icon.ico").arg(cModuleName)), nullptr,
                        nullptr, QString(), Utilities::ApplicationModules::GetModuleFileInfo())
    , m_repositoryMonitor(
          new Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor(
              cModuleName),
          [](QObject *monitor) { monitor->deleteLater(); })
{
    RegisterDoubleVectorParser(getAppData());
    const QString measurements = prepareDocumentFolders();
    registerCatalogSettings();
    registerDacSettings(measurements);
    watchDeviceRequests();
    watchAvailableDevices();
    startTasks();
    checkCurrentStatus();
}

QString PellwickApplication::prepareDocumentFolders()
{
    const QDir documents = CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true);
    // mkpath() also makes missing parent folders and succeeds when the folder is already there, so
    // this can run at each start.
    documents.mkpath(QStringLiteral("DAC Measurements"));
    documents.mkpath(QStringLiteral("DAC Analysis Reports"));
    return documents.absoluteFilePath(QStringLiteral("DAC Measurements"));
}

void PellwickApplication::registerCatalogSettings()
{
    // Six categories with two keys each make twelve settings, all with an empty text as default.
    for (const QString &category :
         {QStringLiteral("location"), QStringLiteral("tester"), QStringLiteral("customer"),
          QStringLiteral("cable"), QStringLiteral("procedure"), QStringLiteral("test")}) {
        for (const QString &key : {QStringLiteral("current"), QStringLiteral("entry")})
            registerUserSetting(Catalog::CatalogTypePathElements(category, key), QString(), true);
    }
    // The operator's catalogue mode outlives the program; a first start shows the simple one.
    registerUserSetting({Catalog::Attributes::cCatalog, Catalog::Attributes::cDac,
                         Catalog::Attributes::cSimpleMode},
                        true, true);
    // The catalogue loaders live in their attributes; they follow the catalogue storage that
    // becomes current once the application is ready.
    DacEntryLoader{ApplicationPlugin::getContext()};
}

void PellwickApplication::registerDacSettings(const QString &measurements)
{
    // One row of the table: group and key form the path below "dac", such as
    // dac/measurement/automatic_sequence_time. The value is the default, and the last member is
    // passed on as the create flag.
    struct Setting
    {
        const char *group;
        const char *key;
        QVariant value;
        bool create;
    };
    // The keys are the names under which the values are kept. Another spelling would be another
    // setting, and the stored value would no longer be found. Rows without a default value have
    // the create flag off.
    const QList<Setting> settings{
        {"settings", "data_directory", measurements, true},
        // The host (and port) of the server of newer analysis parameter definitions; none
        // disables their update.
        {"settings", "update_host", QString(), true},
        {"measurement", "current_measurment_simple_mode", true, true},
        {"measurement", "automatic_sequence_time", 30.0, true},
        {"measurement", "softlevel_attenuation_change", 25.0, true},
        {"measurement", "hardlevel_attenuation_change", 10.0, true},
        {"measurement", Measurement::StepTypes::General::DacRequestDataHandler::KeptShotsSetting,
         Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, true},
        {"analysis", "current_analysis_simple_mode", QVariant(), false},
        {"analysis", "current_analysis_show_calibration_mode", false, true},
        {"analysis", "current_analysis_show_damping_mode", false, true},
        {"analysis", "current_analysis_enable_double_side", QVariant(), false},
        {"analysis", "current_analysis_enable_data_import", QVariant(), false},
        {"analysis", "current_analysis_snr_value", QVariant(), false},
        {"analysis", "analysis_reflection_sorting_type", QStringLiteral("shot_index"), true},
        {"analysis", "analysis_reflection_sorting_less", true, true},
        {"analysis", "automatic_voltage_axis_scaling_enabled", true, true}};
    for (const Setting &setting : settings)
        registerUserSetting({QStringLiteral("dac"), QString::fromLatin1(setting.group),
                             QString::fromLatin1(setting.key)},
                            setting.value, setting.create);
}

void PellwickApplication::watchDeviceRequests()
{
    // The request arrives inside the write of the attribute, under its lock; the device is made
    // after it, since making it takes the repository's.
    const auto decoder = std::make_shared<CommonDRELM::Devices::DeviceRequestDecoder>();
    // Connected before the attribute is created, so that a request written right afterwards finds
    // its receiver. A queued call stores copies of the arguments, hence a new parameter of the
    // signal needs a type that Qt's meta-type system knows.
    connect(decoder.get(), &CommonDRELM::Devices::DeviceRequestDecoder::deviceRequested, this,
            &PellwickApplication::onDeviceRequested, Qt::QueuedConnection);
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->createCustomAttribute(
            PellwickPath(*this, Shared::GuiContexts::Modules,
                         {QStringLiteral("dac"), QStringLiteral("add_device")}),
            QVariant(), decoder, Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
}

void PellwickApplication::watchAvailableDevices()
{
    m_availableDevices = std::make_shared<Utilities::NotificationWrapper>(
        PellwickPath(
            *this, Shared::GuiContexts::Modules,
            {QStringLiteral("dac"), QStringLiteral("devices"), QStringLiteral("available")}),
        true, false);
    // The connection stands before the wrapper is made active, so that no report can fall in
    // between.
    connect(m_availableDevices.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &PellwickApplication::onAvailableDevicesChanged);
    m_availableDevices->setActive(true);
}

// Releases the devices that left the list. A device goes if it was listed before, is missing in
// the report and is missing in the list as it stands now. With "A;B" before, "A" reported and
// "A;B" in the list again, B stays, since it came back in the meantime.
void PellwickApplication::onAvailableDevicesChanged(const QString &path, const QVariant &value,
                                                    const QVariant &previous)
{
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    // Empty parts are skipped, so an empty list gives no entry instead of one device without a
    // name.
    const QStringList listed = value.toString().split(separator, Qt::SkipEmptyParts);
    // Reports arrive late: what the list holds now decides.
    QVariant now;
    // Without a configuration the current list stays empty, and the report alone decides.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesQueryInterface()->readAttributeValue(path, now, QMetaType::QString);
    const QStringList current = now.toString().split(separator, Qt::SkipEmptyParts);
    QStringList left;
    for (const QString &device : previous.toString().split(separator, Qt::SkipEmptyParts))
        if (!listed.contains(device) && !current.contains(device))
            left << device;
    // Taken out first: ending a device waits in an event loop, where the list can
    // change again.
    QList<std::shared_ptr<Devices::Device>> released;
    // Walked from the end, because takeAt() moves the later entries down by one; walking upwards
    // would pass over the neighbour of a removed device. The devices taken out lose this owner
    // when the function returns, with m_devices already in its final state.
    for (int index = m_devices.size() - 1; index >= 0; --index) {
        if (left.contains(m_devices.at(index)->getDeviceIdentification()))
            released << m_devices.takeAt(index);
    }
}

void PellwickApplication::startTasks()
{
    using Monitor = Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor;
    // Connected before the monitor is initialised, so that a repository it finds during that call
    // is reported here as well.
    connect(m_repositoryMonitor.get(), &Monitor::createStatusChanged, this,
            &PellwickApplication::onSeriesDataProviderRepositoryCreated);
    m_repositoryMonitor->initializeSeriesDataProviderRepositoryMonitor(
        ApplicationPlugin::getContext());

    // The handler gets the identification of the analysis application. It must exist for as long
    // as the instance does, because the destructor calls it without a check.
    m_analysisRequestHandler = std::make_unique<Tasks::DacAnalysisRequestHandlerTask>(
        ApplicationPlugin::getContext(), cAnalysisApplication, nullptr);
    m_calibrationAnalysisTask =
        std::make_unique<Tasks::DacCalibrationAnalysisTask>(ApplicationPlugin::getContext());
    m_shotImportTask = std::make_unique<Tasks::DacShotImportTask>(ApplicationPlugin::getContext());
}

PellwickApplication::~PellwickApplication()
{
    // The watcher goes first, so that changes of the device list no longer call into an object
    // that is being taken down.
    m_availableDevices.reset();
    // The analysis contexts are cleared while the handler still exists; after the reset there
    // would be nothing to call this on.
    m_analysisRequestHandler->clearAnalysisContexts();
    m_analysisRequestHandler.reset();
    m_calibrationAnalysisTask.reset();
    m_shotImportTask.reset();
    // Gives up the module's own share of the devices. One that a caller of getDevices() still
    // holds lives on until that pointer is gone.
    m_devices.clear();
}

QString PellwickApplication::getApplicationName()
{
    // Translated at each call, so the name follows a translator that is installed later.
    return QCoreApplication::translate("QObject", "Dac Evaluation");
}

// Registers the module's application and then those of the layout files. The result counts the
// first one and each layout application that was accepted: two layout applications, one of them
// already registered, give 2.
int PellwickApplication::LoadFromSearchPath()
{
    Container &container = Container::Instance();
    using Mapper =
        Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<PellwickApplication>;
    container.registerApplication(
        cModuleName,
        [](const Container::ContextPtr &context) {
            return Mapper::createContext(context, cModuleName, nullptr);
        },
        [](const Container::ContextPtr &context) {
            return Mapper::releaseContext(context, cModuleName);
        });
    int count = 1;

    QDir directory(cLayoutDirectory);
    // Without the layout folder the module's own application still works, so this is a warning and
    // the count stays 1.
    if (!directory.exists()) {
        MODULE_LOG().warning()
            << "PellwickApplication::LoadFromSearchPath() ignoring non-existent plugin directory="
            << directory.absolutePath();
        return count;
    }
    // Just files directly in the folder are read; the templates below it are not taken for
    // applications.
    directory.setNameFilters({QStringLiteral("*.layout")});
    directory.setFilter(QDir::Files);
    // The order of the files is left open. Each identification should therefore occur once, since
    // of two equal ones the first that is read wins.
    directory.setSorting(QDir::Unsorted);
    for (const QFileInfo &file : directory.entryInfoList()) {
        // One file can hold several applications, and each is registered on its own, so a refused
        // one doesn't stop the rest.
        const auto applications =
            Shared::Layout::LayoutApplicationConverter::ConvertJsonToLayoutApplications(
                QVariant::fromValue(file));
        for (const auto &application : applications) {
            if (PellwickRegisterLayoutApplication(application))
                ++count;
        }
    }
    return count;
}

// The elements are the path below the modules context. The other settings functions all go through
// here, which keeps their place and manner of storing the same.
bool PellwickApplication::registerUserSetting(const QStringList &elements,
                                              const QVariant &defaultValue, const bool &create)
{
    return DacUtils::CreatePersistentAttribute(ApplicationPlugin::getContext(),
                                               Shared::GuiContexts::Modules, create, defaultValue,
                                               elements);
}

QList<std::shared_ptr<Devices::Device>> PellwickApplication::getDevices() const
{
    // The caller gets a list of its own, but the devices in it are shared. It can walk over the
    // list safely while m_devices changes, and it keeps a removed device alive for as long as it
    // holds the list.
    return m_devices;
}

void PellwickApplication::handleChangedApplicationStatus(const QString &status)
{
    // Other states are ignored. At "ready" the analysis parameters and the catalogue storage come
    // first and the switch to the analysis last, so that the defaults are in place before the
    // analysis is made active.
    if (status != QLatin1String("ready"))
        return;
    installAnalysisParameters();
    Catalog::DacCatalogStorage(ApplicationPlugin::getContext()).open();
    followAnalysisFileOption();
}

void PellwickApplication::installAnalysisParameters()
{
    const QFileInfo builtIn(
        QStringLiteral(":/%1/Analysis/%2").arg(cModuleName, cAnalysisParameterFile));
    // A file of the same name in the "resources" folder of the configuration directory can take
    // the place of the built-in one.
    const QFileInfo override(QStringLiteral("%1/%2").arg(
        Shared::GetConfigurationDirectory().absoluteFilePath(QStringLiteral("resources")),
        cAnalysisParameterFile));
    // A missing file becomes a null document, so the lines below need no separate case for it.
    QJsonDocument document = builtIn.exists() ? Shared::LoadJsonFromFile(builtIn) : QJsonDocument();
    const QJsonDocument newer =
        override.exists() ? Shared::LoadJsonFromFile(override) : QJsonDocument();
    const int newerVersion = PellwickDocumentVersion(newer);
    // On equal versions the file from the configuration folder wins: 3 against a built-in 3 is
    // taken, 2 against 3 is not. A file without a version counts as 0 and is refused even when
    // there is no built-in one.
    if (!newer.isNull() && newerVersion >= 1 && newerVersion >= PellwickDocumentVersion(document)) {
        MODULE_LOG().debug() << "PellwickApplication::handleChangedApplicationStatus() use file "
                                "from configuration folder as "
                             << "default parameter file";
        document = newer;
    }
    const auto appConfig = getAppConfig();
    // Empty here means that neither file gave usable content. No backend is made then, instead of
    // one without parameters.
    if (document.isEmpty() || !appConfig)
        return;
    const QString name = PellwickPath(
        *this, Shared::GuiContexts::Modules,
        {QStringLiteral("dac"), QStringLiteral("analysis"), QStringLiteral("default")});
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = document.toJson();
    // The defaults are shared by all readers, so the attributes made from them can be read but not
    // written.
    details.accessFlags = Bramlet::AppConfig::ReadAccess;
    const bool created = appConfig->getBackendInterface()->createBackend(
        QStringLiteral("json"), name, details, Bramlet::Notification::AnyCreatePoint);
    MODULE_LOG().debug()
        << "PellwickApplication::handleChangedApplicationStatus() analysisParameterOverWritePath="
        << name << " created=" << (created ? "true" : "false");
}

void PellwickApplication::followAnalysisFileOption()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto query = appConfig->getAttributesQueryInterface();
    // The presence of the option decides; its value is not looked at here.
    if (!query->getAttribute(PellwickPath(*this, static_cast<Shared::GuiContexts::Type>(0),
                                          {QStringLiteral("command_line"), QStringLiteral("u"),
                                           QStringLiteral("dac-analysis-file")})))
        return;
    const QString activePath =
        PellwickPath(*this, Shared::GuiContexts::Navigation, {QStringLiteral("active")});
    QString active;
    // If the attribute is missing or can't be read, the name stays empty. It then differs from the
    // analysis application, and the write below is tried.
    if (const auto attribute = query->getAttribute(activePath)) {
        QVariant value;
        if (attribute->readValue(value, QMetaType::QString))
            active = value.toString();
    }
    // Nothing is written when the analysis is already active, which spares the observers of this
    // attribute an update without a change.
    if (active != cAnalysisApplication)
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            activePath, cAnalysisApplication, Bramlet::Notification::AnyUpdatePoint);
}

void PellwickApplication::onSeriesDataProviderRepositoryCreated(
    const Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::CreateStatus
        &status)
{
    // The other states of the monitor need no action. The repository is fetched from the monitor
    // now, since it can't be counted on before this report. A repeated report does no harm,
    // because known rows are skipped.
    if (status ==
        Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::Created)
        DacUtils::RegisterSeriesDataProviders(m_repositoryMonitor->getRepository(),
                                              DacUtils::GetModuleSeriesDataProviders());
}

// Turns an announced device into a device object and makes it known through attributes. Afterwards
// m_devices holds one entry at most for each identification and for each connection. If A moves to
// the connection that carries B, the old A and B are both removed, and a new A is bound there.
void PellwickApplication::onDeviceRequested(const QString &deviceIdentification,
                                            const QString &serialNumber,
                                            const QString &connectionId,
                                            const unsigned int &numChannels)
{
    MODULE_LOG().debug() << "PellwickApplication::onDeviceRequested() deviceIdentification="
                         << deviceIdentification << " serialNumber=" << serialNumber
                         << " connectionId=" << connectionId
                         << " numberOfChannels=" << int(numChannels);
    // A repeated announcement over the same connection keeps the device; over another one the
    // earlier device is stopped and released before its successor binds.
    for (int index = 0; index < m_devices.size(); ++index) {
        if (m_devices.at(index)->getDeviceIdentification() != deviceIdentification)
            continue;
        // Leaves before anything is written, so a repeated announcement changes neither the device
        // nor its attributes.
        if (m_devices.at(index)->getBoundConnection() == connectionId)
            return;
        m_devices.removeAt(index);
        // An identification occurs once at most in the list, so the search can end here. Going on
        // would also skip an entry, because the later ones have moved down.
        break;
    }
    // A connection carries one test set: another one announced over it (exchanged while the
    // connection was down) replaces the device it carried, which leaves the device list.
    const QString availablePath = PellwickPath(
        *this, Shared::GuiContexts::Modules,
        {QStringLiteral("dac"), QStringLiteral("devices"), QStringLiteral("available")});
    QStringList replaced;
    for (int index = m_devices.size() - 1; index >= 0; --index) {
        if (m_devices.at(index)->getBoundConnection() != connectionId)
            continue;
        // Just devices with another identification get here, as the loop above has taken out the
        // earlier one of the same name. That one therefore stays in the list of available devices
        // during the exchange.
        replaced << m_devices.at(index)->getDeviceIdentification();
        m_devices.removeAt(index);
    }
    // The replaced devices have already left m_devices, so the report of this change finds nothing
    // more to release in onAvailableDevicesChanged().
    if (!replaced.isEmpty())
        Utilities::RemoveElementsFromAttributeList(availablePath, replaced,
                                                   Bramlet::Notification::AnyUpdatePoint);

    const auto device = Devices::Device::Create(
        ApplicationPlugin::getContext(), deviceIdentification, &Measurement::CreateDeviceExecution,
        &Measurement::CreateDeviceAttachment);
    // Bound before it is stored or published, so that the comparison of connections above and the
    // readers of the attribute meet a device with its connection set.
    device->bindConnection(connectionId);
    m_devices.append(device);

    const auto appConfig = getAppConfig();
    // Without a configuration the device still works from m_devices, but it isn't announced to
    // others.
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    const QString devicePath = PellwickPath(*this, Shared::GuiContexts::Modules,
                                            {QStringLiteral("dac"), QStringLiteral("devices"),
                                             QStringLiteral("%1").arg(deviceIdentification)});
    // The attribute holds a weak pointer, so it doesn't keep the device alive; readers must lock
    // it and be ready for a null result. Creating fails when a predecessor has left the attribute
    // behind, and then the new pointer is written into it.
    if (!manipulation->createAttribute(
            devicePath, QVariant::fromValue(Devices::DeviceWeakPtr(device)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess))
        manipulation->writeAttributeValue(devicePath,
                                          QVariant::fromValue(Devices::DeviceWeakPtr(device)),
                                          Bramlet::Notification::AnyUpdatePoint);
    // The list is extended after the device attribute is set, so whoever follows the list finds
    // the device behind the new entry. An identification that is already listed isn't added twice.
    Utilities::AppendUniqueElementsToAttributeList(availablePath, {deviceIdentification},
                                                   Bramlet::Notification::AnyUpdatePoint);
    manipulation->createAttribute(
        PellwickPath(*this, Shared::GuiContexts::Modules,
                     {CommonDRELM::Connections::RecordsNodeName, QStringLiteral("serial_mapping"),
                      deviceIdentification}),
        connectionId, Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
}
