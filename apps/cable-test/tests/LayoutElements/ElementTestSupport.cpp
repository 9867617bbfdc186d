/*
 * Gives the element cases one process-wide context with the device protocol module loaded on it,
 * and builds connected fake test sets on top. Connect starts a fake set, opens a link through the
 * module's connection manager, waits for the announcement, then binds and publishes a device
 * object. Code here and the module meet in configuration attributes under the context's modules
 * path, so most steps are a write or call followed by a bounded wait on an attribute. Destruction
 * undoes this in reverse: sequence, device, link, then the fake set itself.
 */
#include "ElementTestSupport.h"

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Connections/ConnectionManager.h>

#include <Devices/utils/DeviceHardwareParameter.h>
#include <Measurement/DeviceExecutions.h>

#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace PellwickElementTests {
namespace {

// Upper bound for each single wait, not for a whole call: the two waits in Connect can together
// take 20 s before it gives up.
constexpr int cElementWaitMs = 10000;

std::shared_ptr<Shared::GuiContexts::GuiContexts> MakeElementContext()
{
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    // Modules keep one instance per type-0 context: a key of its own keeps this context from
    // sharing the instance of another case's context.
    context->setGuiContextByType(Shared::GuiContexts::Type(0),
                                 {QStringLiteral("pellwick_element_tests"),
                                  Testing::UniqueName(QStringLiteral("instance"))});
    context->setGuiContextByType(
        Shared::GuiContexts::Modules,
        {QStringLiteral("pellwick_element_tests"), Testing::UniqueName(QStringLiteral("modules"))});
    context->setGuiContextByType(Shared::GuiContexts::Navigation,
                                 {QStringLiteral("pellwick_element_tests"),
                                  Testing::UniqueName(QStringLiteral("navigation"))});
    return context;
}

// The device protocol module installed once on the cases' context; false when it could not be.
bool ProtocolModuleLoaded()
{
    // The static keeps the first outcome for the whole process, so a failed load is not tried
    // again by later cases.
    static const bool loaded = [] {
        if (!AppConfig())
            return false;
        const auto load = Testing::ModuleLoader(QStringLiteral("Tolvek"));
        // The add_device attribute is created empty before the load, so it already exists when the
        // module starts.
        if (!load || !Write(ModulesPath({"dac", "add_device"}), QVariant()))
            return false;
        // Static because the module pointer has to outlive this lambda, which runs once.
        static Testing::ModulePtr application;
        return load(ElementContext(), QStringLiteral("Tolvek"), &application) == 1;
    }();
    return loaded;
}

// Null when the attribute is missing or holds another type, as QVariant then yields a default
// pointer; callers check for it.
CommonDRELM::Connections::ConnectionManagerPtr Manager()
{
    return Read(ModulesPath({"classes", "dac", "dac_drelm_1", "connection_manager"}))
        .value<CommonDRELM::Connections::ConnectionManagerPtr>();
}

bool ConnectionEstablished(const QString &connectionId)
{
    const auto counter = Read(ModulesPath({"classes", "dac", "dac_drelm_1", "active_connections"}))
                             .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    // No counter counts as not established, which also lets the wait in the destructor finish.
    if (!counter)
        return false;
    for (const auto &connection : counter->getConnections()) {
        if (connection.first == connectionId)
            return connection.second == CommonDRELM::Established;
    }
    return false;
}

} // namespace

Context ElementContext()
{
    static const auto context = MakeElementContext();
    return context;
}

// Puts the elements behind the context's modules key: {"dac", "add_device"} becomes
// pellwick_element_tests, the unique modules name, dac, add_device. AppConfig must exist, as it is
// dereferenced here.
QString ModulesPath(const QStringList &elements)
{
    return AppConfig()->getPathFromPathElements(
        ElementContext()->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

QString NavigationPath(const QStringList &elements)
{
    return AppConfig()->getPathFromPathElements(
        ElementContext()->getGuiContextByType(Shared::GuiContexts::Navigation) + elements);
}

// Defined ahead of the destructor because unique_ptr needs the complete type to delete it.
struct ConnectedDevice::KeepAlive
{
    explicit KeepAlive(const QString &container) : run(container) {}
    PellwickStepTypeTests::RunningSequence run;
};

// Also runs when Connect gives up after creating the object. The sequence stops first because it
// works on the device path, and the link closes while the fake set still exists: testSet is a
// member, destroyed after this body.
ConnectedDevice::~ConnectedDevice()
{
    keepAlive(false);
    device.reset();
    if (const auto manager = Manager()) {
        manager->disconnectFromDevice(connectionId, QVariant());
        EXPECT_TRUE(Testing::WaitUntil([&] { return !ConnectionEstablished(connectionId); },
                                       cElementWaitMs));
    }
}

std::unique_ptr<ConnectedDevice>
ConnectedDevice::Connect(const std::function<void(Testing::FakeTestSet &)> &configure)
{
    EXPECT_TRUE(ProtocolModuleLoaded()) << "the device protocol module (Tolvek) is not loaded";
    const auto manager = Manager();
    if (!ProtocolModuleLoaded() || !manager)
        return nullptr;
    std::unique_ptr<ConnectedDevice> connected(new ConnectedDevice);
    connected->testSet = std::make_unique<Testing::FakeTestSet>(5);
    connected->serial = Testing::UniqueName(QStringLiteral("DAC-ELEMENTS"));
    connected->testSet->setSerialNumber(connected->serial);
    if (configure)
        configure(*connected->testSet);
    if (!connected->testSet->start())
        return nullptr;
    // Measurement files of the cases go to a folder of their own, never to the user's documents.
    static QTemporaryDir dataDirectory;
    const QString dataDirectoryPath = ModulesPath({"dac", "settings", "data_directory"});
    // An unset attribute reads as an empty string too, so the first device sets the folder and
    // later ones keep it. The static directory lasts until the process ends.
    if (Read(dataDirectoryPath).toString().isEmpty()) {
        EXPECT_TRUE(Write(dataDirectoryPath, dataDirectory.path()));
    }
    connected->connectionId = manager->connectToDevice(connected->testSet->url());
    // Compares with this set's unique serial, so an announcement left by an earlier set does not
    // pass.
    const auto announced = [&] {
        return Read(ModulesPath({"dac", "add_device"}))
                   .toJsonDocument()
                   .object()
                   .value(QStringLiteral("device_identification"))
                   .toString() == connected->serial;
    };
    EXPECT_FALSE(connected->connectionId.isEmpty());
    EXPECT_TRUE(Testing::WaitUntil(announced, cElementWaitMs)) << "no announcement";
    // EXPECT records a failure but carries on, so the conditions are tested again before a device
    // is built on them.
    if (connected->connectionId.isEmpty() || !announced())
        return nullptr;

    connected->device = Devices::Device::Create(ElementContext(), connected->serial, {},
                                                &Measurement::CreateDeviceAttachment);
    connected->device->bindConnection(connected->connectionId);
    // Published as a weak pointer: the attribute does not keep the device alive, the device member
    // does.
    if (!Write(connected->path(), QVariant::fromValue(Devices::DeviceWeakPtr(connected->device))))
        return nullptr;
    const auto hardware = connected->device->getHardwareParameter();
    const auto described = [&] {
        return !hardware->getSoftwareVersion().isEmpty() &&
               !hardware->getAvailableModes().isEmpty();
    };
    EXPECT_TRUE(Testing::WaitUntil(described, cElementWaitMs))
        << "the hardware parameters did not arrive";
    // Returning null destroys the half-ready object, whose destructor closes the link.
    return described() ? std::move(connected) : nullptr;
}

QString ConnectedDevice::path(const QStringList &elements) const
{
    return ModulesPath(QStringList{"dac", "devices", serial} + elements);
}

bool ConnectedDevice::keepAlive(bool running)
{
    if (!running) {
        if (m_keepAlive) {
            // Abort is just a request; the result is awaited before the run is destroyed. Stopping
            // when nothing runs is a success.
            m_keepAlive->run.requestAbort();
            m_keepAlive->run.waitForResult();
            m_keepAlive.reset();
        }
        return true;
    }
    if (m_keepAlive)
        return true;
    if (!PellwickStepTypeTests::StepTypesRegistered())
        return false;
    const QString container =
        QStringLiteral(R"({ "name": "pellwick element tests", "sequences": { "main": {
            "startingStep": "first",
            "variables": { "device_path": "%1", "keep_alive_timeout": 20 },
            "steps": { "first": { "typeName": "dac.keepalive.status" } } } } })")
            .arg(path());
    m_keepAlive = std::make_unique<KeepAlive>(container);
    // Running once the step published the first status.
    const QString statusBits = path({"response", "device_status", "status_bits"});
    return m_keepAlive->run.started() &&
           Testing::WaitUntil([&] { return Read(statusBits).isValid(); }, cElementWaitMs);
}

bool ConnectedDevice::waitForStatusPolls(int count)
{
    // The count is cumulative, so the target is relative: with 7 requests received and a count of
    // 3, it waits for the tenth. The time limit covers all of them together, and something such as
    // the keep-alive sequence must be polling.
    const int target = testSet->receivedCount(Testing::FakeTestSet::GetStatus) + count;
    return Testing::WaitUntil(
        [&] { return testSet->receivedCount(Testing::FakeTestSet::GetStatus) >= target; },
        cElementWaitMs);
}

// The serial number reaches the element through the instance options, the JSON object under
// "serial_number".
Shared::Layout::Orientation ElementOrientation(const QString &identifier, const QString &serial)
{
    Shared::Layout::Orientation orientation(
        QStringLiteral("dac_app"), nullptr, QString(), identifier,
        Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(),
                                              QJsonObject{{"serial_number", serial}}),
        QString());
    return orientation;
}

bool ClickSaveOfEditor(QWidget *editor)
{
    QWidget *container = editor ? editor->parentWidget() : nullptr;
    // Climbs from the parent to the nearest ancestor with a btnSave anywhere below it, so with
    // several containers on a page the closest one is clicked. True means the click was sent, not
    // that anything was stored.
    while (container && !container->findChild<QPushButton *>(QStringLiteral("btnSave")))
        container = container->parentWidget();
    if (!container)
        return false;
    QTest::mouseClick(container->findChild<QPushButton *>(QStringLiteral("btnSave")),
                      Qt::LeftButton);
    return true;
}

void Screenshot(QWidget &widget, const QString &name)
{
    // A failed save marks the case as failed without ending it.
    EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickElementTests"), name));
}

} // namespace PellwickElementTests
