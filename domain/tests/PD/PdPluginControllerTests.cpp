// The identifiers of per-device layout entries and the PD plug-in controllers that complete and
// synchronise the selections of those entries.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/PD/PdApplicationPluginController.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

namespace TrastorTests {
namespace {

using Utilities::ApplicationPlugins::ApplicationPluginController;
using Utilities::ApplicationPlugins::ApplicationPluginControllerPtr;

TEST(DeviceLayoutEntryIdentifier, ParsesPrefixDeviceAndChannel)
{
    const struct
    {
        const char *identifier, *prefix, *device, *channel;
    } rows[] = {
        {"overview_A#3", "overview", "A", "3"},
        {"overview_A", "overview", "A", ""},
        {"p_d_e#4#5", "p", "d", "4"},
        {"overview__A##2", "overview", "A", "2"},
        {"", "", "", ""},
        {"#", "", "", ""},
        {"#3", "", "", ""},
        {"overview", "", "", ""},
        {"overview#3", "", "", "3"},
        {"_A#1", "", "", "1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const auto parts = CommonDRELM::ParseDeviceLayoutEntryIdentifier(row.identifier);
        EXPECT_EQ(parts.prefix, row.prefix);
        EXPECT_EQ(parts.deviceIdentification, row.device);
        EXPECT_EQ(parts.channel, row.channel);
    }
}

TEST(DeviceLayoutEntryIdentifier, CreatedIdentifiersParseBack)
{
    const struct
    {
        const char *prefix, *device, *channel, *identifier;
    } rows[] = {
        {"overview", "A", "3", "overview_A#3"},
        {"overview", "A", "", "overview_A"},
        // The parts are substituted at once, so a part that looks like a marker stays as it is.
        {"p%2", "d%1", "%3", "p%2_d%1#%3"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const QString identifier =
            CommonDRELM::CreateDeviceLayoutEntryIdentifier(row.prefix, row.device, row.channel);
        EXPECT_EQ(identifier, row.identifier);
        const auto parts = CommonDRELM::ParseDeviceLayoutEntryIdentifier(identifier);
        EXPECT_EQ(parts.prefix, row.prefix);
        EXPECT_EQ(parts.deviceIdentification, row.device);
        EXPECT_EQ(parts.channel, row.channel);
    }
}

// One application controller below a modules context of its own; every event it lets pass is
// recorded by the text of its value.
class PdPluginControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("pd_controllers"));
    }
    void TearDown() override
    {
        controller = ApplicationPluginControllerPtr();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void makeController()
    {
        controller = ApplicationPluginControllerPtr(
            new CommonDRELM::PD::PdApplicationPluginController(context));
        QObject::connect(controller.get(), &ApplicationPluginController::applicationEvent,
                         &receiver,
                         [this](const ApplicationPluginController::ApplicationEvent &event) {
                             passed << event.data.toString();
                         });
    }

    QString path(const QStringList &elements) const
    {
        return ModulesPath(context, QStringList{"pd"} + elements);
    }
    QString enabledPath(const QString &device, int channel) const
    {
        return path({"devices", device, "channels", QString::number(channel), "enabled"});
    }

    static bool Set(const QString &attributePath, const QVariant &value)
    {
        return AttributeExists(attributePath) ? WriteAttribute(attributePath, value)
                                              : CreateAttribute(attributePath, value);
    }

    // The channel descriptions and enabled flags (off) of the channels.
    void publishChannels(const QString &device, const QList<int> &channels)
    {
        namespace Hardware = CommonDRELM::Hardware;
        for (const int channel : channels) {
            const CommonDRELM::Devices::Channels::ChannelInformation information(
                channel, Hardware::DefaultCoupling, Hardware::PdFunction,
                Hardware::ExternSynchronisation,
                Hardware::HardwareDestination(Hardware::HadcSource, channel));
            ASSERT_TRUE(Set(enabledPath(device, channel), false));
            ASSERT_TRUE(Set(path({"devices", device, "channels", QString::number(channel),
                                  "channel_information"}),
                            information.getChannelInformationString()));
        }
    }

    bool setAvailable(const QString &devices)
    {
        return Set(path({"devices", "available"}), devices);
    }

    // The value with which the controller lets the event pass, or "refused".
    QString post(const QString &value, int type = ApplicationPluginController::EntrySelected)
    {
        const int before = passed.size();
        controller->postApplicationEvent({type, value});
        return passed.size() > before ? passed.last() : QStringLiteral("refused");
    }

    // True once the device's controller completes a selection without channel.
    bool waitForDeviceController(const QString &prefix, const QString &device)
    {
        const QString entry = CommonDRELM::CreateDeviceLayoutEntryIdentifier(prefix, device);
        return Testing::WaitUntil([&] { return post(entry) != entry; });
    }

    // Every update of an enabled flag selects, and a flag made just before the controller
    // watched it may still report its creation: the same selection may pass more than once.
    ::testing::AssertionResult onlyPassed(const QString &value) const
    {
        if (!passed.isEmpty() && passed.count(value) == passed.size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "passed: " << passed.join(' ').toStdString();
    }

    // Lets the notifications of a write reach the controller, then a little more time pass,
    // for cases that expect nothing to happen.
    void settleAfterWrite(const QString &attributePath, const QVariant &value)
    {
        QVariant seen;
        Utilities::NotificationWrapper watcher(attributePath, true, true);
        watcher.connectUpdateHandler<QVariant>([&seen](const QVariant &update) { seen = update; });
        ASSERT_TRUE(WriteAttribute(attributePath, value));
        ASSERT_TRUE(Testing::WaitUntil([&] { return seen == value; }));
        Testing::WaitUntil([] { return false; }, 150);
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QObject receiver;
    ApplicationPluginControllerPtr controller;
    QStringList passed;
};

TEST_F(PdPluginControllerTest, SelectionsOfADeviceEntryGetTheChannelShownLast)
{
    Testing::LogCapture capture;
    makeController();
    ASSERT_TRUE(setAvailable("A"));
    ASSERT_TRUE(waitForDeviceController("overview", "A"));

    const struct
    {
        const char *posted, *passed;
    } rows[] = {
        {"overview_A", "overview_A#0"}, {"overview_A#3", "overview_A#3"},
        {"overview_A", "overview_A#3"}, {"details_A", "details_A#0"},
        {"overview_A", "overview_A#3"}, {"overview_B", "overview_B"},
        {"overview", "overview"},       {"#3", "#3"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.posted);
        EXPECT_EQ(post(row.posted), row.passed);
    }
    EXPECT_FALSE(capture.contains("PdDevicePluginController::processApplicationEvent()"));

    EXPECT_EQ(post("overview_A", ApplicationPluginController::EntryDisabled), "overview_A");
    EXPECT_EQ(post("overview_A", ApplicationPluginController::EntryHidden), "overview_A");
    QList<Testing::LogCapture::Message> warnings;
    for (const auto &message : capture.messages())
        if (message.text.startsWith("PdDevicePluginController::"))
            warnings << message;
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.first().level, Shared::Logging::WARNING);
    EXPECT_EQ(warnings.first().text,
              "PdDevicePluginController::processApplicationEvent() provided event does not "
              "support the provided type=4");
}

TEST_F(PdPluginControllerTest, DeviceControllersFollowTheAvailableDevices)
{
    makeController();
    ASSERT_TRUE(setAvailable("A;;A;B"));
    ASSERT_TRUE(waitForDeviceController("overview", "A"));
    ASSERT_TRUE(waitForDeviceController("overview", "B"));
    EXPECT_EQ(post("overview_A#2"), "overview_A#2");
    EXPECT_EQ(post("overview_B#3"), "overview_B#3");

    ASSERT_TRUE(setAvailable("B;C"));
    ASSERT_TRUE(waitForDeviceController("overview", "C"));
    EXPECT_EQ(post("overview_A"), "overview_A");
    EXPECT_EQ(post("overview_B"), "overview_B#3");
    EXPECT_EQ(post("overview_C"), "overview_C#0");
}

TEST_F(PdPluginControllerTest, EnabledChannelIsSelectedWhileSynchronizeIsOn)
{
    ASSERT_TRUE(Set(path({"settings", "synchronize_channel_layout"}), true));
    publishChannels("A", {0, 1, 2});
    makeController();
    ASSERT_TRUE(setAvailable("A"));
    ASSERT_TRUE(waitForDeviceController("details", "A"));
    EXPECT_EQ(post("details_A#0"), "details_A#0");
    EXPECT_EQ(post("overview_A#1"), "overview_A#1");
    passed.clear();

    ASSERT_TRUE(WriteAttribute(enabledPath("A", 2), true));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !passed.isEmpty(); }));
    EXPECT_TRUE(onlyPassed("overview_A#2"));
    EXPECT_EQ(post("details_A"), "details_A#2");
    EXPECT_EQ(post("overview_A"), "overview_A#2");

    // Disabling selects nothing; the next enabled channel is selected for the prefix selected
    // last.
    passed.clear();
    ASSERT_TRUE(WriteAttribute(enabledPath("A", 2), false));
    ASSERT_TRUE(WriteAttribute(enabledPath("A", 0), true));
    ASSERT_TRUE(Testing::WaitUntil([&] { return passed.contains("overview_A#0"); }));
    settleAfterWrite(enabledPath("A", 1), false);
    EXPECT_TRUE(onlyPassed("overview_A#0"));

    // A channel described after the device joined is followed too; its description reaches
    // the controller after a while, so the channel is enabled again until it does.
    publishChannels("A", {3});
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return WriteAttribute(enabledPath("A", 3), false) &&
               WriteAttribute(enabledPath("A", 3), true) &&
               Testing::WaitUntil([&] { return passed.contains("overview_A#3"); }, 200);
    }));
}

TEST_F(PdPluginControllerTest, EnablingSelectsNothingWhileSynchronizeIsOff)
{
    publishChannels("A", {0, 1});
    makeController();
    ASSERT_TRUE(setAvailable("A"));
    ASSERT_TRUE(waitForDeviceController("overview", "A"));
    EXPECT_EQ(post("overview_A#0"), "overview_A#0");
    passed.clear();

    settleAfterWrite(enabledPath("A", 1), true);
    EXPECT_TRUE(passed.isEmpty());
    EXPECT_EQ(post("overview_A"), "overview_A#0");

    // Switched on, the next enabling selects.
    passed.clear();
    ASSERT_TRUE(Set(path({"settings", "synchronize_channel_layout"}), true));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return WriteAttribute(enabledPath("A", 1), false) &&
               WriteAttribute(enabledPath("A", 1), true) &&
               Testing::WaitUntil([&] { return passed.contains("overview_A#1"); }, 200);
    }));
}

} // namespace
} // namespace TrastorTests
