// The module on the main program's road: found, listed and installed by the main program's
// application loader from a configuration directory, next to the device protocol module, which
// announces the fake test set on 127.0.0.1.
#include "FrameworkGuiApplicationLoader.h"
#include "Measurement/MeasurementRoad.h"

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/Devices/DeviceConnectionMonitor.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/LogLevel.h>

#include <Utilities/CoreLibrary.h>

#include <Ambrisk/StepTypes/StepTypePluginFunctions.h>

#include <FakeTestSet/FakeTestSet.h>
#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/Repositories.h>

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <Devices/Device.h>

#include <gtest/gtest.h>

// The device as the module publishes it; only its lifetime is looked at here.
using PellwickDeviceWeakPtr = Devices::DeviceWeakPtr;

namespace PellwickModuleTests {
namespace {

using Records = FrameworkGuiApplicationLoader::ApplicationRecords;
using Context = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
using Application = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;

// The limit given to each wait of the device cases below. Connections and announcements arrive
// through the event loop, so their results are polled and not expected right after the call.
constexpr int cWaitMilliseconds = 10000;

using Testing::AppConfig;

// The attribute is read anew at each call, which lets the conditions of the waits poll through it.
// A variant without a fitting value converts to an empty string or to an expired weak pointer, and
// the conditions take both as "not there yet".
QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(AppConfig(), path);
}

// The process as the main program sets it up: a home, configuration folder and plug-in search
// path of its own, and a configuration directory with the two modules, installed once.
struct Installation
{
    // The members are built before this body runs: both temporary directories and the loader exist
    // already, while listing and loading the modules happen only after the environment is set up.
    Installation()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        // Comes after the home and the test mode are set, because a standard path asked for
        // earlier could still point into the real home of the user.
        QDir().mkpath(Shared::GetConfigurationDirectory().absolutePath());
        // Registers the weak pointer under the name of the original type, not under the alias of
        // this file, so that a lookup by that name finds the type.
        qRegisterMetaType<PellwickDeviceWeakPtr>("Devices::DeviceWeakPtr");
        Utilities::AddPluginSearchPath(Testing::BuildPath(QStringLiteral("lib/plugins")));
        // Only these two modules are linked into the otherwise empty directory, so the loader has
        // no other library of the build folder to list.
        for (const char *module : {"libPellwick.so", "libTolvek.so"})
            QFile::link(Testing::BuildPath(QStringLiteral("lib/plugins/") + module),
                        QDir(modules.path()).filePath(QLatin1String(module)));
        // Each step works on the result of the one before: the directory gives the records,
        // loading gives the installed records, and only those that were installed are registered.
        records = loader.collectApplicationIdentifications(QDir(modules.path()));
        installed = loader.loadApplications(records);
        loader.registerApplicationIdentifications(installed);
    }

    // Sorted, so that the comparison with an expected list does not depend on the order in which
    // the loader found the modules. The expected lists must be written in sorted order too.
    QStringList identifications(const Records &list) const
    {
        QStringList ids;
        for (const auto &record : list)
            ids << record.identification;
        ids.sort();
        return ids;
    }
    // Searches the installed records, not the ones that were only listed, and gives null for an
    // identification that was not installed.
    Application application(const QString &identification) const
    {
        for (const auto &record : installed)
            if (record.identification == identification)
                return record.application;
        return nullptr;
    }
    // The loader builds the path for its own modules context, so the tests give only the elements
    // below it, such as "dac", "devices" and a serial number.
    QString modulesPath(const QStringList &elements) const
    {
        return loader.getAttributePath(Shared::GuiContexts::Modules, elements);
    }

    // Members are destroyed in reverse order: the records with their application pointers go
    // first, then the loader, and the two directories are removed last. Keep the directories
    // declared above the loader.
    QTemporaryDir home;
    QTemporaryDir modules;
    // The loader takes a callback with two strings; the tests have no use for it, so it does
    // nothing.
    FrameworkGuiApplicationLoader loader{[](const QString &, const QString &) {}};
    Records records;
    Records installed;
};

// Kept apart from Installed() so that the end of the suite can look whether an installation exists
// without making one. The slot is returned by reference, which lets one side fill it and the other
// empty it.
std::unique_ptr<Installation> &InstallationSlot()
{
    static std::unique_ptr<Installation> installation;
    return installation;
}

// Installs on the first call and hands out the same installation afterwards. The cases below call
// it themselves instead of relying on an earlier case, so each can also run alone. After the slot
// was emptied, the next call installs anew.
Installation &Installed()
{
    if (!InstallationSlot())
        InstallationSlot() = std::make_unique<Installation>();
    return *InstallationSlot();
}

// The cases of the suite share one installation, released when the suite ends, while the
// framework core still runs (as the main program releases its applications before it unloads the
// core), so that later cases of the process can install the applications again.
class PellwickModule : public ::testing::Test
{
protected:
    // The suite installs the applications itself: the road of earlier cases goes first.
    static void SetUpTestSuite() { MeasurementRoadSupport::ReleaseRoad(); }
    static void TearDownTestSuite()
    {
        // No installation exists when the cases that ran stopped before their call of Installed(),
        // as the first one does without the framework core.
        if (!InstallationSlot())
            return;
        // Releasing needs the loader and the installed records, so it has to come before the slot
        // is emptied.
        MeasurementRoadSupport::ReleaseApplications(InstallationSlot()->loader,
                                                    InstallationSlot()->installed);
        InstallationSlot().reset();
    }
};

// Resolving a symbol loads the library if needed. The installation's link leads to this same file,
// so the system's loader gives the library that is already in the process, with its state, and not
// a second copy.
QLibrary &Module()
{
    static QLibrary library(Testing::BuildPath(QStringLiteral("lib/plugins/libPellwick.so")));
    return library;
}

// Gives null when the module has no export of that name. The cast checks nothing: the function
// type named by the caller must match the export exactly.
template<typename Function> Function Export(const char *name)
{
    return reinterpret_cast<Function>(Module().resolve(name));
}

TEST_F(PellwickModule, MainProgramLoaderListsAndInstallsTheFiveApplications)
{
    // Stops the case before anything is installed, since the installation and the reads after it
    // depend on the framework core.
    ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
    Installation &installation = Installed();
    // Six names, because the directory holds both modules. The export of this module asked further
    // down lists five of them, without "Tolvek".
    const QStringList expected{"DAC",      "DACAnalysis", "PartialDischarges",
                               "Pellwick", "TestCatalog", "Tolvek"};
    EXPECT_EQ(installation.identifications(installation.records), expected);
    EXPECT_EQ(installation.identifications(installation.installed), expected);
    const auto pellwick = installation.application(QStringLiteral("Pellwick"));
    ASSERT_TRUE(pellwick);
    EXPECT_EQ(pellwick->getApplicationType(), Utilities::ApplicationType(3));
    EXPECT_EQ(pellwick->getApplicationName(), QStringLiteral("Dac Evaluation"));
    EXPECT_EQ(installation.application(QStringLiteral("DAC"))->getApplicationOrder(), 30);
    EXPECT_EQ(installation.application(QStringLiteral("TestCatalog"))->getApplicationOrder(), 20);

    // Listing again registers nothing new and names each layout application once.
    Testing::LogCapture log;
    // The container's identifier export answers the number of applications it lists.
    const auto list = Export<int (*)(const Context &, QStringList *)>("loadApplicationIdentifier");
    ASSERT_TRUE(list);
    QStringList again;
    EXPECT_EQ(list(installation.loader.getContext(), &again), 5);
    again.sort();
    EXPECT_EQ(again,
              (QStringList{"DAC", "DACAnalysis", "PartialDischarges", "Pellwick", "TestCatalog"}));
    // Only the ending is compared, so the name in front of it does not matter and other messages
    // are not counted.
    int repeated = 0;
    for (const auto &message : log.messages())
        repeated += message.text.endsWith(QStringLiteral(" is already registered")) ? 1 : 0;
    EXPECT_EQ(repeated, 4);

    // One instance per context: the installed one again; released once.
    const auto load = Export<int (*)(const Context &, const QString &, Application *)>(
        "loadApplicationByIdentification");
    const auto unload =
        Export<int (*)(const Context &, const QString &)>("unloadApplicationByIdentification");
    Application same;
    // The export answers the count of loaded applications and hands the pointer out through its
    // last argument. Comparing it with the installed one shows that no second object was made for
    // the same context.
    EXPECT_EQ(load(installation.loader.getContext(), QStringLiteral("DAC"), &same), 1);
    EXPECT_EQ(same, installation.application(QStringLiteral("DAC")));
    // The variable still holds the "DAC" application from the call above, so the check after this
    // line shows that a failed load clears it and does not leave the old pointer.
    EXPECT_EQ(load(installation.loader.getContext(), QStringLiteral("Unknown"), &same), 0);
    EXPECT_FALSE(same);
    // A second context with a path of its own. The application is loaded in the installation's
    // context but not in this one, so unloading it here has to answer 0.
    const auto other = std::make_shared<Shared::GuiContexts::GuiContexts>();
    other->setGuiContextByType(Shared::GuiContexts::Type(0), {QStringLiteral("elsewhere")});
    EXPECT_EQ(unload(other, QStringLiteral("TestCatalog")), 0) << "never loaded there";
}

TEST_F(PellwickModule, StepTypeAndLayoutExportsRefuseWhatIsNotTheirs)
{
    // Called for its effect alone: the module has to be installed before its exports are tried.
    Installed();
    const auto registerStepTypes =
        Export<Ambrisk::StepTypes::RegisterStepTypesFunction>("registerStepTypes");
    const auto unregisterStepTypes =
        Export<Ambrisk::StepTypes::UnregisterStepTypesFunction>("unregisterStepTypes");
    const auto registerLayout =
        Export<Shared::Layout::RegisterLayoutElementsFunction>("registerLayoutElements");
    const auto unregisterLayout =
        Export<Shared::Layout::UnregisterLayoutElementsFunction>("unregisterLayoutElements");
    ASSERT_TRUE(registerStepTypes && unregisterStepTypes && registerLayout && unregisterLayout);

    // The calls have different signatures, so each is wrapped in a function without arguments that
    // returns the export's count. An empty critical text means that the refusal must be silent.
    struct Row
    {
        const char *name;
        std::function<int()> call;
        QString critical;
    };
    // Handed to the refused registration and checked after the loop: a refusal must not leave
    // entries behind.
    Ambrisk::StepTypes::VersionInformationList versions;
    // 63 zeros and a final one make 64 characters. The row needs only that this text differs from
    // the hash the module was built with.
    const QString otherHash = QString(63, QLatin1Char('0')) + QLatin1Char('1');
    // The first row passes a null repository as well as the other hash, yet the expected message
    // names the hash, so that mismatch is the one reported. The lambdas hold references to locals,
    // which is sound because they run in this function only.
    const std::vector<Row> rows{
        {"another interface hash", [&] { return registerStepTypes(&versions, nullptr, otherHash); },
         "Failed to load 'Pellwick' due to mismatching interface hash"},
        {"no repository, unloading", [&] { return unregisterStepTypes(nullptr); },
         "Failed to unload 'Pellwick' due to mismatching step type repository"},
        {"no layout factory", [&] { return registerLayout(nullptr); }, QString()},
        {"no layout factory, unloading", [&] { return unregisterLayout(nullptr); }, QString()},
    };
    for (const Row &row : rows) {
        // A new capture for each row, so that the messages of one refusal are not counted for the
        // next.
        Testing::LogCapture log;
        EXPECT_EQ(row.call(), 0) << row.name;
        const auto messages = log.messages();
        if (row.critical.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << row.name;
            continue;
        }
        // Has to be fatal, because taking the first message of an empty list is not allowed.
        ASSERT_EQ(messages.size(), 1) << row.name;
        EXPECT_EQ(messages.first().text, row.critical) << row.name;
        EXPECT_EQ(messages.first().level, Shared::Logging::CRITICAL) << row.name;
    }
    EXPECT_TRUE(versions.isEmpty());

    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    // The factory is new and empty, so the number the export answers must equal the number of
    // identifiers in it. Unregistering at the end has to give back the same number.
    const int registered = registerLayout(factory);
    const auto identifiers = factory->getRegisteredProductIdentifier();
    EXPECT_EQ(registered, identifiers.size());
    EXPECT_TRUE(identifiers.contains("DacConfigurationProgress"));
    EXPECT_TRUE(identifiers.contains("CatalogConfiguration"));
    EXPECT_EQ(unregisterLayout(factory), registered);
}

// The device protocol module announces the fake test set; the cable-test module makes one device
// object for it. A second connection to the same test set announces it again: its device object
// is replaced, never doubled, and the device's pages follow the second connection.
TEST_F(PellwickModule, TestSetAnnouncedByTheProtocolModuleBecomesOneDeviceObject)
{
    Installation &installation = Installed();
    Testing::FakeTestSet testSet;
    ASSERT_TRUE(testSet.start());
    // The manager is not made here but read from the attribute the modules published. If it is
    // absent or of another type, the conversion gives a null pointer and the case stops.
    const auto manager =
        Read(installation.modulesPath({"classes", "dac", "dac_drelm_1", "connection_manager"}))
            .value<CommonDRELM::Connections::ConnectionManagerPtr>();
    ASSERT_TRUE(manager);
    // The serial number the fake test set announces when none is set, as in this case.
    const QString serial = QStringLiteral("DAC-FAKE-0042");
    const QString devicePath = installation.modulesPath({"dac", "devices", serial});
    // Only a weak pointer is taken, so the polling does not keep a device object alive whose end
    // is checked later.
    const auto device = [&] { return Read(devicePath).value<PellwickDeviceWeakPtr>(); };
    // A living device alone is not enough: after the second connection the first object could
    // still be there. The device's connection entry must also hold the path of the connection
    // asked for.
    const auto boundTo = [&](const QString &connection) {
        return !device().expired() &&
               Read(installation.modulesPath({"dac", "devices", serial, "connection"})) ==
                   installation.modulesPath({"drelm", "connections", connection});
    };

    const QString first = manager->connectToDevice(testSet.url());
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(Testing::WaitUntil([&] { return boundTo(first); }, cWaitMilliseconds));
    // Remembers the first device object without owning it, so that its end can be seen after the
    // second connection.
    const PellwickDeviceWeakPtr announced = device();
    // The entry joins serial numbers with semicolons, so being equal to this one serial also means
    // that no second device is listed.
    EXPECT_EQ(Read(installation.modulesPath({"dac", "devices", "available"})).toString(), serial);
    EXPECT_EQ(Read(installation.modulesPath({"drelm", "serial_mapping", serial})).toString(),
              first);
    EXPECT_TRUE(
        Read(installation.modulesPath({"dac", "devices", serial, "request_response_provider"}))
            .isValid());
    // The test set's hardware parameters complete its element in the device entry.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // Read again at each poll, because this value arrives later than the device object
            // itself.
            return !Read(installation.modulesPath({"dac", "devices", serial, "device_uuid"}))
                        .toString()
                        .isEmpty();
        },
        cWaitMilliseconds));
    // Needs no wait of its own: it is expected to be there once the wait above has seen the
    // device's uuid.
    EXPECT_EQ(Read(installation.modulesPath({"dac", "devices", serial, "tdr", "tdr_velocity"}))
                  .toDouble(),
              168.0);
    // Made while the first connection is in use, so it has to follow the change to the second one
    // by itself.
    CommonDRELM::Devices::DeviceConnectionMonitor monitor(
        nullptr, installation.loader.getContext(),
        std::make_shared<CommonDRELM::ClassSeriesInstance>(QStringLiteral("dac"),
                                                           QStringLiteral("dac_drelm_1")));
    ASSERT_TRUE(monitor.setSerialNumber(serial));
    EXPECT_TRUE(monitor.isConnected());

    // The first connection is left open on purpose, so the same test set is announced once more
    // while its device object still exists.
    const QString second = manager->connectToDevice(testSet.url());
    ASSERT_FALSE(second.isEmpty());
    // This wait has to come first: only when the device is bound to the second connection does it
    // make sense to ask whether the first object has gone.
    ASSERT_TRUE(Testing::WaitUntil([&] { return boundTo(second); }, cWaitMilliseconds));
    EXPECT_TRUE(Testing::WaitUntil([&] { return monitor.isConnected(); }, cWaitMilliseconds));
    EXPECT_TRUE(announced.expired()) << "the first device object is gone";
    EXPECT_EQ(Read(installation.modulesPath({"dac", "devices", "available"})).toString(), serial);
    // The records made for the first connection name the second one now.
    EXPECT_EQ(Read(installation.modulesPath({"drelm", "serial_mapping", serial})).toString(),
              second);
    // Only the second connection is closed. If the monitor still watched the first one, it would
    // go on reporting a connection.
    manager->disconnectFromDevice(second, QVariant());
    EXPECT_TRUE(Testing::WaitUntil([&] { return !monitor.isConnected(); }, cWaitMilliseconds))
        << "the monitor follows the second connection";
}

// The test set behind a dropped connection is exchanged for another one: the reconnect announces
// the new set, whose device object replaces the old one in the device list.
TEST_F(PellwickModule, TestSetExchangedBehindAReopenedConnectionReplacesItsDevice)
{
    Installation &installation = Installed();
    const auto manager =
        Read(installation.modulesPath({"classes", "dac", "dac_drelm_1", "connection_manager"}))
            .value<CommonDRELM::Connections::ConnectionManagerPtr>();
    ASSERT_TRUE(manager);
    // Unique serial numbers keep entries that earlier cases left in the configuration from being
    // taken for the devices of this one.
    const QString oldSerial = Testing::UniqueName(QStringLiteral("DAC-OLD"));
    const QString newSerial = Testing::UniqueName(QStringLiteral("DAC-NEW"));
    const auto device = [&](const QString &serial) {
        return Read(installation.modulesPath({"dac", "devices", serial}))
            .value<PellwickDeviceWeakPtr>();
    };
    // Splitting an empty entry gives a list with one empty text, which does no harm, as the list
    // is only searched for serial numbers.
    const auto available = [&] {
        return Read(installation.modulesPath({"dac", "devices", "available"}))
            .toString()
            .split(QLatin1Char(';'));
    };
    // Held by pointer so that the set can be taken away in the middle of the case.
    auto first = std::make_unique<Testing::FakeTestSet>();
    first->setSerialNumber(oldSerial);
    ASSERT_TRUE(first->start());
    // Noted before the first set is destroyed. The second one must listen on the same port, or the
    // reopened connection would not reach it.
    const quint16 port = first->port();
    const QString id = manager->connectToDevice(first->url());
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !device(oldSerial).expired(); }, cWaitMilliseconds));
    const PellwickDeviceWeakPtr old = device(oldSerial);

    const QString status = installation.modulesPath({"drelm", "connections", id, "status"});
    // Destroying the set drops the connection from the far side. The manager is not told to
    // disconnect, so the connection and its id remain for the reconnect.
    first.reset();
    // The module has to notice the loss before the second set starts and the reconnect is asked
    // for. Only the ending of the status text is compared.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return Read(status).toString().endsWith(QStringLiteral(":disconnected")); },
        cWaitMilliseconds));
    Testing::FakeTestSet second;
    second.setSerialNumber(newSerial);
    ASSERT_TRUE(second.start(port));
    // Writing the connection's id to this attribute is what asks for the reconnect; the connection
    // manager is not called for it.
    ASSERT_TRUE(Testing::WriteAttribute(
        Utilities::GetAppConfigRepositoryInterface(),
        installation.modulesPath({"classes", "dac", "dac_drelm_1", "reconnect"}), id));

    // Waits for the new set's device, as the reconnect is answered through the event loop. Its
    // serial must then map to the old connection id, because the connection was reopened and not
    // made anew.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !device(newSerial).expired(); }, cWaitMilliseconds));
    EXPECT_EQ(Read(installation.modulesPath({"drelm", "serial_mapping", newSerial})).toString(),
              id);
    EXPECT_TRUE(old.expired()) << "the device object of the exchanged set is gone";
    EXPECT_TRUE(available().contains(newSerial));
    EXPECT_FALSE(available().contains(oldSerial)) << available().join(';').toStdString();
    manager->disconnectFromDevice(id, QVariant());
    // The module lets the device go, so that the next case of the suite finds only its own.
    ASSERT_TRUE(Testing::WriteAttribute(Utilities::GetAppConfigRepositoryInterface(),
                                        installation.modulesPath({"dac", "devices", "available"}),
                                        QString()));
    // Waits until the device has really gone, since writing the empty list only starts its
    // removal.
    EXPECT_TRUE(Testing::WaitUntil([&] { return device(newSerial).expired(); }, cWaitMilliseconds));
}

} // namespace
} // namespace PellwickModuleTests
