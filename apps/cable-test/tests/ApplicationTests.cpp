/*
 * Runs a whole PellwickApplication against a test configuration and watches it through the
 * attributes it reads and writes. The tests cover the defaults and setting registration at start,
 * the life of devices from announcement to removal, the choice of analysis parameters once the
 * status is ready, and the switch to the analysis view. The application does much of its work in
 * the background, so the tests poll for a result before checking details. Attributes that must
 * exist at start are written before the application is constructed, and TearDown releases the
 * application before it removes the catalogue storage.
 */
#include "PellwickTestSupport.h"

#include <Devices/Device.h>
#include <PellwickApplication.h>

#include <Shared/Helpers/Helpers.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCryptographicHash>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace PellwickTests {
namespace {

class Application : public PellwickTest
{
protected:
    void TearDown() override
    {
        // The application goes first, so that the test's own reference no longer keeps it running
        // while its storage and then the base fixture are taken down.
        application.reset();
        // The catalogue opened by a "ready" status.
        const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
        // The storage name lives in the configuration, so it has to be read before the base
        // TearDown. Tests that opened no catalogue get an empty name and skip the removal.
        const QString storage =
            Read(modulesPath({"catalog", "dac", "current_dac_storage"})).toString();
        if (!storage.isEmpty())
            storages->removeStorage(storage, Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // Where the registration of a setting is kept: the name is the SHA-512 of the setting's UTF-8
    // path, written as 128 hex digits, so a path of any length becomes a single path element. The
    // value stored there is the plain path, which the test compares.
    QString keyPath(const QString &settingPath) const
    {
        return path(Shared::GuiContexts::Settings,
                    {QStringLiteral("keys"),
                     QString::fromLatin1(
                         QCryptographicHash::hash(settingPath.toUtf8(), QCryptographicHash::Sha512)
                             .toHex())});
    }
    // Announcements all go through one attribute, so each replaces the one before it. The
    // attribute must already exist, as this only writes. The identification doubles as the serial
    // number.
    void announce(const QString &device, const QString &connection)
    {
        const QJsonObject announcement{{"device_identification", device},
                                       {"serial_number", device},
                                       {"connection_id", connection},
                                       {"number_of_channels", 1}};
        // Each announcement is stored before the next: quick writes of one attribute may
        // otherwise be stored out of order.
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            modulesPath({"dac", "add_device"}), QJsonDocument(announcement),
            Bramlet::Notification::PostUpdate);
    }
    // Waits for exactly this many devices, not at least this many, so a surplus device makes the
    // wait run out.
    bool waitForDevices(int count)
    {
        return Testing::WaitUntil([&] { return application->getDevices().size() == count; },
                                  cWaitMilliseconds);
    }
    // The application writes these after it made the device.
    ::testing::AssertionResult readsSoon(const QString &path, const char *expected) const
    {
        // Polls until the text matches. On a timeout the attribute is read once more for the
        // message, so a failure shows the path and what it held.
        if (Testing::WaitUntil([&] { return Read(path).toString() == QLatin1String(expected); },
                               cWaitMilliseconds))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << path.toStdString() << " reads " << Read(path).toString().toStdString();
    }
    // Looks the device up by its configuration path instead of asking the application. The result
    // is an owning pointer: a test that keeps it also keeps the device alive.
    Devices::DevicePtr published(const QString &device) const
    {
        return Devices::utils::GetDevice(modulesPath({"dac", "devices", device}));
    }

    // Made in the tests and not in a SetUp, because some attributes must be in place before
    // construction.
    std::shared_ptr<PellwickApplication> application;
};

TEST_F(Application, FreshConfigurationGetsTheDefaultsAndEverySettingIsRegistered)
{
    const QString measurements =
        QDir(documents()).filePath(QStringLiteral("Ulvo/DAC Measurements"));
    struct Row
    {
        QStringList elements;
        QVariant value; // invalid: the setting is registered only
    };
    const std::vector<Row> rows{
        {{"dac", "settings", "data_directory"}, measurements},
        {{"dac", "settings", "update_host"}, QString()},
        {{"dac", "measurement", "current_measurment_simple_mode"}, true},
        {{"dac", "measurement", "automatic_sequence_time"}, 30.0},
        {{"dac", "measurement", "softlevel_attenuation_change"}, 25.0},
        {{"dac", "measurement", "hardlevel_attenuation_change"}, 10.0},
        {{"dac", "analysis", "current_analysis_simple_mode"}, QVariant()},
        {{"dac", "analysis", "current_analysis_show_calibration_mode"}, false},
        {{"dac", "analysis", "current_analysis_show_damping_mode"}, false},
        {{"dac", "analysis", "current_analysis_enable_double_side"}, QVariant()},
        {{"dac", "analysis", "current_analysis_enable_data_import"}, QVariant()},
        {{"dac", "analysis", "current_analysis_snr_value"}, QVariant()},
        {{"dac", "analysis", "analysis_reflection_sorting_type"}, QStringLiteral("shot_index")},
        {{"dac", "analysis", "analysis_reflection_sorting_less"}, true},
        {{"dac", "analysis", "automatic_voltage_axis_scaling_enabled"}, true},
        {{"catalog", "dac", "location", "current"}, QString()},
        {{"catalog", "dac", "test", "entry"}, QString()},
        {{"catalog", "dac", "current_catalog_simple_mode"}, true},
    };
    // An earlier value stays.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "measurement", "automatic_sequence_time"}), 12.5));

    application = std::make_shared<PellwickApplication>(context);
    // The attributes are created in the background.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // Waits for all rows together: each needs its registration, and those with a default
            // also need the attribute itself. Rows without a value cannot be awaited beyond their
            // key.
            return std::all_of(rows.cbegin(), rows.cend(), [&](const Row &row) {
                const QString setting = modulesPath(row.elements);
                return Read(keyPath(setting)).toString() == setting &&
                       (!row.value.isValid() || Exists(setting));
            });
        },
        cWaitMilliseconds));

    for (const Row &row : rows) {
        const QString setting = modulesPath(row.elements);
        EXPECT_EQ(Read(keyPath(setting)).toString(), setting);
        if (!row.value.isValid()) {
            // An absence proves something only after the wait above, once the registration of this
            // setting has been seen.
            EXPECT_FALSE(Exists(setting)) << setting.toStdString();
        } else if (row.elements.at(2) == QLatin1String("automatic_sequence_time")) {
            // The table lists the default 30.0, but 12.5 was stored before the application started
            // and must survive. Every row has at least three elements, so at(2) is in range.
            EXPECT_EQ(Read(setting).toDouble(), 12.5);
        } else {
            EXPECT_EQ(Read(setting), row.value) << setting.toStdString();
        }
    }
    // The application also has to create the folders on disk, not just store the path as a
    // setting.
    EXPECT_TRUE(QFileInfo(measurements).isDir());
    EXPECT_TRUE(
        QFileInfo(QDir(documents()).filePath(QStringLiteral("Ulvo/DAC Analysis Reports"))).isDir());
}

TEST_F(Application, AnnouncementsMakeOneDevicePerIdentification)
{
    application = std::make_shared<PellwickApplication>(context);
    // Created in the background; the protocol module writes to it much later.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return Exists(modulesPath({"dac", "add_device"}));
        },
        cWaitMilliseconds));

    announce(QStringLiteral("DAC-1"), QStringLiteral("c1"));
    announce(QStringLiteral("DAC-2"), QStringLiteral("c2"));
    ASSERT_TRUE(waitForDevices(2));
    // Held weakly, so that the test does not keep the device alive and expired() can later show
    // whether the application let go of it.
    std::weak_ptr<Devices::Device> first = published(QStringLiteral("DAC-1"));
    ASSERT_FALSE(first.expired());
    // Devices are listed in the order they were announced, so DAC-1 comes first.
    EXPECT_EQ(first.lock(), application->getDevices().at(0));
    EXPECT_TRUE(readsSoon(modulesPath({"dac", "devices", "available"}), "DAC-1;DAC-2"));
    EXPECT_TRUE(readsSoon(modulesPath({"drelm", "serial_mapping", "DAC-2"}), "c2"));

    // Again over the same connection: the same object; over another one: a successor, and the
    // first is gone (with its executions) before the successor binds.
    announce(QStringLiteral("DAC-1"), QStringLiteral("c1"));
    // The repeated DAC-1 leaves the count at 2 and gives nothing to wait for. DAC-3, announced
    // after it, gives the wait a count of 3 to reach.
    announce(QStringLiteral("DAC-3"), QStringLiteral("c3"));
    ASSERT_TRUE(waitForDevices(3));
    EXPECT_EQ(published(QStringLiteral("DAC-1")), first.lock());

    announce(QStringLiteral("DAC-1"), QStringLiteral("c9"));
    // The same device over c9 replaces its predecessor without adding to the count, so DAC-4 again
    // supplies the number to wait for, now 4.
    announce(QStringLiteral("DAC-4"), QStringLiteral("c4"));
    ASSERT_TRUE(waitForDevices(4));
    // The count alone does not show that the successor is bound. The lookup may also find no
    // device during the exchange, so the pointer is tested before use.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto device = published(QStringLiteral("DAC-1"));
            return device && device->getBoundConnection() == QLatin1String("c9");
        },
        cWaitMilliseconds));
    EXPECT_TRUE(first.expired());
    // Owned from here on, so that the last check can compare the very same object after another
    // device has been removed.
    const auto successor = published(QStringLiteral("DAC-1"));
    ASSERT_TRUE(successor);
    EXPECT_EQ(successor->getBoundConnection(), QStringLiteral("c9"));
    EXPECT_TRUE(readsSoon(modulesPath({"dac", "devices", "available"}), "DAC-1;DAC-2;DAC-3;DAC-4"));

    // A device that leaves the list (its connection was removed) is released; the others stay.
    std::weak_ptr<Devices::Device> third = published(QStringLiteral("DAC-3"));
    // Without this check an empty pointer would make the later expired() test pass for nothing.
    ASSERT_FALSE(third.expired());
    // Leaving DAC-3 out of the list takes the count from 4 to 3. The device must be gone by the
    // time the count drops, as the next check does not wait.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), modulesPath({"dac", "devices", "available"}),
                                        QStringLiteral("DAC-1;DAC-2;DAC-4")));
    ASSERT_TRUE(waitForDevices(3));
    EXPECT_TRUE(third.expired());
    EXPECT_EQ(published(QStringLiteral("DAC-1")), successor);
}

// The built-in analysis parameters have version 1; a copy in the configuration folder replaces
// them when its version is at least 1 and at least theirs.
TEST_F(Application, ReadyInstallsTheNewerAnalysisParametersAndOpensTheCatalogue)
{
    struct Row
    {
        const char *name;
        QJsonObject override;
        // Whether the file should win over the built-in parameters.
        bool used;
    };
    const std::vector<Row> rows{
        {"no version", {{"parameter", QJsonObject{{"origin", "override"}}}}, false},
        {"version 0", {{"version", 0}, {"parameter", QJsonObject{{"origin", "override"}}}}, false},
        {"same version",
         {{"version", 1}, {"parameter", QJsonObject{{"origin", "override"}}}},
         true},
        {"newer", {{"version", 7}, {"parameter", QJsonObject{{"origin", "override"}}}}, true},
    };
    const QString resources = Shared::GetConfigurationDirectory().absoluteFilePath("resources");
    ASSERT_TRUE(QDir().mkpath(resources));
    for (const Row &row : rows) {
        // Each row rewrites the same file, and closes it before the application starts so that the
        // full content is on disk.
        QFile file(QDir(resources).filePath(QStringLiteral("dac-analysis-parameter.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(row.override).toJson());
        file.close();
        SetUp();
        application = std::make_shared<PellwickApplication>(context);
        // The status appears after construction here, so the application has to react to the
        // attribute being created.
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), path(Shared::GuiContexts::Type(0), {"status"}), QStringLiteral("ready")));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return Read(modulesPath({"catalog", "dac", "current_dac_storage_status"})) ==
                       QStringLiteral("loaded");
            },
            cWaitMilliseconds))
            << row.name;
        // A used file brings its own version, so "newer" expects 7, while "version 0" falls back
        // to the built-in 1. "Same version" expects 1 either way, so the version alone cannot tell
        // which set was installed.
        const int version = row.used ? row.override.value("version").toInt() : 1;
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                return Read(modulesPath({"dac", "analysis", "default", "version"})).toInt() ==
                       version;
            },
            cWaitMilliseconds))
            << row.name;
        // This settles the case of equal versions: origin exists only in the files written above,
        // so its presence shows that the file was installed.
        EXPECT_EQ(Exists(modulesPath({"dac", "analysis", "default", "parameter", "origin"})),
                  row.used)
            << row.name;
        // A rejected file must leave the built-in values in place. They are compared exactly, so
        // they have to pass through the configuration without rounding.
        if (!row.used) {
            for (const auto &[name, value] :
                 {std::pair{"current_analysis_reflection_distance_tolerance", 0.1},
                  std::pair{"current_analysis_reflection_distance_fine_tolerance", 0.025},
                  std::pair{"damping_curve_alpha_upper", 0.8},
                  std::pair{"damping_curve_alpha_lower", 1.2},
                  std::pair{"energy_criterion_search_ratio", 0.4}})
                EXPECT_EQ(
                    Read(modulesPath({"dac", "analysis", "default", "parameter", name})).toDouble(),
                    value)
                    << row.name << " " << name;
        }
        // Releases the application and removes the catalogue storage, so the next row opens its
        // own.
        TearDown();
    }
}

TEST_F(Application, AnalysisFileOptionSwitchesToTheAnalysisOnce)
{
    const QString active = path(Shared::GuiContexts::Navigation, {"active"});
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), path(Shared::GuiContexts::Type(0), {"command_line", "u", "dac-analysis-file"}),
        QStringLiteral("/data/test.dac")));
    // Starts on another entry, so that reading DACAnalysis later can only come from a switch.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), active, QStringLiteral("DAC")));
    // Unlike the parameter test, the status is already ready before construction, so the
    // application must also act on a value it finds at start.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), path(Shared::GuiContexts::Type(0), {"status"}), QStringLiteral("ready")));
    application = std::make_shared<PellwickApplication>(context);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return Read(active).toString() == QStringLiteral("DACAnalysis"); },
                           cWaitMilliseconds));
}

} // namespace
} // namespace PellwickTests
