#include "Bindings/BindingsTestSupport.h"

#include <Utilities/NotificationWrapper.h>

#include <QRegularExpression>
#include <QThread>

namespace BindingsTests {
namespace {

using Utilities::NotificationWrapper;

// One report as the wrapper gives it: "path new old" for updates and creations.
QString NotificationWrapperTestsText(const QVariantList &arguments)
{
    const auto text = [](const QVariant &value) {
        return value.isValid() ? value.toString() : QStringLiteral("-");
    };
    return arguments.at(0).toString().section('.', -1) + " " + text(arguments.at(1)) + " " +
           text(arguments.at(2));
}

QStringList NotificationWrapperTestsTexts(const Recorder &recorder)
{
    QStringList texts;
    for (const auto &arguments : recorder.calls())
        texts << NotificationWrapperTestsText(arguments);
    return texts;
}

// A second wrapper on the same path that is active from the start: once it has reported a
// change, the core has dispatched that change to every examiner of the path.
class NotificationWrapperTestsProbe
{
public:
    explicit NotificationWrapperTestsProbe(const QString &path)
        : m_wrapper(path, true, true), m_reports(&m_wrapper, &NotificationWrapper::updateSuccessful)
    {}
    // Writes and waits until the change has been dispatched.
    bool write(const QString &path, const QVariant &value)
    {
        const int before = m_reports.count();
        return WriteAttribute(path, value) == Bramlet::Notification::UpdateSucceeded &&
               Testing::WaitUntil([&] { return m_reports.count() == before + 1; });
    }

private:
    NotificationWrapper m_wrapper;
    Recorder m_reports;
};

TEST(NotificationWrapper, InactiveWrapperReplaysEachQueuedReportOncePerPathInOrder)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniquePath("replay");
    const QString a = root + ".a";
    const QString b = root + ".b";
    ASSERT_TRUE(CreateAttribute(a, 0));
    ASSERT_TRUE(CreateAttribute(b, 0));
    NotificationWrapper wrapper(root + ".*", true, false);
    NotificationWrapperTestsProbe probe(root + ".*");
    Recorder updates(&wrapper, &NotificationWrapper::updateSuccessful);
    QList<int> handled;
    wrapper.connectUpdateHandler<int>([&](const int &value) { handled << value; });
    EXPECT_FALSE(wrapper.isValid());

    ASSERT_TRUE(probe.write(b, 7));
    ASSERT_TRUE(probe.write(a, 1));
    ASSERT_TRUE(probe.write(a, 2));
    EXPECT_EQ(updates.count(), 0);

    // Per path oldest first, so the last report carries the current value. The first report of
    // a path has no old value: the wrapper had not seen the path before. The order between the
    // paths is open: a report may still be on its way to this wrapper when it is activated.
    wrapper.setActive(true);
    EXPECT_TRUE(wrapper.isValid());
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 3; }));
    const QStringList texts = NotificationWrapperTestsTexts(updates);
    EXPECT_EQ(texts.filter(QRegularExpression("^a ")), QStringList({"a 1 -", "a 2 1"}));
    EXPECT_EQ(texts.filter(QRegularExpression("^b ")), QStringList({"b 7 -"}));
    ASSERT_TRUE(Testing::WaitUntil([&] { return handled.size() == 3; }));
    EXPECT_EQ(handled.count(7), 1);
    handled.removeAll(7);
    EXPECT_EQ(handled, QList<int>({1, 2}));
    wrapper.setActive(true);

    // Deactivation keeps the registrations: what comes meanwhile is queued, not lost.
    wrapper.setActive(false);
    ASSERT_TRUE(probe.write(a, 3));
    EXPECT_EQ(updates.count(), 3);
    wrapper.setActive(true);
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 4; }));
    EXPECT_EQ(NotificationWrapperTestsText(updates.at(3)), "a 3 2");
}

TEST(NotificationWrapper, ReportsCreationsDeletionsAndFailuresOfItsPaths)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniquePath("lifecycle");
    const QString path = root + ".value";
    const QString refusing = root + ".refusing";
    NotificationWrapper wrapper(root + ".*", true, true);
    Recorder updates(&wrapper, &NotificationWrapper::updateSuccessful);
    Recorder failures(&wrapper, &NotificationWrapper::updateFailed);
    Recorder deletions(&wrapper, &NotificationWrapper::pathDeleted);
    int handled = 0;
    wrapper.connectUpdateHandler([&] { ++handled; });
    EXPECT_TRUE(wrapper.isValid());

    ASSERT_TRUE(CreateAttribute(path, 4));
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 1; }));
    EXPECT_EQ(NotificationWrapperTestsText(updates.at(0)), "value 4 -");

    // A failure carries the refused value; the handlers and the recorded value stay as they
    // were.
    ASSERT_TRUE(CreateRefusingAttribute(refusing, 0));
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 2; }));
    EXPECT_EQ(WriteAttribute(refusing, 9), Bramlet::Notification::UpdateError);
    ASSERT_TRUE(Testing::WaitUntil([&] { return failures.count() == 1; }));
    EXPECT_EQ(failures.at(0).at(0), QVariant(refusing));
    EXPECT_EQ(failures.at(0).at(1).value<Bramlet::Notification::UpdatePoint>(),
              Bramlet::Notification::PostUpdate);
    EXPECT_EQ(failures.at(0).at(2).value<Bramlet::Notification::UpdateResult>(),
              Bramlet::Notification::UpdateError);
    EXPECT_EQ(failures.at(0).at(3), QVariant(9));

    ASSERT_TRUE(DeleteAttribute(path));
    ASSERT_TRUE(Testing::WaitUntil([&] { return deletions.count() == 1; }));
    EXPECT_EQ(deletions.at(0).at(0), QVariant(path));
    EXPECT_EQ(deletions.at(0).at(1), QVariant(4));

    // A path deleted is new again: its next creation is reported.
    ASSERT_TRUE(CreateAttribute(path, 5));
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 3; }));
    EXPECT_EQ(NotificationWrapperTestsText(updates.at(2)), "value 5 -");
    ASSERT_TRUE(Testing::WaitUntil([&] { return handled == 3; }));
    EXPECT_EQ(failures.count(), 1);
}

TEST(NotificationWrapper, HandlersRunInTheWrapperThreadWhileSignalsComeFromThePool)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("threads");
    ASSERT_TRUE(CreateAttribute(path, 0));
    QThread owner;
    owner.start();
    auto *wrapper = new NotificationWrapper(path, true, false);
    wrapper->moveToThread(&owner);
    QAtomicPointer<QThread> handlerThread;
    QAtomicPointer<QThread> signalThread;
    wrapper->connectUpdateHandler([&] { handlerThread.storeRelease(QThread::currentThread()); });
    QObject::connect(
        wrapper, &NotificationWrapper::updateSuccessful, wrapper,
        [&] { signalThread.storeRelease(QThread::currentThread()); }, Qt::DirectConnection);
    wrapper->setActive(true);

    EXPECT_EQ(WriteAttribute(path, 1), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return handlerThread.loadAcquire() != nullptr; }));
    EXPECT_EQ(handlerThread.loadAcquire(), &owner);
    EXPECT_NE(signalThread.loadAcquire(), &owner);
    EXPECT_NE(signalThread.loadAcquire(), QThread::currentThread());
    owner.quit();
    owner.wait();
    delete wrapper;
}

TEST(NotificationWrapper, WithoutExaminersOnlyTheFoundAttributeMakesItValid)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("manual");
    const NotificationWrapper missing(path, false, true);
    EXPECT_FALSE(missing.isAutomatic());
    EXPECT_FALSE(missing.isValid());

    ASSERT_TRUE(CreateAttribute(path, 1));
    NotificationWrapper found(AppConfig()->getPathElementsFromPath(path), false, false);
    EXPECT_FALSE(found.isValid());
    found.setActive(true);
    EXPECT_TRUE(found.isValid());
    const NotificationWrapper copy(found);
    EXPECT_TRUE(copy.isActive());
    EXPECT_TRUE(copy.isValid());

    const NotificationWrapper unloaded(nullptr, QStringList{"a"}, true, true);
    EXPECT_TRUE(unloaded.isActive());
    EXPECT_FALSE(unloaded.isValid());
}

} // namespace
} // namespace BindingsTests
