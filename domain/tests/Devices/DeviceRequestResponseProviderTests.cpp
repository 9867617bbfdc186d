// The request/response provider of a DAC device on the framework core's real configuration
// repository: pending requests written by widgets and taken by steps, connection status
// signals, protocol message paths and builders.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Protocols/Protocol.h>

#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>

#include <functional>
#include <thread>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::DeviceRequestResponseProvider;

// A protocol that can build one request message and registers no response message. This lets a
// test tell the two builders of the provider apart.
class BuilderOnlyProtocol : public CommonDRELM::Protocols::Protocol
{
public:
    BuilderOnlyProtocol()
        : Protocol(Shared::Communication::Protocols::ProtocolVersion("2.0"),
                   {"start_stop_measurement"})
    {
        // The message has one text argument, stored under "type". Built without arguments it still
        // contains that key, with an empty text.
        getProtocolMessageRequestBuilderRef().registerMessage<QString>("start_stop_measurement",
                                                                       {"type"});
    }
    bool requestDeviceIdentification() override { return false; }
};

class RequestResponseProviderTest : public ::testing::Test
{
protected:
    // The device's connection attribute is written before the provider is constructed. It holds
    // the path of the connection; the status and protocol attributes that some tests add lie below
    // that path.
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("provider"));
        connectionPath = ModulesPath(context, {"drelm", "connections", "c7"});
        ASSERT_TRUE(CreateAttribute(devicePath({"connection"}), connectionPath));
        // The map assigns converter ids to parameters. The last test reads this one back and then
        // replaces it.
        provider = std::make_shared<DeviceRequestResponseProvider>(
            context, QStringLiteral("0123"),
            QMap<QString, QString>{{"target_voltage", "DrelmHighVoltageConversion"}});
    }

    QString devicePath(const QStringList &elements) const
    {
        return ModulesPath(context, QStringList{"dac", "devices", "0123"} + elements);
    }

    // Kept out of SetUp so that a test can place attributes or ask for flags before the parameters
    // are initialized. The two defaults differ on purpose: false is a value and becomes a pending
    // request, while the null QVariant leaves nothing pending.
    void initialize()
    {
        provider->initializeDeviceParameter(
            {{"start_acquisition", false}, {"procedure_navigation", QVariant()}}, QString());
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString connectionPath;
    std::shared_ptr<DeviceRequestResponseProvider> provider;
};

TEST_F(RequestResponseProviderTest, WrittenRequestIsPendingUntilTakenOnce)
{
    initialize();
    EXPECT_EQ(provider->getRequestPathForParameter("start_acquisition"),
              devicePath({"request", "start_acquisition"}));
    EXPECT_EQ(provider->getResponseForParameter("start_acquisition"), QVariant(false));
    EXPECT_TRUE(provider->hasRequestPendingForParameter("start_acquisition"))
        << "a non-null default is pending";
    EXPECT_FALSE(provider->hasRequestPendingForParameter("procedure_navigation"));
    // The result is dropped; the call only takes the pending default away, so that the steps below
    // start with nothing pending.
    provider->getRequestForParameter("start_acquisition");

    // A widget writes into the request attribute; the notification makes it pending.
    ASSERT_TRUE(WriteAttribute(devicePath({"request", "procedure_navigation"}), "next"));
    // The write goes to the repository and not to the provider, which learns of it through a
    // notification. Without the wait, the request could be taken before it is pending and come
    // back empty.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return provider->hasRequestPendingForParameter("procedure_navigation"); }));
    auto taken = provider->getRequestForParameter("procedure_navigation");
    EXPECT_EQ(taken.getRequestValue(), QVariant("next"));
    // Taking removes the request, so the second call gets an empty one. That one already counts as
    // finished, and a step that finds nothing has nothing to answer.
    const auto second = provider->getRequestForParameter("procedure_navigation");
    EXPECT_TRUE(second.isEmpty());
    EXPECT_TRUE(second.isFinished());

    // The step answers through the taken request.
    EXPECT_TRUE(taken.finish("done"));
    EXPECT_EQ(provider->getResponseForParameter("procedure_navigation"), QVariant("done"));

    // A null write clears a pending request.
    ASSERT_TRUE(WriteAttribute(devicePath({"request", "procedure_navigation"}), "again"));
    // This wait keeps the last check meaningful. If the null were written before "again" had
    // become pending, "nothing pending" could already be true before either notification arrived.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return provider->hasRequestPendingForParameter("procedure_navigation"); }));
    ASSERT_TRUE(WriteAttribute(devicePath({"request", "procedure_navigation"}), QVariant()));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !provider->hasRequestPendingForParameter("procedure_navigation"); }));

    // An unknown parameter set directly gets both attributes.
    provider->setRequestForParameter("attenuator_index", 3);
    EXPECT_TRUE(provider->hasRequestPendingForParameter("attenuator_index"));
    EXPECT_TRUE(AttributeExists(devicePath({"request", "attenuator_index"})));
    EXPECT_EQ(ReadAttribute(devicePath({"response", "attenuator_index"})), QVariant(3));
}

// Attributes left from before (another provider of the device, a stored configuration) are
// created again: the request holds nothing and the response the parameter's default.
TEST_F(RequestResponseProviderTest, InitializationReplacesWhatTheAttributesHeld)
{
    // These are written before initialize(), which must not mistake them for requests. "next"
    // would otherwise make procedure_navigation pending, although its default is null.
    ASSERT_TRUE(CreateAttribute(devicePath({"request", "start_acquisition"}), "stale"));
    ASSERT_TRUE(CreateAttribute(devicePath({"response", "start_acquisition"}), "old"));
    ASSERT_TRUE(CreateAttribute(devicePath({"request", "procedure_navigation"}), "next"));
    initialize();
    EXPECT_EQ(ReadAttribute(devicePath({"request", "start_acquisition"})), QVariant());
    EXPECT_EQ(ReadAttribute(devicePath({"response", "start_acquisition"})), QVariant(false));
    EXPECT_EQ(ReadAttribute(devicePath({"request", "procedure_navigation"})), QVariant());
    // The request attribute was just read as null, yet a request is pending. The pending state is
    // therefore kept by the provider and can't be derived from the attribute.
    EXPECT_TRUE(provider->hasRequestPendingForParameter("start_acquisition"))
        << "pending by its non-null default";
    EXPECT_FALSE(provider->hasRequestPendingForParameter("procedure_navigation"))
        << "the old request is gone";
}

// The flag a step reads at every pass says what the look by name says after every change of
// the requests, for parameters known from the start, known later and pending together.
TEST_F(RequestResponseProviderTest, PendingFlagFollowsEveryChangeOfItsRequest)
{
    // Asked for before initialization and for a parameter that no one has defined yet. The flag
    // must stay the valid one when the parameter appears later, since a step may keep it from the
    // start.
    const auto unknownFlag = provider->pendingFlagForParameter("attenuator_index");
    initialize();
    const auto startFlag = provider->pendingFlagForParameter("start_acquisition");
    const auto navigationFlag = provider->pendingFlagForParameter("procedure_navigation");
    // Both calls have to return the same flag object. If each call made its own, the ones handed
    // out earlier would stop following the requests.
    EXPECT_EQ(provider->pendingFlagForParameter("procedure_navigation"), navigationFlag);
    const auto write = [&](const QVariant &value) {
        return WriteAttribute(devicePath({"request", "procedure_navigation"}), value);
    };
    // Always returns true so that it fits the make column; taking a request that isn't there is no
    // failure of the row.
    const auto take = [&](const char *parameter) {
        provider->getRequestForParameter(parameter);
        return true;
    };
    // The rows run in order on one provider, and each expects the state left by those before it.
    // Moving or removing a row changes what the later ones have to expect.
    const struct
    {
        const char *change;
        std::function<bool()> make;
        bool start;
        bool navigation;
        bool attenuator;
    } table[] = {
        {"as initialized (a non-null default is pending)", [] { return true; }, true, false, false},
        {"default taken", [&] { return take("start_acquisition"); }, false, false, false},
        {"request written", [&] { return write("next"); }, false, true, false},
        {"unknown parameter set",
         [&] {
             provider->setRequestForParameter("attenuator_index", 3);
             return true;
         },
         false, true, true},
        {"set again while pending",
         [&] {
             // The second value replaces the first and does not queue behind it: after 3 and then
             // 4, the single take in the next row already clears the flag.
             provider->setRequestForParameter("attenuator_index", 4);
             return true;
         },
         false, true, true},
        {"one of two taken", [&] { return take("attenuator_index"); }, false, true, false},
        {"taken twice", [&] { return take("attenuator_index"); }, false, true, false},
        {"request emptied", [&] { return write(QVariant()); }, false, false, false},
        {"written again and taken",
         [&] {
             // The wait has to come between write and take. A take that ran before the
             // notification would find nothing, and the request would become pending afterwards
             // and stay so.
             return write("again") && Testing::WaitUntil([&] {
                        return provider->hasRequestPendingForParameter("procedure_navigation");
                    }) &&
                    take("procedure_navigation");
         },
         false, false, false},
        {"set directly",
         [&] {
             provider->setRequestForParameter("start_acquisition", true);
             return true;
         },
         true, false, false},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.change);
        ASSERT_TRUE(row.make());
        // A written request becomes pending through its notification.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return provider->hasRequestPendingForParameter("procedure_navigation") ==
                   row.navigation;
        }));
        EXPECT_EQ(provider->hasRequestPendingForParameter("start_acquisition"), row.start);
        EXPECT_EQ(provider->hasRequestPendingForParameter("attenuator_index"), row.attenuator);
        // The flags are compared with the table and not with the lookup by name, so an error
        // common to both would still show.
        EXPECT_EQ(startFlag->load(), row.start);
        EXPECT_EQ(navigationFlag->load(), row.navigation);
        EXPECT_EQ(unknownFlag->load(), row.attenuator);
    }
}

TEST_F(RequestResponseProviderTest, TwoWritersAndATakerNeverShareARequest)
{
    initialize();
    // The default has to go first. Taken by the thread below, false would convert to 0 and,
    // together with the first writer's own 0, look like a request taken twice.
    provider->getRequestForParameter("start_acquisition");
    constexpr int PerWriter = 2000;
    std::atomic<int> writersDone{0};
    // Only the taker appends to the list, and the test reads it after joining that thread, so it
    // needs no lock.
    QList<int> takenValues;
    std::thread taker([&] {
        // The loop goes on until both writers are done and nothing is pending. A writer counts
        // itself only after its last set, so the final request is still taken.
        while (writersDone.load() < 2 ||
               provider->hasRequestPendingForParameter("start_acquisition")) {
            const auto request = provider->getRequestForParameter("start_acquisition");
            // The take can find nothing, because the loop also runs while the writers are between
            // two requests. Empty results must not be recorded, as they would add a false 0.
            if (!request.isEmpty())
                takenValues.append(request.getRequestValue().toInt());
        }
    });
    auto writer = [&](int first) {
        for (int value = first; value < first + PerWriter; ++value)
            provider->setRequestForParameter("start_acquisition", value);
        ++writersDone;
    };
    // The writers use 0 to 1999 and 2000 to 3999. No value occurs twice, so a repeated one in the
    // list can only come from a request handed out twice.
    std::thread first(writer, 0);
    std::thread second(writer, PerWriter);
    first.join();
    second.join();
    taker.join();

    // The number of taken values is left open. A request set while another is pending replaces it,
    // so fewer than 4000 may arrive, depending on how the threads run.
    ASSERT_FALSE(takenValues.isEmpty());
    const QSet<int> distinct(takenValues.cbegin(), takenValues.cend());
    EXPECT_EQ(distinct.size(), takenValues.size()) << "a request was taken twice";
    for (const int value : takenValues)
        EXPECT_TRUE(value >= 0 && value < 2 * PerWriter);
    EXPECT_FALSE(provider->hasRequestPendingForParameter("start_acquisition"));
}

TEST_F(RequestResponseProviderTest, ConnectionStatusBecomesSignals)
{
    QSignalSpy connected(provider.get(), &DeviceRequestResponseProvider::deviceConnected);
    QSignalSpy disconnected(provider.get(), &DeviceRequestResponseProvider::deviceDisconnected);
    QSignalSpy initialized(provider.get(), &DeviceRequestResponseProvider::parameterInitialized);
    const QString statusPath = JoinPath({connectionPath, "status"});
    // The status is in place before initialize(), which has to report an existing connection
    // itself, since no change would follow to announce it.
    ASSERT_TRUE(CreateAttribute(statusPath, "1:established"));
    initialize();
    EXPECT_EQ(connected.count(), 1) << "an established connection is reported at once";
    ASSERT_EQ(initialized.count(), 1);
    EXPECT_EQ(initialized.at(0).at(0).toString(), QString());

    // The two numbers are totals since the start of the test, not the signals of one row. They
    // begin at one connected and none disconnected.
    struct Case
    {
        const char *status;
        int connected;
        int disconnected;
    };
    // An unknown name such as "4:unknown_name" counts as a disconnection, while "failed" emits
    // nothing. "established" and "5:6:established" do not have the form of one number and one name
    // and are ignored, so the second connected signal comes only with "7:established".
    const std::vector<Case> cases{
        {"2:disconnected", 1, 1}, {"3:failed", 1, 1},        {"4:unknown_name", 1, 2},
        {"established", 1, 2},    {"5:6:established", 1, 2}, {"7:established", 2, 2},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.status);
        ASSERT_TRUE(WriteAttribute(statusPath, row.status));
        // The result is not checked, because the comparisons below report the counts anyway. In
        // rows that expect no signal the condition holds at once, so the events processed
        // afterwards give an unwanted signal the chance to arrive.
        Testing::WaitUntil([&] {
            return connected.count() == row.connected && disconnected.count() == row.disconnected;
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(connected.count(), row.connected);
        EXPECT_EQ(disconnected.count(), row.disconnected);
    }
    // One initialization comes from the explicit call and the other from "7:established". The
    // disconnections and the ignored texts in between must not cause one.
    EXPECT_EQ(initialized.count(), 2) << "a reconnection initializes again";
}

TEST_F(RequestResponseProviderTest, ProtocolPathsAndBuildersFollowTheInstalledProtocol)
{
    // The lookup reads the attribute below the device path, so it gives null until the provider is
    // stored there, and then the very same object.
    EXPECT_EQ(CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(devicePath({})),
              nullptr);
    ASSERT_TRUE(
        CreateAttribute(devicePath({"request_response_provider"}), QVariant::fromValue(provider)));
    EXPECT_EQ(CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(devicePath({})),
              provider);

    // Without a protocol on the connection, the path is empty and the builder returns an empty
    // message. Callers get a usable builder and no null to check for.
    EXPECT_EQ(provider->getProtocolMethodPath("start_stop_measurement"), QString());
    EXPECT_TRUE(provider->getProtocolMessageRequestBuilder()
                    .buildMessage("start_stop_measurement")
                    .isEmpty());

    // The declared type matters: QVariant::fromValue stores the value under its static type, and
    // with auto that would be a pointer to BuilderOnlyProtocol instead of a ProtocolPtr.
    const Shared::Communication::Protocols::ProtocolPtr protocol =
        std::make_shared<BuilderOnlyProtocol>();
    ASSERT_TRUE(CreateAttribute(provider->getProtocolPath(), QVariant::fromValue(protocol)));
    const QString messagePath = JoinPath({connectionPath, "protocol", "start_stop_measurement"});
    // The attribute holds no value. Its presence is enough for getProtocolMethodPath to return its
    // path.
    ASSERT_TRUE(CreateAttribute(messagePath, QVariant()));
    EXPECT_EQ(provider->getProtocolMethodPath("start_stop_measurement"), messagePath);
    EXPECT_EQ(provider->getProtocolMessageRequestBuilder().buildMessage("start_stop_measurement"),
              (QJsonObject{{"type", ""}}));
    // The protocol registered this name for requests only, so the response builder must not answer
    // with the request's message.
    EXPECT_TRUE(provider->getProtocolMessageResponseBuilder()
                    .buildMessage("start_stop_measurement")
                    .isEmpty());

    // The call returns false but is not without effect: the former connection is dropped. The
    // message path and the builder that worked just before are gone, although their attributes
    // still exist in the repository.
    EXPECT_FALSE(provider->setConnectionPath(QString()));
    EXPECT_FALSE(provider->hasProtocolMethodPath("start_stop_measurement"));
    EXPECT_TRUE(provider->getProtocolMessageRequestBuilder()
                    .buildMessage("start_stop_measurement")
                    .isEmpty());

    EXPECT_EQ(provider->getConverterIdForParameter("target_voltage"),
              QStringLiteral("DrelmHighVoltageConversion"));
    // An empty id is refused, while a non-empty one replaces the id given to the constructor.
    EXPECT_FALSE(provider->setConverterIdForParameter("target_voltage", QString()));
    EXPECT_TRUE(provider->setConverterIdForParameter("target_voltage", "Other"));
    EXPECT_EQ(provider->getConverterIdForParameter("target_voltage"), QStringLiteral("Other"));
}

} // namespace
} // namespace TrastorTests
