// Device context visitors, their helpers and the device connection monitor.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Devices/DeviceConnectionMonitor.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>

#include <Shared/Layout/Orientation.h>

#include <QJsonObject>
#include <QSignalSpy>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::DacDeviceContextVisitor;
using CommonDRELM::Devices::DeviceConnectionMonitor;
using CommonDRELM::Devices::PdDeviceContextVisitor;
namespace DeviceUtils = CommonDRELM::Devices::utils;
using Shared::GuiContexts::Type;

// Gives each test a fresh context with a modules path and a settings path. The tests need both,
// because the visitors extend the first and have to leave the second unchanged.
class DeviceContextTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without a loaded
    // repository.
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("devices"));
        context->setGuiContextByType(Shared::GuiContexts::Settings,
                                     {QStringLiteral("settings_root")});
    }

    QString modules(const QStringList &elements) const { return ModulesPath(context, elements); }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
};

TEST_F(DeviceContextTest, ContextsAddClassDevicesAndIdentificationToModulesOnly)
{
    const PdDeviceContextVisitor pd(context, QStringLiteral("P7"));
    // The visitor appends its class, "devices" and the identification to the modules path, here
    // pd, devices, P7. The settings path comes back exactly as SetUp stored it.
    EXPECT_EQ(pd.getDeviceContext(Shared::GuiContexts::Modules), modules({"pd", "devices", "P7"}));
    EXPECT_EQ(pd.getDeviceContext(Shared::GuiContexts::Settings), QStringLiteral("settings_root"));
    EXPECT_EQ(pd.getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("hardware"),
                                      QStringLiteral("ProductName")),
              modules({"pd", "devices", "P7", "hardware", "ProductName"}));

    const DacDeviceContextVisitor dac(context, QStringLiteral("0123"));
    EXPECT_EQ(dac.getDeviceContext(Shared::GuiContexts::Modules),
              modules({"dac", "devices", "0123"}));
    // Request and response are one level below the device and, like the device path, exist for the
    // modules type only. For settings the plain path is returned.
    EXPECT_EQ(dac.getRequestContext(Shared::GuiContexts::Modules),
              modules({"dac", "devices", "0123", "request"}));
    EXPECT_EQ(dac.getResponseContext(Shared::GuiContexts::Modules),
              modules({"dac", "devices", "0123", "response"}));
    EXPECT_EQ(dac.getResponseContext(Shared::GuiContexts::Settings),
              QStringLiteral("settings_root"));

    DacDeviceContextVisitor copied(dac);
    EXPECT_EQ(copied.getRequestContext(), dac.getRequestContext());
    // The moved-from visitor is read on purpose below. Its request context is null, and asking it
    // for a path has to give an empty joined path instead of dereferencing that null.
    const DacDeviceContextVisitor moved(std::move(copied));
    EXPECT_EQ(moved.getRequestContext(Shared::GuiContexts::Modules),
              dac.getRequestContext(Shared::GuiContexts::Modules));
    // A moved-from visitor has no contexts left.
    EXPECT_FALSE(copied.getRequestContext());
    EXPECT_EQ(copied.getRequestContext(Shared::GuiContexts::Modules), JoinPath({}));

    // The class may be a list of elements instead of a single name. The list is placed before
    // "devices" in its own order, giving pd, evaluation, devices, P7.
    const CommonDRELM::Devices::CommonDrelmDeviceContextVisitor evaluation(
        context, QStringList{QStringLiteral("pd"), QStringLiteral("evaluation")},
        QStringLiteral("P7"));
    EXPECT_EQ(evaluation.getDeviceContext(Shared::GuiContexts::Modules),
              modules({"pd", "evaluation", "devices", "P7"}));
}

TEST_F(DeviceContextTest, GettersReadTheDeviceAttributes)
{
    const PdDeviceContextVisitor pd(context, QStringLiteral("P7"));
    const DacDeviceContextVisitor dac(context, QStringLiteral("D1"));
    // No attributes exist yet, so the PD getters answer with empty texts and false. The DAC
    // visitor needs no attribute for its serial number and returns its identification.
    EXPECT_TRUE(pd.getConnectionIdentification().isEmpty());
    EXPECT_TRUE(pd.getSerialNumber().isEmpty());
    EXPECT_FALSE(pd.isReplayDevice());
    EXPECT_EQ(dac.getSerialNumber(), QStringLiteral("D1"));

    // The device's connection attribute holds the full path of a connection. The connection
    // identification is the last element of that path, {c42}, and the series is read from the
    // attribute below it, so both depend on this one link.
    const QString connection = modules({"drelm", "connections", "{c42}"});
    ASSERT_TRUE(CreateAttribute(JoinPath({connection, "series"}), QStringLiteral("pd_replay")));
    ASSERT_TRUE(CreateAttribute(modules({"pd", "devices", "P7", "connection"}), connection));
    ASSERT_TRUE(
        CreateAttribute(modules({"pd", "devices", "P7", "serial_number"}), QStringLiteral("SN-9")));
    ASSERT_TRUE(CreateAttribute(modules({"pd", "devices", "P7", "hardware", "ProductClass"}),
                                QStringLiteral("class-x")));
    ASSERT_TRUE(CreateAttribute(modules({"pd", "devices", "P7", "hardware", "ProductName"}),
                                QStringLiteral("name-y")));
    // The flag is stored as the text "true" and still has to be read as a boolean.
    ASSERT_TRUE(CreateAttribute(modules({"pd", "devices", "P7", "is_replay_device"}),
                                QStringLiteral("true")));

    EXPECT_EQ(pd.getConnectionIdentification(), QStringLiteral("{c42}"));
    EXPECT_EQ(pd.getSeriesIdentification(), QStringLiteral("pd_replay"));
    EXPECT_EQ(pd.getSerialNumber(), QStringLiteral("SN-9"));
    EXPECT_EQ(pd.getProductClass(), QStringLiteral("class-x"));
    EXPECT_EQ(pd.getProductName(), QStringLiteral("name-y"));
    EXPECT_TRUE(pd.isReplayDevice());

    // The attribute remains but holds an empty path, which must give an empty identification and
    // not the former one.
    ASSERT_TRUE(WriteAttribute(modules({"pd", "devices", "P7", "connection"}), QString()));
    EXPECT_TRUE(pd.getConnectionIdentification().isEmpty());
}

TEST_F(DeviceContextTest, LayoutOptionsGiveDeviceAndChannel)
{
    // Options count only as text. The JSON numbers 12 and 3 give no device and channel 0, while
    // the text "3" gives channel 3. Since missing and unreadable channels also become 0, a caller
    // can't tell them from a real channel 0.
    const struct
    {
        const char *name;
        QJsonObject options;
        QString identification;
        unsigned int channel;
    } rows[] = {
        {"missing options", {}, QString(), 0},
        {"decimal text", {{"device", "A1"}, {"channel", "3"}}, QStringLiteral("A1"), 3},
        {"not a number", {{"device", "A1"}, {"channel", "x3"}}, QStringLiteral("A1"), 0},
        {"JSON number", {{"device", 12}, {"channel", 3}}, QString(), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto orientation = OrientationWithOptions(row.options);
        EXPECT_EQ(DeviceUtils::GetDeviceIdentificationFromOrientation(orientation, "device"),
                  row.identification);
        EXPECT_EQ(DeviceUtils::GetChannelIndexFromOrientation(orientation, "channel"), row.channel);
        // A visitor built from an orientation must resolve the device in the same way as the free
        // function, including the empty result.
        EXPECT_EQ(DacDeviceContextVisitor(context, orientation, "device").getDeviceIdentification(),
                  row.identification);
    }
}

TEST_F(DeviceContextTest, ChannelEnablePathNeedsReaderDeviceAndFunction)
{
    using CommonDRELM::Hardware::Function;
    // The first two rows show that the function selects the attribute name. Each of the other
    // three takes away one of the conditions, so each is shown to be enough on its own for an
    // empty path.
    const struct
    {
        const char *name;
        bool withReader;
        QString device;
        Function function;
        QString path;
    } rows[] = {
        {"pd", true, "P7", CommonDRELM::Hardware::PdFunction,
         modules({"pd", "devices", "P7", "enabled_pd_channels"})},
        {"voltage", true, "P7", CommonDRELM::Hardware::VoltageFunction,
         modules({"pd", "devices", "P7", "enabled_voltage_channels"})},
        {"no function", true, "P7", CommonDRELM::Hardware::NoFunction, QString()},
        {"no device", true, QString(), CommonDRELM::Hardware::PdFunction, QString()},
        {"no reader", false, "P7", CommonDRELM::Hardware::PdFunction, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeviceUtils::GetChannelEnablePathForFunctionType(
                      row.withReader ? context : nullptr, row.device, row.function),
                  row.path);
    }
}

TEST_F(DeviceContextTest, ProviderIsFoundOnlyWhereOneIsStored)
{
    // The attribute exists but holds a text, so finding it is not enough: its value has to be a
    // provider as well. The lookups by context, by path and by orientation all have to give null
    // here.
    ASSERT_TRUE(CreateAttribute(modules({"pd", "devices", "D1", "request_response_provider"}),
                                QStringLiteral("not a provider")));
    EXPECT_FALSE(DeviceUtils::GetDeviceRequestResponseProvider(context, QStringLiteral("D1")));
    EXPECT_FALSE(DeviceUtils::GetDeviceRequestResponseProvider(modules({"pd", "devices", "D1"})));
    EXPECT_FALSE(DeviceUtils::GetDeviceRequestResponseProvider(
        context, OrientationWithOptions({{"device", "D1"}}), QStringLiteral("device")));
}

// The monitor gets no context and the slot is called directly, so this covers the parsing of
// status texts without a repository or an event loop.
TEST(DeviceConnectionMonitor, StatusTextsSetTheConnectedFlag)
{
    DeviceConnectionMonitor monitor(nullptr, nullptr, nullptr);
    QSignalSpy established(&monitor, &DeviceConnectionMonitor::connectionEstablished);
    QSignalSpy closed(&monitor, &DeviceConnectionMonitor::connectionClosed);

    // The rows build on one another: established and closed are running totals, and the flag
    // carries over from the row before. A text without exactly one colon, such as "1:2:3" or
    // "established", changes nothing. An unreadable time counts as 0, but "x:established" still
    // connects.
    const struct
    {
        const char *status;
        bool connected;
        int established;
        int closed;
        unsigned long long time;
    } steps[] = {
        {"42:established", true, 1, 0, 42},   {"1:2:3", true, 1, 0, 0},
        {"established", true, 1, 0, 0},       {"7:disconnected", false, 1, 1, 7},
        {"x:established", true, 2, 1, 0},     {"8:connecting", false, 2, 1, 0},
        {"9:established", true, 3, 1, 9},     {"10:failed", false, 3, 1, 0},
        {"11:disconnecting", false, 3, 1, 0},
    };
    // Not every loss of the flag is signalled. "8:connecting" and "10:failed" both arrive while
    // connected and clear the flag without connectionClosed; "7:disconnected" does emit it.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.status);
        const int before = established.count() + closed.count();
        monitor.onInternalConnectionStatusChanged(QString::fromUtf8(step.status));
        EXPECT_EQ(monitor.isConnected(), step.connected);
        ASSERT_EQ(established.count(), step.established);
        ASSERT_EQ(closed.count(), step.closed);
        // The time is compared only if this step emitted a signal. Otherwise last() would return
        // the signal of an earlier step, with that step's time.
        if (established.count() + closed.count() > before) {
            const QSignalSpy &last = step.connected ? established : closed;
            EXPECT_EQ(last.last().at(0).toULongLong(), step.time);
        }
    }
}

TEST_F(DeviceContextTest, MonitorFollowsTheStatusOfTheDeviceConnection)
{
    const QString connection = modules({"drelm", "connections", "{c7}"});
    const QString status = JoinPath({connection, "status"});
    // The monitor is told a serial number and no connection path, so the device's connection
    // attribute is what leads it to the status. Both attributes are in place before the serial
    // number is set.
    ASSERT_TRUE(CreateAttribute(modules({"pd", "devices", "S1", "connection"}), connection));
    ASSERT_TRUE(CreateAttribute(status, QStringLiteral("100:established")));
    DeviceConnectionMonitor monitor(nullptr, context,
                                    std::make_shared<CommonDRELM::ClassSeriesInstance>(
                                        QStringLiteral("pd"), QStringLiteral("pd_series")));
    // The spies have to exist before setSerialNumber, because the first signal is emitted during
    // that call.
    QSignalSpy established(&monitor, &DeviceConnectionMonitor::connectionEstablished);
    QSignalSpy closed(&monitor, &DeviceConnectionMonitor::connectionClosed);

    // An empty serial number is refused, and the established status in the repository must not be
    // reported for it.
    EXPECT_FALSE(monitor.setSerialNumber(QString()));
    EXPECT_TRUE(established.isEmpty());
    EXPECT_FALSE(monitor.isConnected());

    ASSERT_TRUE(monitor.setSerialNumber(QStringLiteral("S1")));
    // The present status is evaluated within the call.
    ASSERT_EQ(established.count(), 1);
    EXPECT_EQ(established.at(0).at(0).toULongLong(), 100ULL);
    EXPECT_TRUE(monitor.isConnected());

    ASSERT_TRUE(WriteAttribute(status, QStringLiteral("200:disconnected")));
    // The later change arrives through the event loop, which wait runs for up to five seconds. It
    // counts only a signal emitted while it waits, not one that came before.
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_EQ(closed.at(0).at(0).toULongLong(), 200ULL);
    EXPECT_FALSE(monitor.isConnected());
}

} // namespace
} // namespace TrastorTests
