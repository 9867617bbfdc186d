/*
 * Sets up devices on fake test sets and runs step sequences against them for the test cases. A
 * fake test set is started, connected through the module's connection manager and found again by
 * its serial number; what belongs to the device is then kept as attributes under its path in
 * AppConfig. Sequences are JSON texts that carry this path as a variable; RunningSequence executes
 * one and reads its result back from an attribute. The devices are created on first use and shared
 * by all later callers, so attributes and test set state written by one case stay visible to the
 * next unless they are reset.
 */
#include "StepTypeTestSupport.h"

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>

#include <CommonDRELM/Connections/ConnectionManager.h>

#include <Measurement/DeviceExecutions.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/Modules.h>
#include <Testing/RecordEntries.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace PellwickStepTypeTests {
namespace {

std::unique_ptr<StepTypeDevice> ConnectDevice(std::unique_ptr<StepTypeDevice> device, int version,
                                              const QString &message);

// Returns null as soon as a step fails. Device() keeps the outcome in a static, so a failed set-up
// is not tried again in this process.
std::unique_ptr<StepTypeDevice> MakeDevice()
{
    auto device = std::make_unique<StepTypeDevice>();
    if (!AppConfig())
        return nullptr;
    device->context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    // Modules keep one instance per type-0 context: a key of its own keeps this context from
    // getting the instance another case's context made (without its connection manager).
    device->context->setGuiContextByType(
        Shared::GuiContexts::Type(0),
        {QStringLiteral("pellwick_step_tests"), Testing::UniqueName(QStringLiteral("instance"))});
    device->context->setGuiContextByType(
        Shared::GuiContexts::Modules,
        {QStringLiteral("pellwick_step_tests"), Testing::UniqueName(QStringLiteral("modules"))});
    // As the main program does, the unit specifications are there before the modules connect.
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        device->context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
    // Prefixes the elements with the unique modules context set above, so {"dac", "add_device"}
    // becomes a path below "pellwick_step_tests" and this run's own modules name.
    const auto modules = [&](const QStringList &elements) {
        return AppConfig()->getPathFromPathElements(
            device->context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
    };

    const auto load = Testing::ModuleLoader(QStringLiteral("Tolvek"));
    // The attribute is created empty before the module is loaded; ConnectDevice polls it later for
    // the announcement of the new device.
    if (!load || !Write(modules({"dac", "add_device"}), QVariant()))
        return nullptr;
    // Static, so that the pointer handed to the loader outlives this call, as the device does.
    static Testing::ModulePtr application;
    if (!load(device->context, QStringLiteral("Tolvek"), &application))
        return nullptr;

    return ConnectDevice(std::move(device), 5, QStringLiteral("set_measure_mode"));
}

// Connects a new fake test set of the protocol version through the module's connection manager
// in the device's context; ready once the protocol offers the message.
std::unique_ptr<StepTypeDevice> ConnectDevice(std::unique_ptr<StepTypeDevice> device, int version,
                                              const QString &message)
{
    const auto modules = [&](const QStringList &elements) {
        return AppConfig()->getPathFromPathElements(
            device->context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
    };
    device->testSet = std::make_unique<Testing::FakeTestSet>(version);
    // The unique serial number tells this test set's announcement from others, because all devices
    // of the context are announced in the same attribute.
    const QString serial = Testing::UniqueName(QStringLiteral("DAC-V%1-").arg(version));
    device->testSet->setSerialNumber(serial);
    const auto manager = Read(modules({"classes", "dac", "dac_drelm_1", "connection_manager"}))
                             .value<CommonDRELM::Connections::ConnectionManagerPtr>();
    // The test set has to be started before its URL is passed to the connection manager below.
    if (!manager || !device->testSet->start())
        return nullptr;
    const QString connectionId = manager->connectToDevice(device->testSet->url());
    // Reads the attribute anew on each call, so the wait below sees changes.
    const auto announcement = [&] {
        return Read(modules({"dac", "add_device"})).toJsonDocument().object();
    };
    if (connectionId.isEmpty() ||
        !Testing::WaitUntil(
            [&] {
                // Waiting for any non-empty identification would not do: while the version 3
                // device is being connected, the attribute can still hold the announcement of the
                // version 5 device.
                return announcement().value("device_identification").toString().contains(serial);
            },
            10000))
        return nullptr;
    // The identification is taken whole from the announcement. It contains the serial number but
    // need not be equal to it, so paths are built from this text and not from the serial.
    device->identification = announcement().value("device_identification").toString();
    device->path = modules({"dac", "devices", device->identification});
    // The device's "connection" attribute holds the path of the connection entry, not the
    // connection object.
    if (!Write(AppConfig()->getPathFromPathElements({device->path, "connection"}),
               modules({"drelm", "connections", connectionId})))
        return nullptr;
    // The shared pointer is kept in the device and also stored in the attribute below, so the
    // cases and the readers of the attribute work on the same provider.
    device->provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
        device->context, device->identification, QMap<QString, QString>());
    device->provider->initializeDeviceParameter({{"start_acquisition", false}}, QString());
    if (!Write(AppConfig()->getPathFromPathElements({device->path, "request_response_provider"}),
               QVariant::fromValue(device->provider)))
        return nullptr;
    // The protocol module answers the set-up requests of a new connection first.
    if (!Testing::WaitUntil([&] { return device->provider->hasProtocolMethodPath(message); },
                            10000))
        return nullptr;
    return device;
}

} // namespace

// Set up on the first call and shared from then on. If that failed, every call records a test
// failure and returns null, but the calling case goes on running.
StepTypeDevice *Device()
{
    static const std::unique_ptr<StepTypeDevice> device = MakeDevice();
    EXPECT_TRUE(device) << "the device on the fake test set could not be set up";
    return device.get();
}

StepTypeDevice *OlderDevice()
{
    static const std::unique_ptr<StepTypeDevice> device = [] {
        // The version 5 device comes first because its set-up loads the module and makes the
        // context that is reused here; only the test set, provider and paths are new.
        if (!Device())
            return std::unique_ptr<StepTypeDevice>();
        auto older = std::make_unique<StepTypeDevice>();
        older->context = Device()->context;
        return ConnectDevice(std::move(older), 3, QStringLiteral("get_serial_number"));
    }();
    EXPECT_TRUE(device) << "the version 3 device on a fake test set could not be set up";
    return device.get();
}

::testing::AssertionResult StepTypesRegistered()
{
    // Registration runs once and its outcome is kept. It counts as successful only if the
    // interface is available and more than zero step types were registered.
    static const bool registered = [] {
        const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
            QStringLiteral("pellwick_step_type_registration"));
        return logic &&
               Shared::Singleton<
                   Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
                       ->registerProductsIntoStepTypeRepository(
                           logic->getStepTypeRepository().get(), QStringLiteral("Pellwick")) > 0;
    }();
    if (registered)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the measurement logic (Ambrisk) is not loaded beside Quenby";
}

std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>
CreateStepType(const QString &name)
{
    // Asks for the interface by the same name as StepTypesRegistered, whose repository has to be
    // filled before a step type can be created from it. Without the interface the result is null.
    const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
        QStringLiteral("pellwick_step_type_registration"));
    return logic ? logic->getStepTypeRepository()->createStepTypeByName(name) : nullptr;
}

// The steps must contain one named "first", as the sequence starts there. Variables are given as
// bare JSON members: "limit": 5 is appended after device_path with a comma, and an empty text adds
// nothing. A null device stands for Device().
QString StepContainer(const QString &steps, const QString &variables, const StepTypeDevice *device)
{
    if (!device)
        device = Device();
    // All three texts go into one arg call, which replaces the markers in a single pass, so a
    // percent marker inside the steps or variables is left untouched.
    return QStringLiteral(R"({ "name": "pellwick step tests", "sequences": { "main": {
        "startingStep": "first", "variables": { "device_path": "%1"%3 }, "steps": %2 } } })")
        .arg(device ? device->path : QString(), steps,
             variables.isEmpty() ? QString() : QStringLiteral(", ") + variables);
}

QString SingleStep(const QString &typeName, const QString &typeParameters)
{
    // The parameters are inserted without quotes and must therefore be a complete JSON value, such
    // as {}. The step has no nextSteps, so nothing follows it.
    return QStringLiteral(R"({ "first": { "typeName": "%1", "typeParameters": %2 } })")
        .arg(typeName, typeParameters);
}

// Members are destroyed in reverse order: the spy goes first, then the owner object passed to
// execute, then the contexts, and the logic they were built on last.
struct RunningSequence::Private
{
    std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> logic;
    std::unique_ptr<Utilities::MeasurementLogic::ExecutionContextVisitor> contexts;
    QObject owner;
    // Null if the run did not start, and it becomes null by itself if the execution object is
    // deleted.
    QPointer<Utilities::MeasurementLogic::ExecutionVisitor> execution;
    std::unique_ptr<QSignalSpy> finished;
};

// Starts the run at once. Each instance asks for a logic interface under a unique name, which
// keeps runs that overlap, such as a case's sequence and the retrieval loop, apart.
RunningSequence::RunningSequence(const QString &container) : d(std::make_unique<Private>())
{
    d->logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
        Testing::UniqueName(QStringLiteral("pellwick_steps")));
    d->contexts = std::make_unique<Utilities::MeasurementLogic::ExecutionContextVisitor>(
        d->logic, container, QMap<QString, QVariant>());
    d->execution = d->contexts->execute(&d->owner, QStringLiteral("main"), nullptr);
    // The spy is created whenever there is an execution, so the other methods may use it once they
    // have checked the execution pointer.
    if (d->execution)
        d->finished = std::make_unique<QSignalSpy>(
            d->execution.data(), &Utilities::MeasurementLogic::ExecutionVisitor::finished);
}

RunningSequence::~RunningSequence()
{
    // A case that stopped waiting must not leave its run going into the next case.
    if (d->execution && d->finished->count() == 0) {
        d->execution->requestAbort();
        // Waiting runs the event loop, which lets the abort be carried out while the members still
        // exist. It gives up after 15 seconds.
        d->finished->wait(15000);
    }
}

bool RunningSequence::started() const
{
    return d->execution;
}

// Only asks for the abort and returns; call waitForResult afterwards to know that the run has
// ended.
void RunningSequence::requestAbort()
{
    if (d->execution)
        d->execution->requestAbort();
}

// Gives the run's result as text, or one of two markers in angle brackets if the run never started
// or did not finish in time. A run that timed out keeps going until it is aborted or this object
// is destroyed.
QString RunningSequence::waitForResult(int timeoutMs)
{
    if (!d->execution)
        return QStringLiteral("<not started>");
    // The count is checked first because the spy's wait looks for a new emission: for a run that
    // has already finished it would use up the whole timeout and report a failure.
    if (d->finished->count() == 0 && !d->finished->wait(timeoutMs))
        return QStringLiteral("<not finished>");
    return Testing::ReadAttribute(AppConfig(), d->execution->controlPath(QStringLiteral("input")))
        .toString();
}

QString RunToEnd(const QString &container, int timeoutMs)
{
    // The temporary lives until the result has been returned. After a timeout its destructor
    // aborts the run, so the call can take up to 15 seconds longer than timeoutMs.
    return RunningSequence(container).waitForResult(timeoutMs);
}

// Refers to the version 5 device, which must have been set up; paths of the older device have to
// be built from its own path member.
QString DevicePath(const QStringList &elements)
{
    return AppConfig()->getPathFromPathElements(QStringList{Device()->path} + elements);
}

QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(AppConfig(), path);
}

// Creates the attribute if the path does not exist yet and overwrites its value otherwise, so
// callers need not know whether an earlier case has written it.
bool Write(const QString &path, const QVariant &value)
{
    if (!AppConfig()->getAttributesQueryInterface()->getAttribute(path))
        return Testing::CreateAttribute(AppConfig(), path, value);
    return Testing::WriteAttribute(AppConfig(), path, value);
}

DacUtils::DacRequestControllerData ControllerRequest()
{
    // A missing attribute or a value of another type gives default-constructed data, not an error.
    return Read(DevicePath({"measurement_logic", "request"}))
        .value<DacUtils::DacRequestControllerData>();
}

void SetControllerRequest(const DacUtils::DacRequestControllerData &request)
{
    // A failed assertion leaves just this function; a caller that must not continue has to check
    // HasFatalFailure itself.
    ASSERT_TRUE(Write(DevicePath({"measurement_logic", "request"}), QVariant::fromValue(request)));
}

// An empty mode plays an idle controller; any other text plays one with a pending request for that
// mode. The step name is the same in both cases.
void SetControllerResponse(const QString &executionMode, bool keepsTest)
{
    DacUtils::DacResponseControllerData response;
    response.status = executionMode.isEmpty() ? QStringLiteral("idle") : QStringLiteral("pending");
    response.step = QStringLiteral("request_execution_mode");
    response.requested.executionMode = executionMode;
    if (keepsTest)
        response.requested.keepsTest = DacUtils::ControllerNames::KeepsTest;
    ASSERT_TRUE(
        Write(DevicePath({"measurement_logic", "response"}), QVariant::fromValue(response)));
}

void UseApplicationConversions()
{
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        Device()->context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
    // The C locale uses a point as decimal separator, as in the "10.0 kV" texts of ShotRunCase.
    qApp->setProperty("current_language", QLocale::c());
}

// Returns the name of the new storage, or an empty string on failure. The file path is handed out
// on success only, and may be null if the caller does not need it.
QString CreateMeasurementStorage(const QString &connectionQuery, QString *filePath)
{
    // Static, so the folder and the storage files in it last until the process ends and not just
    // for this call.
    static QTemporaryDir folder;
    // The SQLite storage type, as the main program finds it.
    static const bool plugins =
        Utilities::AddPluginSearchPath(Testing::BuildPath(QStringLiteral("lib/plugins")));
    Q_UNUSED(plugins)
    const QString name = Testing::UniqueName(QStringLiteral("measurement"));
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    const QString file = folder.filePath(name + QStringLiteral(".ddac"));
    QUrl url = QUrl::fromLocalFile(file);
    url.setQuery(connectionQuery);
    // Without a query the plain file path is passed. With one, for example "a=1", it is a file URL
    // ending in ".ddac?a=1".
    options.connectionData = connectionQuery.isEmpty() ? QVariant(file) : QVariant(url);
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!folder.isValid() || !appData ||
        !appData->getStorageInterface()->createStorage(
            QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate, QString()))
        return QString();
    if (filePath)
        *filePath = file;
    return name;
}

// Take the number of received frames before an action and pass it as first: with 12 frames before,
// the search begins at index 12 and skips the older ones. If nothing has arrived since, the list
// is empty.
QList<Testing::FakeTestSet::Frame> FramesSince(int first, quint8 code)
{
    QList<Testing::FakeTestSet::Frame> frames;
    const auto all = Device()->testSet->receivedFrames();
    for (int index = first; index < all.size(); ++index) {
        if (all.at(index).functionCode == code)
            frames.append(all.at(index));
    }
    return frames;
}

void ShotRunCase::SetUp()
{
    StepTypeCase::SetUp();
    // A fatal failure in the base class returns only from its own SetUp, so it has to be checked
    // here before the device is used.
    if (HasFatalFailure())
        return;
    UseApplicationConversions();
    provider().setConverterIdForParameter("target_voltage", "DrelmHighVoltageConversion");
    provider().setConverterIdForParameter("calibration_target", "DrelmQiecConversion");
    provider().setConverterIdForParameter("sample_time", "DrelmTdrTimeConversion");
    // Values with units are texts, for which the converters are set above. The two entries with an
    // invalid QVariant are initialized and requested like the others, but the loop writes no
    // response for them.
    const QMap<QString, QVariant> parameters{{"retrieve_data", QVariant()},
                                             {"decimation_factor", 1},
                                             {"attenuator_index", 0},
                                             {"sample_time", "20.0 ms"},
                                             {"target_voltage", "10.0 kV"},
                                             {"trigger_level", 10},
                                             {"calibration_target", "100.0 pC"},
                                             {"procedure_navigation", QVariant()}};
    provider().initializeDeviceParameter(parameters, QString());
    for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter) {
        provider().getRequestForParameter(parameter.key());
        if (parameter.value().isValid()) {
            ASSERT_TRUE(
                Write(provider().getResponsePathForParameter(parameter.key()), parameter.value()));
        }
    }
    qRegisterMetaType<Devices::DeviceWeakPtr>("Devices::DeviceWeakPtr");
    // The case owns the device. The attribute gets a weak pointer, so the device is available
    // through it only while m_device is held.
    m_device = Devices::Device::Create(Device()->context, Device()->identification, {},
                                       &Measurement::CreateDeviceAttachment);
    ASSERT_TRUE(Write(Device()->path, QVariant::fromValue(Devices::DeviceWeakPtr(m_device))));
    publishDeviceRecord();
    // The test set is shared between cases, so a default shot replaces whatever an earlier case
    // had set.
    Device()->testSet->setShot(Testing::FakeTestSet::Shot());
    // The device's raw-data retrieval loop, polled every 500 ms.
    m_retrieval = std::make_unique<RunningSequence>(StepContainer(QStringLiteral(R"({
        "first": { "typeName": "dac.general.raw_data_request",
                   "nextSteps": { "*": "pause" } },
        "pause": { "typeName": "Pellwick.DacLogicEventLoopDummy",
                   "nextSteps": { "*": "first" } } })")));
    ASSERT_TRUE(m_retrieval->started());
}

void ShotRunCase::TearDown()
{
    // The pointer is null if SetUp stopped early. Otherwise the loop is aborted and waited for
    // before the shared state is reset, so that it does not run on into the next case.
    if (m_retrieval) {
        m_retrieval->requestAbort();
        m_retrieval->waitForResult();
    }
    Device()->testSet->setCalibration(Testing::FakeTestSet::Calibration::TdrTrace);
    // Setting an invalid QVariant removes the dynamic property that UseApplicationConversions
    // added.
    qApp->setProperty("current_language", QVariant());
}

// This provider is shared by all cases, which is why SetUp initializes its parameters again each
// time.
CommonDRELM::Devices::DeviceRequestResponseProvider &ShotRunCase::provider()
{
    return *Device()->provider;
}

// Appends a device record and stores its uuid in the device's "device_uuid" attribute, which links
// the two. SerialNumber receives the whole identification.
void ShotRunCase::publishDeviceRecord()
{
    const auto entry =
        Testing::VolatileRecordEntry(CommonDRELM::Entries::Device::DacDeviceV1::Category());
    ASSERT_TRUE(entry);
    CommonDRELM::Entries::Device::DacDeviceV1 record;
    record.set(QStringLiteral("SerialNumber"), Device()->identification);
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(record), Bramlet::Notification::PostCreate);
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_TRUE(Write(DevicePath({"device_uuid"}), uuid));
}

// Chains the shots from first to last. For 1 to 2 with empty afterData and then, the order is
// start1, data1, stop1, start2, data2, stop2. With afterData "eval", eval1 comes between data1 and
// stop1. The result has no outer braces, so the caller can add steps, including the "first" one
// that StepContainer starts with.
QString ShotRunCase::shotSteps(int first, int last, const QString &measureType,
                               const QString &afterData, const QString &then)
{
    QString steps;
    for (int shot = first; shot <= last; ++shot) {
        // After the last shot the sequence goes on to the step named by then; if that is empty,
        // the last stop step gets no nextSteps and the chain ends.
        const QString next = shot < last ? QStringLiteral("start%1").arg(shot + 1) : then;
        steps += QStringLiteral(R"(
            "start%1": { "typeName": "Pellwick.General.DacStartStopDevice",
                         "typeParameters": { "measure_type": "%2" },
                         "nextSteps": { "NEXT": "data%1" } },
            "data%1": { "typeName": "Pellwick.General.DacRequestDataHandler",
                        "nextSteps": { "*": "%3" } },)")
                     .arg(shot)
                     .arg(measureType, afterData.isEmpty() ? QStringLiteral("stop%1").arg(shot)
                                                           : afterData + QString::number(shot));
        if (!afterData.isEmpty())
            steps += QStringLiteral(R"(
                "%1%2": { "typeName": "Pellwick.PdCalibration.EvaluatePdCalibration",
                          "nextSteps": { "*": "stop%2" } },)")
                         .arg(afterData)
                         .arg(shot);
        steps += QStringLiteral(R"(
            "stop%1": { "typeName": "Pellwick.General.DacStartStopDevice",
                        "typeParameters": { "measure_type": "stop" }%2 },)")
                     .arg(shot)
                     .arg(next.isEmpty()
                              ? QString()
                              : QStringLiteral(R"(, "nextSteps": { "NEXT": "%1" })").arg(next));
    }
    // Each block ends with a comma, and the last one would make the JSON invalid once the caller
    // closes the object. If first is greater than last, the text is empty and stays so.
    steps.chop(1);
    return steps;
}

} // namespace PellwickStepTypeTests
