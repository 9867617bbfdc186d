// The device mode monitor: screens of a mode filled in from its templates for every available
// test set that offers the mode, gated by their enable flags and, for measurement modes, by the
// test set's current measurement file.
#include "TaskTestSupport.h"

#include <Tasks/DacLogicDeviceModeMonitorTask.h>

#include <Devices/utils/DeviceHardwareParameter.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace TaskTests {
namespace {

const QString cMonitorApplication = QStringLiteral("DAC");

class DeviceModeMonitorTest : public PellwickTests::TestDataTest
{
protected:
    void SetUp() override
    {
        TestDataTest::SetUp();
        for (const char *name : {"add", "remove"})
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), layoutsPath(name), QString()));
        adds = std::make_unique<AttributeRecorder>(layoutsPath("add"));
        removes = std::make_unique<AttributeRecorder>(layoutsPath("remove"));
    }
    void TearDown() override
    {
        monitor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        adds.reset();
        removes.reset();
        Devices::utils::SetHardwareParameterLookup(nullptr);
        TestDataTest::TearDown();
    }

    QString layoutsPath(const char *name) const
    {
        return modulesPath({"layouts", cMonitorApplication, "layout", "entries", name});
    }
    QString availablePath() const { return modulesPath({"dac", "devices", "available"}); }
    QString storagePath(const QString &serial) const
    {
        return modulesPath({"dac", "devices", serial, "catalog", "current_dac_storage"});
    }
    QString monitorName(const QString &mode) const
    {
        return cMonitorApplication + QLatin1Char('_') + mode;
    }
    QString flagPath(const QString &mode, const QString &serial, const QString &file) const
    {
        return modulesPath(
            {"dac", "monitors", monitorName(mode),
             serial + QLatin1Char('_') +
                 AppConfig()->getPathElementsFromPath(templatePath(file)).join('_')});
    }
    static bool Write(const QString &path, const QVariant &value)
    {
        if (!AppConfig()->getAttributesQueryInterface()->getAttribute(path))
            return Testing::CreateAttribute(AppConfig(), path, value);
        return Testing::WriteAttribute(AppConfig(), path, value);
    }
    QString templatePath(const QString &file) const { return home.filePath(file); }
    void writeTemplate(const QString &file) const
    {
        QFile text(templatePath(file));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write(
            R"({"%DEVICEREFERENCE%": {"tag": "%MODE_NAME%", "device": "%DEVICE_IDENTIFICATION%",
                       "file": ")" +
            file.toUtf8() + "\"}}");
    }
    void startMonitor(const QString &mode, const QJsonObject &templates)
    {
        monitor = std::make_unique<Tasks::DacLogicDeviceModeMonitorTask>(
            context, cMonitorApplication, mode, templates, monitorName(mode));
    }

    // The added screens as "device#tag file", and the removed ids, in order.
    QStringList added() const
    {
        QStringList screens;
        for (const QString &text : adds->texts()) {
            const QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
            const QString device = entry.keys().value(0);
            const QJsonObject body = entry.value(device).toObject();
            EXPECT_EQ(body.value("device").toString(), device);
            screens << device + '#' + body.value("tag").toString() + ' ' +
                           body.value("file").toString();
        }
        return screens;
    }
    QStringList removed() const { return removes->texts(); }
    QJsonObject addedEntry(const int index) const
    {
        return QJsonDocument::fromJson(adds->texts().value(index).toUtf8()).object();
    }
    ::testing::AssertionResult waitForCounts(const int addCount, const int removeCount) const
    {
        Testing::WaitUntil(
            [&] { return added().size() >= addCount && removed().size() >= removeCount; },
            cWaitMilliseconds);
        QCoreApplication::processEvents();
        if (added().size() == addCount && removed().size() == removeCount)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "added: " << added().join(" | ").toStdString()
               << "; removed: " << removed().join(" | ").toStdString();
    }
    // A test set "D1" whose hardware offers the modes of a DAC device.
    void offerDacModes(const QString &serial)
    {
        const QString connection = modulesPath({"drelm", "connections", "c-" + serial});
        ASSERT_TRUE(Write(modulesPath({"dac", "devices", serial, "connection"}), connection));
        ASSERT_TRUE(Write(AppConfig()->getPathFromPathElements(
                              {connection, "protocol", "available_measure_modes"}),
                          R"({"available_modes": "dac_mode"})"));
        hardware = std::make_shared<Devices::utils::DeviceHardwareParameter>(context, serial);
        const QString device = modulesPath({"dac", "devices", serial});
        Devices::utils::SetHardwareParameterLookup([this, device](const QString &path) {
            return path == device ? hardware
                                  : std::shared_ptr<Devices::utils::DeviceHardwareParameter>();
        });
    }

    std::unique_ptr<AttributeRecorder> adds;
    std::unique_ptr<AttributeRecorder> removes;
    std::unique_ptr<Tasks::DacLogicDeviceModeMonitorTask> monitor;
    std::shared_ptr<Devices::utils::DeviceHardwareParameter> hardware;
};

TEST_F(DeviceModeMonitorTest, DevicesThatComeAndGoGetAndLoseTheirScreens)
{
    writeTemplate("First.layout.template");
    writeTemplate("Second.layout.template");
    ASSERT_TRUE(Write(availablePath(), "A;B"));
    startMonitor("idle_mode", {{templatePath("First.layout.template"), true},
                               {templatePath("Missing.layout.template"), true},
                               {templatePath("Second.layout.template"), true}});
    ASSERT_TRUE(waitForCounts(4, 0));
    EXPECT_EQ(PellwickTests::Sorted(added()),
              PellwickTests::Sorted({"A#IDLE_MODE First.layout.template",
                                     "B#IDLE_MODE First.layout.template",
                                     "A#IDLE_MODE_1 Second.layout.template",
                                     "B#IDLE_MODE_1 Second.layout.template"}));

    // Empty elements are no devices.
    adds->clear();
    removes->clear();
    ASSERT_TRUE(Write(availablePath(), ";B;;C;"));
    ASSERT_TRUE(waitForCounts(2, 2));
    EXPECT_EQ(PellwickTests::Sorted(added()),
              PellwickTests::Sorted(
                  {"C#IDLE_MODE First.layout.template", "C#IDLE_MODE_1 Second.layout.template"}));
    // Writes at any update point can be stored in either order.
    EXPECT_EQ(PellwickTests::Sorted(removed()),
              PellwickTests::Sorted({"A#IDLE_MODE", "A#IDLE_MODE_1"}));

    // A template that has gone is reported at the next change, and the others still work.
    ASSERT_TRUE(QFile::remove(templatePath("Second.layout.template")));
    adds->clear();
    removes->clear();
    Testing::LogCapture log;
    ASSERT_TRUE(Write(availablePath(), "B;C;D"));
    ASSERT_TRUE(waitForCounts(1, 0));
    EXPECT_EQ(added(), QStringList{"D#IDLE_MODE First.layout.template"});
    EXPECT_TRUE(log.contains("DacLogicDeviceModeMonitor::onDevicesChanged() failed to create "
                             "template container, file=" +
                             templatePath("Second.layout.template") + " not found"));
}

TEST_F(DeviceModeMonitorTest, HiddenScreenIsShownOnlyWhileItsFlagIsSet)
{
    writeTemplate("Debug.layout.template");
    const QJsonObject templates{{templatePath("Debug.layout.template"), false}};
    ASSERT_TRUE(Write(availablePath(), "A"));
    startMonitor("idle_mode", templates);
    const QString flag = flagPath("idle_mode", "A", "Debug.layout.template");
    ASSERT_TRUE(Testing::WaitUntil([&] { return PellwickTests::Exists(flag); }, cWaitMilliseconds));
    EXPECT_EQ(PellwickTests::Read(flag), QVariant(false));
    ASSERT_TRUE(waitForCounts(0, 0));

    ASSERT_TRUE(Write(flag, true));
    ASSERT_TRUE(waitForCounts(1, 0));
    EXPECT_EQ(added(), QStringList{"A#IDLE_MODE Debug.layout.template"});
    ASSERT_TRUE(Write(flag, false));
    ASSERT_TRUE(waitForCounts(1, 1));
    EXPECT_EQ(removed(), QStringList{"A#IDLE_MODE"});

    // The flag survives the device going away; the command line only sets a new flag.
    ASSERT_TRUE(Write(availablePath(), ""));
    ASSERT_TRUE(Write(flag, true));
    ASSERT_TRUE(Write(availablePath(), "A;B"));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return PellwickTests::Exists(flagPath("idle_mode", "B", "Debug.layout.template")); },
        cWaitMilliseconds));
    ASSERT_TRUE(
        Write(path(Shared::GuiContexts::Type(0), {"command_line", "u", "dac-enabled-modes"}),
              "manual_mode,idle_mode"));
    ASSERT_TRUE(Write(availablePath(), "A;B;C"));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return added().contains("C#IDLE_MODE Debug.layout.template") &&
                   added().contains("A#IDLE_MODE Debug.layout.template");
        },
        cWaitMilliseconds));
    EXPECT_EQ(PellwickTests::Read(flagPath("idle_mode", "B", "Debug.layout.template")),
              QVariant(false))
        << "B was first seen without the option";
    EXPECT_EQ(PellwickTests::Read(flagPath("idle_mode", "C", "Debug.layout.template")),
              QVariant(true));
    EXPECT_FALSE(added().contains("B#IDLE_MODE Debug.layout.template"));
}

TEST_F(DeviceModeMonitorTest, MeasurementScreenFollowsTheCurrentMeasurementFile)
{
    writeTemplate("Single.layout.template");
    offerDacModes("D1");
    ASSERT_TRUE(Write(storagePath("D1"), "not-a-listed-storage"));
    ASSERT_TRUE(Write(availablePath(), "D1"));
    startMonitor("single_side_dac_mode", {{templatePath("Single.layout.template"), true}});
    ASSERT_TRUE(waitForCounts(0, 0)) << "a storage the repository does not list shows nothing";

    const QString storageName = openStorage("measurement.cdac");
    ASSERT_TRUE(Write(storagePath("D1"), storageName));
    ASSERT_TRUE(waitForCounts(1, 0));
    EXPECT_EQ(added(), QStringList{"D1#SINGLE_SIDE_DAC_MODE Single.layout.template"});
    ASSERT_TRUE(Write(storagePath("D1"), ""));
    ASSERT_TRUE(waitForCounts(1, 1));
    EXPECT_EQ(removed(), QStringList{"D1#SINGLE_SIDE_DAC_MODE"});
    ASSERT_TRUE(Write(storagePath("D1"), storageName));
    ASSERT_TRUE(waitForCounts(2, 1));
}

TEST_F(DeviceModeMonitorTest, DeviceWithoutTheModeGetsAWarningAndNoScreen)
{
    writeTemplate("Vlf.layout.template");
    Testing::LogCapture log;
    ASSERT_TRUE(Write(availablePath(), "X9"));
    startMonitor("vlf_mode", {{templatePath("Vlf.layout.template"), true}});
    ASSERT_TRUE(waitForCounts(0, 0));
    EXPECT_TRUE(log.contains("DacLogicDeviceModeMonitor::onDevicesChanged() failed to create "
                             "template container, file=" +
                             templatePath("Vlf.layout.template") + ", serial=X9, supported=0"));
}

TEST_F(DeviceModeMonitorTest, SerialIsPastedAsJsonStringContent)
{
    writeTemplate("Overview.layout.template");
    const QString serial = QStringLiteral(R"(S"1\", "x": "y)");
    ASSERT_TRUE(Write(availablePath(), serial));
    startMonitor("idle_mode", {{templatePath("Overview.layout.template"), true}});
    ASSERT_TRUE(waitForCounts(1, 0));
    const QJsonObject entry = addedEntry(0);
    EXPECT_EQ(entry.keys(), QStringList{serial});
    EXPECT_EQ(entry.value(serial).toObject().value("device").toString(), serial);
}

} // namespace
} // namespace TaskTests
