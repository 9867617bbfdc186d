#include "Bindings/BindingsTestSupport.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationStatusEventProvider.h>
#include <Utilities/AttributeLink.h>
#include <Utilities/NotificationWrapper.h>

#include "Testing/ChildProcess.h"
#include "Testing/LogCapture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>

namespace BindingsTests {
namespace {

using Utilities::AttributeLink;

// A local attribute that aliases the linked one, as its creator makes it.
std::shared_ptr<AttributeLink> AttributeLinkTestsCreate(const QString &local, const QString &linked)
{
    const auto link = std::make_shared<AttributeLink>(local, linked);
    return CreateCustomAttribute(local, QVariant(), link) ? link : nullptr;
}

TEST(AttributeLink, ForwardsWritesAndReportsLinkedChangesUnderTheLocalPath)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString linked = UniquePath("linked");
    const QString local = UniquePath("local");
    ASSERT_TRUE(CreateAttribute(linked, 1));
    const auto link = AttributeLinkTestsCreate(local, linked);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->getLocalPath(), local);
    EXPECT_EQ(link->getLinkedPath(), linked);
    EXPECT_EQ(ReadAttribute(local), QVariant(1));

    Utilities::NotificationWrapper observer(local, true, true);
    Recorder updates(&observer, &Utilities::NotificationWrapper::updateSuccessful);

    // Refused locally, forwarded from the link's thread, reported back under the local path.
    EXPECT_NE(WriteAttribute(local, 5), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(linked) == QVariant(5); }));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !updates.isEmpty(); }));
    EXPECT_EQ(updates.at(0).at(0), QVariant(local));
    EXPECT_EQ(updates.at(0).at(1), QVariant(5));

    EXPECT_EQ(WriteAttribute(linked, 6), Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 2; }));
    EXPECT_EQ(updates.at(1).at(1), QVariant(6));

    // The tag is taken without a change.
    EXPECT_EQ(WriteAttribute(local, QVariant::fromValue(AttributeLink::AttributeLinkUpdateTag())),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(ReadAttribute(linked), QVariant(6));
    // Late reports stop before the recorder goes: one emitted from a pool thread while the
    // recorder is being destroyed can leave its queued call unfreed.
    observer.setActive(false);
}

// Changes of the linked attribute that come before the link's thread passes them on still reach
// the local observers one by one, each with its own value, in order.
TEST(AttributeLink, ReportsEachLinkedChangeWithItsOwnValue)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString linked = UniquePath("status");
    const QString local = UniquePath("shown_status");
    ASSERT_TRUE(CreateAttribute(linked, QStringLiteral("idle")));
    const auto link = AttributeLinkTestsCreate(local, linked);
    ASSERT_TRUE(link);
    Utilities::NotificationWrapper observer(local, true, true);
    Recorder updates(&observer, &Utilities::NotificationWrapper::updateSuccessful);

    const QStringList statuses = {"running", "done"};
    for (const QString &status : statuses)
        ASSERT_EQ(WriteAttribute(linked, status), Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() >= statuses.size(); }));
    QStringList reported;
    for (const QVariantList &update : updates.calls())
        reported << update.at(1).toString();
    EXPECT_EQ(reported, statuses);
    EXPECT_EQ(ReadAttribute(local), QVariant("done"));
    observer.setActive(false);
}

// A write-only alias takes the update tag without reading it back: the value that tag passed on
// must not answer a later read once the linked attribute is gone.
TEST(AttributeLink, ATagWriteWithoutReadBackLeavesNothingForLaterReads)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString linked = UniquePath("source");
    const QString local = UniquePath("write_only_alias");
    ASSERT_TRUE(CreateAttribute(linked, QStringLiteral("first")));
    const auto link = std::make_shared<AttributeLink>(local, linked);
    ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->createCustomAttribute(
        local, QVariant(), link, Bramlet::Notification::PostCreate,
        Bramlet::AppConfig::WriteAccess));
    Utilities::NotificationWrapper observer(local, true, true);
    Recorder updates(&observer, &Utilities::NotificationWrapper::updateSuccessful);

    ASSERT_EQ(WriteAttribute(linked, QStringLiteral("second")),
              Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !updates.isEmpty(); }));
    ASSERT_TRUE(DeleteAttribute(linked));
    QVariant value;
    EXPECT_FALSE(link->read(QVariant(), value)) << value.toString().toStdString();
    observer.setActive(false);
}

TEST(AttributeLink, ReadsFailWhileTheLinkedAttributeIsDeleted)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString linked = UniquePath("target");
    const QString local = UniquePath("alias");
    ASSERT_TRUE(CreateAttribute(linked, QStringLiteral("before")));
    const auto link = AttributeLinkTestsCreate(local, linked);
    ASSERT_TRUE(link);
    EXPECT_EQ(ReadAttribute(local), QVariant("before"));

    Testing::LogCapture capture;
    ASSERT_TRUE(DeleteAttribute(linked));
    const QString warning =
        "AttributeLink::read() could not read link, because target attribute is not available: " +
        linked;
    EXPECT_TRUE(Testing::WaitUntil([&] { return !ReadAttribute(local).isValid(); }));
    EXPECT_TRUE(capture.contains(warning));

    ASSERT_TRUE(CreateAttribute(linked, QStringLiteral("again")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(local) == QVariant("again"); }));
}

// Writes to the alias from the link's own thread while another thread keeps reading the alias.
// A link that passes a write on inside the write call takes the repository lock under the
// alias's lock, while the reader holds the repository lock and waits for the alias's lock: the
// two threads would wait for each other for ever, so this runs in a child process.
const Testing::ChildMainRegistration
    AttributeLinkTestsWritesWhileRead("AttributeLinkWritesWhileRead", [](const QStringList &) {
        if (!AppConfig())
            return 2;
        const QString linked = UniquePath("read_target");
        const QString local = UniquePath("read_alias");
        if (!CreateAttribute(linked, 0))
            return 3;
        const auto link = AttributeLinkTestsCreate(local, linked);
        if (!link)
            return 4;
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            while (!stop.load())
                ReadAttribute(local);
        });
        int forwarded = 0;
        for (int value = 1; value <= 100; ++value) {
            WriteAttribute(local, value);
            if (!Testing::WaitUntil([&] { return ReadAttribute(linked) == QVariant(value); }))
                break;
            forwarded = value;
        }
        stop.store(true);
        reader.join();
        std::printf("%d\n", forwarded);
        std::fflush(stdout);
        // Past the report: the child's teardown is not what this case checks.
        std::_Exit(0);
    });

TEST(AttributeLink, WritesFromItsOwnThreadDoNotDeadlockWithReaders)
{
    QProcess child;
    Testing::StartChild(child, "AttributeLinkWritesWhileRead");
    const QString forwarded = Testing::ReadChildLine(child, 60000);
    if (!Testing::WaitForChildEnd(child, 5000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    EXPECT_EQ(forwarded, "100") << "the child stopped (deadlocked when empty), exit code "
                                << child.exitCode() << ": "
                                << child.readAllStandardError().right(2000).toStdString();
}

class AttributeLinkTestsStatusProvider : public Utilities::ApplicationStatusEventProvider
{
public:
    using ApplicationStatusEventProvider::ApplicationStatusEventProvider;
    void handleChangedApplicationStatus(const QString &status) override
    {
        handled << status;
        threads << QThread::currentThread();
    }
    QStringList handled;
    QList<QThread *> threads;
};

TEST(ApplicationStatusEventProvider, ReportsEachNewStatusOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString application = UniquePath("application");
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        AppConfig()->getPathElementsFromPath(application));
    const QString status = application + ".status";
    AttributeLinkTestsStatusProvider provider(context);
    QSignalSpy changes(&provider,
                       &Utilities::ApplicationStatusEventProvider::applicationStatusChanged);

    // A missing status reads as "", which is no change.
    provider.checkCurrentStatus();
    EXPECT_TRUE(changes.isEmpty());

    ASSERT_TRUE(CreateAttribute(status, QStringLiteral("running")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return provider.getCurrentStatus() == "running"; }));
    provider.checkCurrentStatus();
    EXPECT_EQ(WriteAttribute(status, QStringLiteral("idle")),
              Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return provider.getCurrentStatus() == "idle"; }));
    provider.checkCurrentStatus();
    EXPECT_EQ(provider.handled, QStringList({"running", "idle"}));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(provider.threads,
              QList<QThread *>({QThread::currentThread(), QThread::currentThread()}));
}

} // namespace
} // namespace BindingsTests
