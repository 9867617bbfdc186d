// Execution-mode switching of a device: the switching state machine on the device's request and
// response attributes, and the device's GUI controller that turns navigation into switch
// requests, against the framework core's real configuration repository.
#include "DeviceTestSupport.h"

#include <DacUtils/DacControllerData.h>
#include <Devices/utils/DeviceExecutionController.h>
#include <Devices/utils/DeviceHardwareParameter.h>
#include <Devices/utils/PellwickDevicePluginController.h>

#include <Testing/LogCapture.h>

#include <QJsonDocument>
#include <QSignalSpy>

namespace PellwickDeviceTests {
namespace {

using DacUtils::DacRequestControllerData;
using DacUtils::DacResponseControllerData;
using Devices::utils::DeviceExecutionController;
using Devices::utils::PellwickDevicePluginController;
using PluginController = Utilities::ApplicationPlugins::ApplicationPluginController;

DacRequestControllerData ControllerRequest(const QString &type, const QString &step,
                                           const QString &mode = QString(),
                                           const QString &displayedMode = QString())
{
    DacRequestControllerData request;
    request.type = type;
    request.step = step;
    request.requested.executionMode = mode;
    if (!mode.isEmpty())
        request.requested.requestedEntryId = QStringLiteral("D1#") + mode.toUpper();
    request.gui.displayedMode = displayedMode;
    return request;
}

class ExecutionControlTest : public ModulesFixture
{
protected:
    void TearDown() override { RestoreDeviceHardwareParameterLookup(); }

    QString requestPath() const { return devicePath("D1", {"measurement_logic", "request"}); }
    QString responsePath() const { return devicePath("D1", {"measurement_logic", "response"}); }
    DacResponseControllerData response() const
    {
        return read(responsePath()).value<DacResponseControllerData>();
    }
    bool waitForResponse(const std::function<bool(const DacResponseControllerData &)> &condition)
    {
        return Testing::WaitUntil([&] { return condition(response()); });
    }
    // A hardware description that offers the modes of a DAC device, found at D1's device path.
    void offerDacModes()
    {
        const QString connection = modulesPath({"drelm", "connections", "c1"});
        ASSERT_TRUE(write(devicePath("D1", {"connection"}), connection));
        ASSERT_TRUE(write(AppConfig()->getPathFromPathElements(
                              {connection, "protocol", "available_measure_modes"}),
                          R"({"available_modes": "dac_mode"})"));
        hardware = std::make_shared<Devices::utils::DeviceHardwareParameter>(context, "D1");
        Devices::utils::SetHardwareParameterLookup([this](const QString &path) {
            return path == devicePath("D1")
                       ? hardware
                       : std::shared_ptr<Devices::utils::DeviceHardwareParameter>();
        });
    }

    std::shared_ptr<Devices::utils::DeviceHardwareParameter> hardware;
};

TEST_F(ExecutionControlTest, SwitchStateMachine)
{
    const DacRequestControllerData toVlf =
        ControllerRequest("switch_request", "request_execution_mode", "vlf_mode");
    const struct
    {
        const char *name;
        bool pending;
        DacRequestControllerData request;
        // Empty: no response is written for the request.
        const char *response;
    } rows[] = {
        {"idle, progress report", false, ControllerRequest("switch_progress", "enter_new_sequence"),
         ""},
        {"idle, switch request", false, toVlf,
         R"({"details":{"requested":{"execution_mode":"vlf_mode","keeps_test":"true",)"
         R"("requested_entry_id":"D1#VLF_MODE"}},"status":"pending",)"
         R"("step":"request_execution_mode"})"},
        {"idle, other type", false, ControllerRequest("", "device_stopped"),
         R"({"details":{},"status":"idle","step":"device_stopped"})"},
        {"pending, switch request is held back", true,
         ControllerRequest("switch_request", "request_execution_mode", "manual_mode"), ""},
        {"pending, progress keeps the requested part", true,
         ControllerRequest("switch_progress", "enter_new_sequence", QString(), "idle_mode"),
         R"({"details":{"gui":{"displayed_mode":"idle_mode"},"requested":{"execution_mode":)"
         R"("vlf_mode","keeps_test":"true","requested_entry_id":"D1#VLF_MODE"}},)"
         R"("status":"pending",)"
         R"("step":"enter_new_sequence"})"},
        {"pending, ready", true, ControllerRequest("switch_progress", "ready"),
         R"({"details":{"requested":{"execution_mode":"vlf_mode","keeps_test":"true",)"
         R"("requested_entry_id":"D1#VLF_MODE"}},"status":"idle","step":"ready"})"},
        {"pending, failed", true, ControllerRequest("switch_progress", "failed"),
         R"({"details":{"requested":{"execution_mode":"vlf_mode","keeps_test":"true",)"
         R"("requested_entry_id":"D1#VLF_MODE"}},"status":"idle","step":"failed"})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        DeviceExecutionController controller(context, "D1");
        if (row.pending)
            controller.onNewRequestReceived(QVariant::fromValue(toVlf));
        const QString before = read(responsePath()).toString();
        Testing::LogCapture log;
        controller.onNewRequestReceived(QVariant::fromValue(row.request));
        const QString after = read(responsePath()).toString();
        if (*row.response)
            EXPECT_EQ(after, QString::fromUtf8(row.response));
        else
            EXPECT_EQ(after, before);
        if (!row.pending && !*row.response) {
            EXPECT_TRUE(log.contains("retrieved invalid value with progress type "));
        }
    }

    Testing::LogCapture log;
    DeviceExecutionController controller(context, "D1");
    controller.onNewRequestReceived(QVariant(QStringLiteral("{\"type\":\"switch_request\"}")));
    EXPECT_TRUE(log.contains("could not convert data into structure DacRequestControllerData. "
                             "The string result was={\"type\":\"switch_request\"}"));
}

// Begin Test just after a switch was asked for begins a test of the new mode: the switch lets it
// go on. A test that ran when the switch was asked for ends with it.
TEST_F(ExecutionControlTest, ASwitchKeepsOnlyATestBegunAfterItWasAskedFor)
{
    const struct
    {
        const char *name;
        bool runningWhenAsked;
        bool keepsTest;
    } rows[] = {
        {"Begin Test after the request", false, true},
        {"test running when asked", true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        ASSERT_TRUE(write(devicePath("D1", {"start_stop_test"}), row.runningWhenAsked));
        DeviceExecutionController controller(context, "D1");
        controller.onNewRequestReceived(QVariant::fromValue(
            ControllerRequest("switch_request", "request_execution_mode", "vlf_mode")));
        ASSERT_TRUE(write(devicePath("D1", {"start_stop_test"}), true));
        EXPECT_EQ(response().status, QStringLiteral("pending"));
        EXPECT_EQ(response().requested.keepsTest,
                  row.keepsTest ? QStringLiteral("true") : QString());
    }
    ASSERT_TRUE(write(devicePath("D1", {"start_stop_test"}), false));
}

TEST_F(ExecutionControlTest, OnlyTheLastRequestHeldBackIsSubmittedAfterTheSwitch)
{
    DeviceExecutionController controller(context, "D1");
    ASSERT_TRUE(write(requestPath(), QVariant::fromValue(ControllerRequest(
                                         "switch_request", "request_execution_mode", "vlf_mode"))));
    ASSERT_TRUE(waitForResponse([](const auto &r) { return r.status == "pending"; }));
    for (const char *mode : {"manual_mode", "tdr_calibration"})
        ASSERT_TRUE(write(requestPath(), QVariant::fromValue(ControllerRequest(
                                             "switch_request", "request_execution_mode", mode))));
    ASSERT_TRUE(
        write(requestPath(), QVariant::fromValue(ControllerRequest("switch_progress", "ready"))));

    // The held-back request comes back through the request attribute and starts a new switch.
    ASSERT_TRUE(waitForResponse([](const auto &r) {
        return r.status == "pending" && r.requested.executionMode == "tdr_calibration";
    }));
    EXPECT_EQ(response().step, QStringLiteral("request_execution_mode"));
}

TEST_F(ExecutionControlTest, NavigationBecomesASwitchAndTheGuiFollowsIt)
{
    offerDacModes();
    DeviceExecutionController execution(context, "D1");
    const QString currentEntry = modulesPath({"layouts", "DAC", "current_entry"});
    ASSERT_TRUE(write(devicePath("D1", {"start_stop_test"}), false));
    PellwickDevicePluginController gui(context, "D1");
    EXPECT_EQ(read(currentEntry), QVariant("D1#IDLE_MODE"))
        << "a first device becomes the shown one";
    QSignalSpy events(&gui, &PellwickDevicePluginController::applicationEvent);
    const auto navigate = [&](const QString &entry) {
        PluginController::ApplicationEvent event{PluginController::EntrySelected, entry};
        EXPECT_TRUE(gui.processApplicationEvent(event));
        return event.data.toString();
    };
    const auto lastNavigation = [&] {
        for (int index = events.size() - 1; index >= 0; --index) {
            const auto event = events.at(index).at(0).value<PluginController::ApplicationEvent>();
            if (event.type == PluginController::EntrySelected)
                return event.data.toString();
        }
        return QString();
    };

    // Without a current entry a bare device or an offered mode's entry lands on idle.
    EXPECT_EQ(navigate("D1"), QStringLiteral("D1#IDLE_MODE"));
    EXPECT_EQ(navigate("D1#VLF_MODE"), QStringLiteral("D1#IDLE_MODE")) << "not offered";
    EXPECT_EQ(navigate("D1#IDLE_MODE"), QStringLiteral("D1#IDLE_MODE")) << "already current";
    EXPECT_FALSE(read(requestPath()).isValid());

    // An offered mode: the request goes out and the screen stays.
    EXPECT_EQ(navigate("D1#manual_mode"), QStringLiteral("D1#IDLE_MODE"));
    ASSERT_TRUE(waitForResponse([](const auto &r) { return r.status == "pending"; }));
    EXPECT_EQ(response().requested.requestedEntryId, QStringLiteral("D1#MANUAL_MODE"));

    // The sequence shows idle; while the switch runs every navigation lands there, and no
    // further request goes out.
    ASSERT_TRUE(write(requestPath(),
                      QVariant::fromValue(ControllerRequest("switch_progress", "enter_new_sequence",
                                                            QString(), "idle_mode"))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastNavigation() == "D1#IDLE_MODE"; }));
    EXPECT_EQ(navigate("D1#TDR_CALIBRATION"), QStringLiteral("D1#IDLE_MODE"));
    EXPECT_EQ(read(requestPath()).value<DacRequestControllerData>().type,
              QStringLiteral("switch_progress"));

    // The end of the switch moves the GUI to the requested entry.
    ASSERT_TRUE(
        write(requestPath(), QVariant::fromValue(ControllerRequest("switch_progress", "ready"))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastNavigation() == "D1#MANUAL_MODE"; }));
    EXPECT_EQ(navigate("D1"), QStringLiteral("D1#MANUAL_MODE")) << "a bare device: the current";

    // A failed switch sends the GUI to idle whatever was requested.
    EXPECT_EQ(navigate("D1#PD_CALIBRATION"), QStringLiteral("D1#MANUAL_MODE"));
    ASSERT_TRUE(waitForResponse([](const auto &r) { return r.status == "pending"; }));
    ASSERT_TRUE(
        write(requestPath(), QVariant::fromValue(ControllerRequest("switch_progress", "failed"))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastNavigation() == "D1#IDLE_MODE"; }));

    // The mode shown asked for again (a reconnect): the screen stays on its entry while the new
    // sequences switch to it, also when the sequence shows idle.
    EXPECT_EQ(navigate("D1#SINGLE_SIDE_DAC_MODE"), QStringLiteral("D1#IDLE_MODE"));
    ASSERT_TRUE(waitForResponse([](const auto &r) { return r.status == "pending"; }));
    ASSERT_TRUE(
        write(requestPath(), QVariant::fromValue(ControllerRequest("switch_progress", "ready"))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastNavigation() == "D1#SINGLE_SIDE_DAC_MODE"; }));
    const int beforeReconnect = events.size();
    execution.requestLastModeAgain();
    ASSERT_TRUE(waitForResponse([](const auto &r) { return r.status == "pending"; }));
    ASSERT_TRUE(write(requestPath(),
                      QVariant::fromValue(ControllerRequest("switch_progress", "enter_new_sequence",
                                                            QString(), "idle_mode"))));
    ASSERT_TRUE(waitForResponse([](const auto &r) { return r.step == "enter_new_sequence"; }));
    ASSERT_TRUE(
        write(requestPath(), QVariant::fromValue(ControllerRequest("switch_progress", "ready"))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return events.size() > beforeReconnect; }));
    ASSERT_TRUE(Testing::WaitUntil([&] { return response().status == "idle"; }));
    for (int index = beforeReconnect; index < events.size(); ++index)
        EXPECT_EQ(
            events.at(index).at(0).value<PluginController::ApplicationEvent>().data.toString(),
            QStringLiteral("D1#SINGLE_SIDE_DAC_MODE"));

    // A running test disables the device's entries, its end enables them.
    const auto lastType = [&] {
        return events.isEmpty()
                   ? 0
                   : events.last().at(0).value<PluginController::ApplicationEvent>().type;
    };
    ASSERT_TRUE(write(devicePath("D1", {"start_stop_test"}), true));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastType() == PluginController::EntryDisabled; }));
    ASSERT_TRUE(write(devicePath("D1", {"start_stop_test"}), false));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastType() == PluginController::EntryEnabled; }));
    const auto scope = events.last()
                           .at(0)
                           .value<PluginController::ApplicationEvent>()
                           .data.value<PluginController::ApplicationEnableDisableEvent>();
    EXPECT_EQ(scope.scope, 2);
    EXPECT_EQ(scope.identification, QStringLiteral("D1"));

    // Another device's controller leaves the shown entry alone; unknown event types pass.
    PellwickDevicePluginController other(context, "D2");
    EXPECT_EQ(read(currentEntry), QVariant("D1#IDLE_MODE"));
    Testing::LogCapture log;
    PluginController::ApplicationEvent hide{PluginController::EntryHidden, QVariant()};
    EXPECT_TRUE(other.processApplicationEvent(hide));
    EXPECT_TRUE(log.contains("support the provided type=4"));
}

} // namespace
} // namespace PellwickDeviceTests
