/*
 * Takes a cable-test measurement from the connection of a test set to the closed measurement file,
 * driving the installed application modules from a test process. Road() hands out one shared
 * object whose steps write requests into the framework's attribute tree and then wait, through
 * waitFor(), until an attribute or stored entry shows the answer. install() has to come first
 * because the attribute paths are formed by its loader, and connect() sets the serial number that
 * the device paths of the later steps contain. A failed step returns false and leaves its reason
 * in m_failure. The installation and the road object live in two process-wide slots, which
 * ReleaseRoad() empties and EndRoadProcess() follows by unloading the libraries.
 */
#include "MeasurementRoad.h"

#include "FrameworkGuiApplicationLoader.h"

#include <DacUtils/DacControllerData.h>
#include <DacUtils/StorageContainerRequest.h>
#include <Devices/Device.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Helpers/Helpers.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Repositories.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

// The device object as the module publishes it; only whether it lives is looked at here.
using RoadDeviceWeakPtr = Devices::DeviceWeakPtr;

namespace MeasurementRoadSupport {

namespace {

// Upper limits rather than delays, since a wait ends as soon as its condition holds. The longer
// one applies to the arrival of a shot in takeShot(), the other to the remaining waits.
constexpr int cRoadAnswerMs = 15000;
constexpr int cRoadShotMs = 60000;

// The libraries and modules of the main program, loaded and installed once.
struct RoadInstallation
{
    // The members are initialised before this body runs, so both temporary directories and the
    // loader already exist here. The order inside matters: the environment comes first, then the
    // meta-types and search paths, and the modules are loaded after these.
    RoadInstallation()
    {
        // HOME and the test mode are set before the configuration directory is asked for, so that
        // a path derived from them does not lead into the real user's settings.
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(Shared::GetConfigurationDirectory().absolutePath());
        // The records this process writes are registered by its own copy first, so that the
        // meta-type functions stay valid for as long as the process runs.
        qRegisterMetaType<DacUtils::StorageContainerRequest>("DacUtils::StorageContainerRequest");
        qRegisterMetaType<DacUtils::DacRequestControllerData>("DacUtils::DacRequestControllerData");
        qRegisterMetaType<DacUtils::DacResponseControllerData>(
            "DacUtils::DacResponseControllerData");
        qRegisterMetaType<RoadDeviceWeakPtr>("Devices::DeviceWeakPtr");
        const QString plugins = Testing::BuildPath(QStringLiteral("lib/plugins"));
        Utilities::AddPluginSearchPath(plugins);
        // The step types of the built-in steps and of the cable-test module.
        Utilities::MeasurementLogic::AddPluginSearchPath(
            Testing::BuildPath(QStringLiteral("lib/steptypes")));
        Utilities::MeasurementLogic::AddPluginSearchPath(plugins);
        // The loader collects applications from a whole directory. Linking just these two modules
        // into an otherwise empty one keeps the other plugins out of the collection. The result of
        // a link is not looked at here; install() checks which applications were installed.
        for (const char *module : {"libPellwick.so", "libTolvek.so"})
            QFile::link(QDir(plugins).filePath(QLatin1String(module)),
                        QDir(modules.path()).filePath(QLatin1String(module)));
        // The records are kept because ReleaseApplications() needs the module file and
        // identification of each application to unload it again.
        installed =
            loader.loadApplications(loader.collectApplicationIdentifications(QDir(modules.path())));
        loader.registerApplicationIdentifications(installed);
        // The unit specifications that the main program loads at its start.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            loader.getContext(), {QStringLiteral(ROAD_CONVERSIONS_DIR)});
        qApp->setProperty("current_language", QLocale::c());
    }

    // Members are destroyed in reverse order, so the records and the loader go before the
    // directories are removed from disk. Keep the directories declared first.
    QTemporaryDir home;
    QTemporaryDir modules;
    // The loader's callback takes two strings and ignores both.
    FrameworkGuiApplicationLoader loader{[](const QString &, const QString &) {}};
    FrameworkGuiApplicationLoader::ApplicationRecords installed;
};

// Returned by reference so that install() can fill the slot and ReleaseRoad() can empty it. An
// empty slot means that nothing is installed, which several functions below test for.
std::unique_ptr<RoadInstallation> &RoadInstallationSlot()
{
    static std::unique_ptr<RoadInstallation> installation;
    return installation;
}

// Filled by Road() on first use and emptied by ReleaseRoad(), independently of the installation
// slot.
std::unique_ptr<MeasurementRoad> &RoadSlot()
{
    static std::unique_ptr<MeasurementRoad> road;
    return road;
}

// Creates an entry for the category of the given value and appends the value as its element. Two
// identifiers come out: the element's as the return value and the entry's through entryUuid. If
// the entry cannot be created, the result is an empty string and entryUuid keeps its old value;
// selectCatalog() takes an empty result as failure.
template<typename Entry>
QString AddRoadCatalogElement(const QString &storage, const std::shared_ptr<Entry> &value,
                              QString &entryUuid)
{
    const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(Entry::Category(), Entry::Version()), QStringLiteral("drelm"),
        storage, Bramlet::AppData::Persistent, 0);
    if (!entry)
        return QString();
    entryUuid = entry->getUuid();
    return entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(CommonDRELM::DataEntryPtr(value)), Bramlet::Notification::PostCreate);
}

} // namespace

MeasurementRoad::MeasurementRoad() = default;

MeasurementRoad::~MeasurementRoad() = default;

// The reference stays valid until ReleaseRoad(). A call after that creates a new object, which
// knows no device until it connects.
MeasurementRoad &Road()
{
    if (!RoadSlot())
        RoadSlot() = std::make_unique<MeasurementRoad>();
    return *RoadSlot();
}

// Takes the applications down one by one, then empties the list, so that a second call with the
// same list has nothing left to unload.
void ReleaseApplications(const FrameworkGuiApplicationLoader &loader,
                         FrameworkGuiApplicationLoader::ApplicationRecords &installed)
{
    for (auto &record : installed) {
        // The application object is dropped before its module is told to unload, because the code
        // that destroys it lies in that module.
        record.application.reset();
        // QLibrary refers to the copy already loaded in the process, and its destructor does not
        // unload it. A module without the exported function is passed over.
        QLibrary module(record.moduleFile.absoluteFilePath());
        if (const auto unload = reinterpret_cast<UnloadApplicationByIdentificationFunction>(
                module.resolve("unloadApplicationByIdentification")))
            unload(loader.getContext(), record.identification);
    }
    installed.clear();
    // The installed applications are held below "gui" too.
    if (Testing::AppConfig())
        Testing::AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
            QStringLiteral("gui"), Bramlet::Notification::PostDelete);
}

// Releases a module that a test loaded itself. The pointer is reset first, while the module's code
// is certainly still needed, and the unload function is called afterwards. That call takes its
// context from the installation's loader, so it is left out when nothing is installed. The name
// "Tolvek", for instance, leads to lib/plugins/libTolvek.so.
void ReleaseRoadModule(Testing::ModulePtr &module, const QString &name)
{
    module.reset();
    if (!RoadInstallationSlot())
        return;
    QLibrary library(Testing::BuildPath(QStringLiteral("lib/plugins/lib%1.so").arg(name)));
    if (const auto unload = reinterpret_cast<UnloadApplicationByIdentificationFunction>(
            library.resolve("unloadApplicationByIdentification")))
        unload(RoadInstallationSlot()->loader.getContext(), name);
}

// The road object goes first, then the applications, and the installation last, because unloading
// the applications still needs the loader's context. A repeated call finds both slots empty and
// returns early.
void ReleaseRoad()
{
    RoadSlot().reset();
    if (!RoadInstallationSlot())
        return;
    ReleaseApplications(RoadInstallationSlot()->loader, RoadInstallationSlot()->installed);
    RoadInstallationSlot().reset();
}

// The libraries are unloaded after the road, since the loader and the modules were set up through
// them.
void EndRoadProcess()
{
    ReleaseRoad();
    Utilities::MeasurementLogic::UnloadMeasurementLogicLibrary();
    Utilities::UnloadCoreLibrary();
}

// Returns false in every case, so that a step can record its reason and leave in one statement. A
// later failure replaces the earlier text.
bool MeasurementRoad::fail(const QString &why)
{
    m_failure = why;
    return false;
}

// The text in "what" is placed behind "no", so it should be a noun phrase: "running test" with
// 15000 gives "no running test within 15000 ms". Conditions may capture locals by reference, as
// they are used during this call.
bool MeasurementRoad::waitFor(const std::function<bool()> &condition, const QString &what,
                              int timeoutMs)
{
    if (Testing::WaitUntil(condition, timeoutMs))
        return true;
    return fail(QStringLiteral("no %1 within %2 ms").arg(what).arg(timeoutMs));
}

// Can be called at the start of every test: the modules are loaded by the first call and the later
// ones repeat just the checks. The installation stays in its slot even when a check fails, so
// another call does not load the modules again.
bool MeasurementRoad::install()
{
    if (!Testing::AppConfig() || !Testing::AppData())
        return fail(QStringLiteral("the framework core (Bramlet) is not loaded"));
    if (!RoadInstallationSlot())
        RoadInstallationSlot() = std::make_unique<RoadInstallation>();
    QStringList installed;
    for (const auto &record : RoadInstallationSlot()->installed)
        installed << record.identification;
    // The failure text lists what was installed, which shows whether one module or both are
    // absent.
    if (!installed.contains(QStringLiteral("DAC")) || !installed.contains(QStringLiteral("Tolvek")))
        return fail(QStringLiteral("installed applications: ") + installed.join(QLatin1Char(',')));
    if (!Utilities::MeasurementLogic::GetMeasurementLogicInterface(
            QStringLiteral("dac_keep_alive")))
        return fail(QStringLiteral("the measurement logic (Ambrisk) is not loaded"));
    return true;
}

// Null until install() has created the installation.
Shared::GuiContexts::ReaderInterface::ConstPtr MeasurementRoad::context() const
{
    return RoadInstallationSlot() ? RoadInstallationSlot()->loader.getContext() : nullptr;
}

// Needs an existing installation, because the loader forms the path.
QString MeasurementRoad::modulesPath(const QStringList &elements) const
{
    return RoadInstallationSlot()->loader.getAttributePath(Shared::GuiContexts::Modules, elements);
}

// For the serial number "123" and the elements "response" and "catalog", the path below the
// modules runs dac, devices, 123, response, catalog. Without elements it is the device's own
// attribute, whose value is the weak pointer to the device object.
QString MeasurementRoad::devicePath(const QStringList &elements) const
{
    return modulesPath(QStringList{QStringLiteral("dac"), QStringLiteral("devices"), m_serial} +
                       elements);
}

QVariant MeasurementRoad::read(const QString &path) const
{
    return Testing::ReadAttribute(Testing::AppConfig(), path);
}

// Updates an attribute that exists and creates one that does not, so callers need not know whether
// a module has already made it.
bool MeasurementRoad::write(const QString &path, const QVariant &value)
{
    const bool written = Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(path)
                             ? Testing::WriteAttribute(Testing::AppConfig(), path, value)
                             : Testing::CreateAttribute(Testing::AppConfig(), path, value);
    return written || fail(QStringLiteral("could not write ") + path);
}

// Null as long as connect() has not learned a serial number. The steps that use the provider check
// for null before they send a request.
std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider>
MeasurementRoad::provider() const
{
    return m_serial.isEmpty()
               ? nullptr
               : CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(devicePath());
}

bool MeasurementRoad::connect(Testing::FakeTestSet &testSet)
{
    return connect(testSet.url());
}

// Succeeds once the device object belongs to this connection, has its element and reports a mode.
// When the process was connected before, old values are still in the tree, so most of the care
// here goes into telling them from new ones.
bool MeasurementRoad::connect(const QString &url)
{
    const QString available = modulesPath({"dac", "devices", "available"});
    // A device of an earlier case of the process stays until the new connection announces its
    // test set; the steps that follow need the device of this connection.
    const RoadDeviceWeakPtr earlier =
        m_serial.isEmpty() ? RoadDeviceWeakPtr() : read(devicePath()).value<RoadDeviceWeakPtr>();
    // The earlier device's storage state is marked: the new device's storage reports over it.
    const QString storageState = devicePath({"response", "catalog"});
    // Without this mark, an eDeleted left over from the earlier device would end the storage wait
    // below at once. With no living earlier device nothing is written and that wait is skipped.
    DacUtils::StorageContainerRequest marked;
    marked.setStorageStatus(DacUtils::StorageContainerRequest::eDeleting);
    const bool storageMarked =
        !earlier.expired() && write(storageState, QVariant::fromValue(marked));
    if (!write(modulesPath({"classes", "dac", "dac_drelm_1", "connect"}), url))
        return false;
    // On a second connection the old serial number may still stand here and end this wait
    // immediately. The comparison of device objects that follows is what tells the connections
    // apart.
    if (!waitFor([&] { return !read(available).toString().isEmpty(); },
                 QStringLiteral("device announced"), cRoadAnswerMs))
        return false;
    // From here on devicePath() leads to the announced device, which is why the earlier device and
    // its storage path were taken before.
    m_serial = read(available).toString();
    if (!waitFor(
            [&] {
                // The lock lasts for one check, so waiting does not keep the device alive. On a
                // first connection any living device is accepted; while the earlier one still
                // lives, a different object is required.
                const auto device = read(devicePath()).value<RoadDeviceWeakPtr>().lock();
                return device && (earlier.expired() || device != earlier.lock());
            },
            QStringLiteral("device of the new connection"), cRoadAnswerMs))
        return false;
    if (!waitFor([&] { return !read(devicePath({"device_uuid"})).toString().isEmpty(); },
                 QStringLiteral("device element of the test set"), cRoadAnswerMs))
        return false;
    // The object is looked at again because it may have ended while the device element was
    // awaited.
    if (read(devicePath()).value<RoadDeviceWeakPtr>().expired())
        return fail(QStringLiteral("no device object at ") + devicePath());
    // Its measurement storage is made only once an earlier device of the test set has ended:
    // until then the earlier one answers a file request, and closes that file when it goes.
    if (storageMarked && storageState == devicePath({"response", "catalog"}) &&
        !waitFor(
            [&] {
                // Reached when the serial number is unchanged, as another one has a storage path
                // of its own that was not marked. The wait lasts until the eDeleting written above
                // has given way to eDeleted.
                return read(storageState)
                           .value<DacUtils::StorageContainerRequest>()
                           .getStorageStatus() == DacUtils::StorageContainerRequest::eDeleted;
            },
            QStringLiteral("measurement storage of the new device"), cRoadAnswerMs))
        return false;
    // The keep-alive sequence reports the device's mode.
    return waitFor(
        [&] {
            return !read(devicePath({"response", "device_status", "device_mode"}))
                        .toString()
                        .isEmpty();
        },
        QStringLiteral("device mode"), cRoadAnswerMs);
}

// The weak pointer is taken before the announcement is cleared, so that the end of exactly this
// object can be watched. A shared pointer still held by the caller would make the wait run out.
// The serial number is kept, so devicePath() goes on naming the released device.
bool MeasurementRoad::releaseDevice()
{
    const RoadDeviceWeakPtr device = read(devicePath()).value<RoadDeviceWeakPtr>();
    return write(modulesPath({"dac", "devices", "available"}), QString()) &&
           waitFor([&] { return device.expired(); }, QStringLiteral("device released"),
                   cRoadAnswerMs);
}

// Sends the request and does not wait for its effect; a caller has to wait for that itself.
bool MeasurementRoad::reconnect()
{
    // Takes the part behind the last dot or slash: "a/b.c7" gives "c7".
    const QString connectionId = read(devicePath({"connection"}))
                                     .toString()
                                     .section(QRegularExpression(QStringLiteral("[./]")), -1);
    if (connectionId.isEmpty())
        return fail(QStringLiteral("no connection of the device"));
    return write(modulesPath({"classes", "dac", "dac_drelm_1", "reconnect"}), connectionId);
}

// Builds a catalogue file of its own with one element for each of the five kinds, selects them and
// waits until the device reports its test information as complete. The device must be connected,
// as that report is read below its path.
bool MeasurementRoad::selectCatalog(const QVector<double> &procedureSteps)
{
    namespace Entries = CommonDRELM::Entries;
    // The unique name serves as both storage and file name, so repeated calls do not meet the
    // catalogue of an earlier one.
    const QString storage = Testing::UniqueName(QStringLiteral("road_catalog"));
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = m_folder.filePath(storage + QStringLiteral(".cdac"));
    if (!Testing::AppData()->getStorageInterface()->createStorage(
            QStringLiteral("sqlite"), storage, options, Bramlet::Notification::PostCreate,
            QString()))
        return fail(QStringLiteral("could not create the catalogue file"));

    auto procedure = std::make_shared<Entries::Procedure::ProcedureV1>();
    procedure->set(QStringLiteral("Type"), QStringLiteral("absolute"));
    procedure->set(QStringLiteral("Steps"), QVariant::fromValue(procedureSteps));
    // Holds the entry identifiers, while m_selection receives those of the elements. The access by
    // key inserts an empty string, which the helper then fills through its reference.
    QMap<QString, QString> entries;
    m_selection.cable = AddRoadCatalogElement(storage, std::make_shared<Entries::Cable::CableV1>(),
                                              entries[QStringLiteral("cable")]);
    m_selection.location =
        AddRoadCatalogElement(storage, std::make_shared<Entries::Location::LocationV1>(),
                              entries[QStringLiteral("location")]);
    m_selection.customer =
        AddRoadCatalogElement(storage, std::make_shared<Entries::Customer::CustomerV1>(),
                              entries[QStringLiteral("customer")]);
    m_selection.tester = AddRoadCatalogElement(
        storage, std::make_shared<Entries::Person::PersonV1>(), entries[QStringLiteral("tester")]);
    m_selection.procedure =
        AddRoadCatalogElement(storage, procedure, entries[QStringLiteral("procedure")]);
    const QMap<QString, QString> selected{{QStringLiteral("cable"), m_selection.cable},
                                          {QStringLiteral("location"), m_selection.location},
                                          {QStringLiteral("customer"), m_selection.customer},
                                          {QStringLiteral("tester"), m_selection.tester},
                                          {QStringLiteral("procedure"), m_selection.procedure}};
    // The entry is written before its current element, so that the entry is already in place when
    // the element is selected. An element that could not be added is noticed on its turn, when
    // those before it in key order have already been selected.
    for (auto element = selected.cbegin(); element != selected.cend(); ++element) {
        if (element.value().isEmpty())
            return fail(QStringLiteral("could not add the catalogue element ") + element.key());
        // The catalogue's selection, which the device's sequences follow.
        if (!write(modulesPath({"catalog", "dac", element.key(), "entry"}),
                   entries.value(element.key())) ||
            !write(modulesPath({"catalog", "dac", element.key(), "current"}), element.value()))
            return false;
    }
    return waitFor([&] { return read(devicePath({"test_information_complete"})).toBool(); },
                   QStringLiteral("complete test information"), cRoadAnswerMs);
}

// An empty URL is left out of the request, as closeMeasurementFile() needs it. A URL that is not
// accepted ends the step before anything is written. The status arrives as a plain number and is
// converted back to the enumeration here.
bool MeasurementRoad::writeStorageRequest(int status, const QString &url)
{
    const auto requests = provider();
    if (!requests)
        return fail(QStringLiteral("no request/response provider"));
    DacUtils::StorageContainerRequest request;
    if (!url.isEmpty() && !request.setStorageUrl(QUrl(url)))
        return fail(QStringLiteral("invalid storage URL ") + url);
    request.setStorageStatus(DacUtils::StorageContainerRequest::StorageStatus(status));
    return write(requests->getRequestPathForParameter(QStringLiteral("catalog")),
                 QVariant::fromValue(request));
}

// Asks the device to create the file and returns when both the storage and its "test" and "shot"
// entries exist, so that the following steps find them.
bool MeasurementRoad::openMeasurementFile(const QString &fileName)
{
    m_filePath = m_folder.filePath(fileName);
    QUrl url;
    url.setScheme(QStringLiteral("sqlite"));
    // Decoded mode takes the path literally: a percent sign in a file name stays one instead of
    // starting an escape sequence. The path "/tmp/a.dac" becomes "sqlite:/tmp/a.dac".
    url.setPath(m_filePath, QUrl::DecodedMode);
    if (!writeStorageRequest(DacUtils::StorageContainerRequest::eCreate, url.toString()))
        return false;
    return waitFor(
        [&] {
            return !read(devicePath({"catalog", "current_dac_storage"})).toString().isEmpty() &&
                   measurementEntry(QStringLiteral("test")) &&
                   measurementEntry(QStringLiteral("shot"));
        },
        QStringLiteral("prepared measurement file"), cRoadAnswerMs);
}

bool MeasurementRoad::switchToSingleSide()
{
    DacUtils::DacRequestControllerData request;
    request.type = DacUtils::ControllerNames::SwitchRequest;
    request.step = DacUtils::ControllerNames::RequestExecutionMode;
    request.requested.executionMode = CommonDRELM::DAC::utils::ConvertDacExecutionModeToString(
        CommonDRELM::DAC::SingleSideDacExecution);
    // The response of an earlier switch already reads ready: only one reported after this
    // request counts, or the switch would still be under way when the caller goes on.
    auto ready = std::make_shared<bool>(false);
    // Connected before the request is written, so that a quick response is not missed.
    Utilities::NotificationWrapper responses(devicePath({"measurement_logic", "response"}), true,
                                             true);
    // Once set, the flag stays set, even if a further response with another state arrives before
    // the wait looks at it. The handler holds its own share of the flag and so does not depend on
    // this function's local variable.
    responses.connectUpdateHandler<DacUtils::DacResponseControllerData>(
        [ready](const DacUtils::DacResponseControllerData &response) {
            *ready = *ready || (response.status == DacUtils::ControllerNames::Idle &&
                                response.step == DacUtils::ControllerNames::Ready);
        });
    if (!write(devicePath({"measurement_logic", "request"}), QVariant::fromValue(request)))
        return false;
    return waitFor([&] { return *ready; }, QStringLiteral("single-side mode"), cRoadAnswerMs);
}

// Empty while no test is running; beginTest() and finishTest() wait for the two opposite states.
QString MeasurementRoad::runningTest() const
{
    return read(devicePath({"catalog", "test", "current"})).toString();
}

// The procedure is sent back to its start before the test is started, so a test does not begin at
// the step where an earlier one stopped.
bool MeasurementRoad::beginTest()
{
    const auto requests = provider();
    if (!requests)
        return fail(QStringLiteral("no request/response provider"));
    requests->setRequestForParameter(
        QStringLiteral("procedure_navigation"),
        QString::fromUtf8(QJsonDocument(QJsonObject{{"navigate", "to_start"}}).toJson()));
    if (!write(devicePath({"start_stop_test"}), true))
        return false;
    return waitFor([&] { return !runningTest().isEmpty(); }, QStringLiteral("running test"),
                   cRoadAnswerMs);
}

// Null when the device names no entry under this name, which openMeasurementFile() uses to see
// that the file is not ready yet.
EntryPtr MeasurementRoad::measurementEntry(const QString &name) const
{
    const QString uuid = read(devicePath({"catalog", name, "entry"})).toString();
    return uuid.isEmpty() ? nullptr
                          : Testing::AppData()->getDataEntryInterface()->getDataEntryByUuid(uuid);
}

// An absent entry counts as zero shots, just like an empty one.
int MeasurementRoad::shotCount() const
{
    const auto shots = measurementEntry(QStringLiteral("shot"));
    return shots ? int(shots->getQueryInterface()->getNumberOfDataElements(
                       Bramlet::AppData::AllElements))
                 : 0;
}

bool MeasurementRoad::takeShot()
{
    const auto requests = provider();
    if (!requests)
        return fail(QStringLiteral("no request/response provider"));
    // Counted before the start, or a fast shot could already be included and the wait would look
    // for one more. With 2 stored shots, the wait ends at 3 or above.
    const int before = shotCount();
    requests->setRequestForParameter(QStringLiteral("start_acquisition"), true);
    if (!waitFor([&] { return shotCount() > before; }, QStringLiteral("stored shot"), cRoadShotMs))
        return false;
    // The sequence switches the acquisition off after each shot; a new start comes after that.
    return waitFor(
        [&] {
            return requests->getResponseForParameter(QStringLiteral("start_acquisition")) ==
                   QVariant(false);
        },
        QStringLiteral("acquisition switched off"), cRoadAnswerMs);
}

// Success means that the reported number rose by exactly one, for example from 2 to 3. If the
// procedure does not move on, the step fails when the time limit is reached.
bool MeasurementRoad::nextProcedureStep()
{
    const auto requests = provider();
    if (!requests)
        return fail(QStringLiteral("no request/response provider"));
    const QString statusPath =
        requests->getResponsePathForParameter(QStringLiteral("procedure_navigation"));
    // The status is JSON text. If it is empty, unreadable or lacks the number, the result is 0.
    const auto currentShot = [&] {
        return QJsonDocument::fromJson(read(statusPath).toString().toUtf8())
            .object()
            .value(QStringLiteral("current_shot"))
            .toInt();
    };
    const int before = currentShot();
    requests->setRequestForParameter(
        QStringLiteral("procedure_navigation"),
        QString::fromUtf8(QJsonDocument(QJsonObject{{"navigate", "next"}}).toJson()));
    return waitFor([&] { return currentShot() == before + 1; },
                   QStringLiteral("next procedure step"), cRoadAnswerMs);
}

// If no test is running, the wait ends at once and the step succeeds.
bool MeasurementRoad::finishTest()
{
    if (!write(devicePath({"start_stop_test"}), false))
        return false;
    return waitFor([&] { return runningTest().isEmpty(); }, QStringLiteral("finished test"),
                   cRoadAnswerMs);
}

bool MeasurementRoad::closeMeasurementFile()
{
    // The storage name is read before the request, because the device clears this attribute on
    // closing and the name is still needed to look the storage up.
    const QString storage = read(devicePath({"catalog", "current_dac_storage"})).toString();
    if (!writeStorageRequest(DacUtils::StorageContainerRequest::eDelete, QString()))
        return false;
    // Both conditions count: the device has let go of the file, and the framework no longer holds
    // the storage under its name.
    return waitFor(
        [&] {
            return read(devicePath({"catalog", "current_dac_storage"})).toString().isEmpty() &&
                   !Testing::AppData()->getStorageInterface()->getStorage(storage);
        },
        QStringLiteral("closed measurement file"), cRoadAnswerMs);
}

} // namespace MeasurementRoadSupport
