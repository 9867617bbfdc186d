#include "Bindings/BindingsTestSupport.h"

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <deque>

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

// Holds the creation and update reports that the core hands to a wrapper until the test lets
// them through one by one, so that the test decides in which order the wrapper hears of a
// creation and of the writes after it (two registrations of one wrapper are called on pool
// threads of their own, in any order).
class NotificationWrapperTestsGate : public Bramlet::Notification::Interfaces::NotificationInterface
{
public:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;
    enum Kind { Creation = 0, Update = 1 };

    explicit NotificationWrapperTestsGate(
        const std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface> &core)
        : m_core(core)
    {}

    int held(const Kind &kind) const
    {
        QMutexLocker locker(&m_mutex);
        return int(m_held[kind].size());
    }
    // Runs the oldest held report of the kind in the calling thread; false when none is held.
    bool release(const Kind &kind)
    {
        std::function<void()> call;
        {
            QMutexLocker locker(&m_mutex);
            if (m_held[kind].empty())
                return false;
            call = m_held[kind].front();
            m_held[kind].pop_front();
        }
        call();
        return true;
    }

    HandlePtr registerCreateExaminer(const QString &path,
                                     const Bramlet::Notification::CreateHandler &handler,
                                     const Bramlet::Notification::CreatePoint &point) override
    {
        return m_core->registerCreateExaminer(path, holding(Creation, handler), point);
    }
    HandlePtr registerUpdateExaminer(const QString &path,
                                     const Bramlet::Notification::UpdateHandler &handler,
                                     const Bramlet::Notification::UpdatePoint &point) override
    {
        return m_core->registerUpdateExaminer(path, holding(Update, handler), point);
    }
    HandlePtr registerDeleteExaminer(const QString &path,
                                     const Bramlet::Notification::DeleteHandler &handler,
                                     const Bramlet::Notification::DeletePoint &point) override
    {
        return m_core->registerDeleteExaminer(path, handler, point);
    }
    HandlePtr
    registerSerialCreateExaminer(const QString &path,
                                 const Bramlet::Notification::SerialCreateHandler &handler,
                                 const Bramlet::Notification::CreatePoint &point) override
    {
        return m_core->registerSerialCreateExaminer(path, holding(Creation, handler), point);
    }
    HandlePtr
    registerSerialUpdateExaminer(const QString &path,
                                 const Bramlet::Notification::SerialUpdateHandler &handler,
                                 const Bramlet::Notification::UpdatePoint &point) override
    {
        return m_core->registerSerialUpdateExaminer(path, holding(Update, handler), point);
    }
    bool unregisterCreateExaminer(const QString &uuid) override
    {
        return m_core->unregisterCreateExaminer(uuid);
    }
    bool unregisterUpdateExaminer(const QString &uuid) override
    {
        return m_core->unregisterUpdateExaminer(uuid);
    }
    bool unregisterDeleteExaminer(const QString &uuid) override
    {
        return m_core->unregisterDeleteExaminer(uuid);
    }

private:
    template<typename... Args>
    std::function<void(const Args &...)>
    holding(const Kind &kind, const std::function<void(const Args &...)> &handler)
    {
        return [this, kind, handler](const Args &...args) {
            QMutexLocker locker(&m_mutex);
            m_held[kind].push_back([handler, args...] { handler(args...); });
        };
    }

    const std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface> m_core;
    mutable QMutex m_mutex;
    std::deque<std::function<void()>> m_held[2];
};

// The application's configuration repository with the gate in front of its notifications.
class NotificationWrapperTestsGatedRepository
    : public Bramlet::AppConfig::Interfaces::RepositoryInterface
{
public:
    using Repository = Bramlet::AppConfig::Interfaces::RepositoryInterface;
    using Gate = NotificationWrapperTestsGate;

    explicit NotificationWrapperTestsGatedRepository(const std::shared_ptr<Repository> &core)
        : m_core(core), m_gate(std::make_shared<Gate>(core->getNotificationInterface()))
    {}

    Gate &gate() { return *m_gate; }

    QStringList getBackendTypes() override { return m_core->getBackendTypes(); }
    QString getPathFromPathElements(const QStringList &elements) override
    {
        return m_core->getPathFromPathElements(elements);
    }
    QStringList getPathElementsFromPath(const QString &path) override
    {
        return m_core->getPathElementsFromPath(path);
    }
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryBackendInterface>
    getBackendInterface() override
    {
        return m_core->getBackendInterface();
    }
    std::shared_ptr<const Bramlet::AppConfig::Interfaces::RepositoryBackendInterface>
    getBackendInterface() const override
    {
        return std::as_const(*m_core).getBackendInterface();
    }
    Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr
    getAttributesQueryInterface() override
    {
        return m_core->getAttributesQueryInterface();
    }
    Bramlet::AppConfig::Interfaces::AttributesManipulationInterface::Ptr
    getAttributesManipulationInterface() override
    {
        return m_core->getAttributesManipulationInterface();
    }
    std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributesManipulationInterface>
    getAttributesManipulationInterface() const override
    {
        return std::as_const(*m_core).getAttributesManipulationInterface();
    }
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface>
    getNotificationInterface() override
    {
        return m_gate;
    }
    std::shared_ptr<const Bramlet::Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const override
    {
        return m_gate;
    }
    Bramlet::AppConfig::Interfaces::RepositoryAttributeValidationInterface::Ptr
    getAttributeValidationInterface() override
    {
        return m_core->getAttributeValidationInterface();
    }
    std::shared_ptr<const Bramlet::AppConfig::Interfaces::RepositoryAttributeValidationInterface>
    getAttributeValidationInterface() const override
    {
        return std::as_const(*m_core).getAttributeValidationInterface();
    }

private:
    const std::shared_ptr<Repository> m_core;
    const std::shared_ptr<Gate> m_gate;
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

// A wrapper that does not hear failures neither emits nor queues them, whether it is active or
// not, and hears them again once switched back; its successes are reported as before. The calls
// of its registration keep their order, so a failure heard would come before the write after it.
TEST(NotificationWrapper, FailuresNotHeardAreNeitherEmittedNorQueued)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    for (const bool activeFirst : {false, true}) {
        const QString root = UniquePath(activeFirst ? "quiet-active" : "quiet-inactive");
        const QString path = root + ".value";
        const QString refusing = root + ".refusing";
        NotificationWrapper wrapper(root + ".*", true, activeFirst);
        wrapper.setUpdateFailuresHeard(false);
        Recorder updates(&wrapper, &NotificationWrapper::updateSuccessful);
        Recorder failures(&wrapper, &NotificationWrapper::updateFailed);
        ASSERT_TRUE(CreateAttribute(path, 1));
        ASSERT_TRUE(CreateRefusingAttribute(refusing, 0));
        EXPECT_EQ(WriteAttribute(refusing, 9), Bramlet::Notification::UpdateError);
        EXPECT_EQ(WriteAttribute(path, 2), Bramlet::Notification::UpdateSucceeded);
        wrapper.setActive(true);
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return NotificationWrapperTestsTexts(updates).contains("value 2 1");
        })) << activeFirst;
        EXPECT_EQ(failures.count(), 0) << activeFirst;

        wrapper.setUpdateFailuresHeard(true);
        EXPECT_EQ(WriteAttribute(refusing, 10), Bramlet::Notification::UpdateError);
        ASSERT_TRUE(Testing::WaitUntil([&] { return failures.count() == 1; })) << activeFirst;
        EXPECT_EQ(failures.at(0).at(0), QVariant(refusing));
        EXPECT_EQ(failures.at(0).at(3), QVariant(10));
    }
}

// A wrapper hears of an attribute's creation and of its writes through two registrations,
// whose calls run on the pool in any order; the creation may be heard after writes that came
// later. Each write is reported once, none is lost, and the last report carries the stored
// value, whatever the order.
TEST(NotificationWrapper, CreationHeardLateReportsEachWriteOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    struct Case
    {
        const char *name;
        QVariantList writes; // after the creation with 0
        const char *heard;   // the order of the reports let through: c creation, u next update
        QStringList expected;
    };
    const QList<Case> cases = {
        {"creation heard after the write", {1}, "cu", {"0 -", "1 0"}},
        {"creation heard after two writes", {1, 2}, "cuu", {"0 -", "1 0", "2 1"}},
        {"creation heard between two writes", {1, 2}, "ucu", {"1 -", "2 1"}},
        {"creation heard last", {1, 2}, "uuc", {"1 -", "2 1"}},
        {"the created value written again", {0}, "cu", {"0 -", "0 0"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = UniquePath("late") + ".value";
        const auto repository =
            std::make_shared<NotificationWrapperTestsGatedRepository>(AppConfig());
        auto &gate = repository->gate();
        NotificationWrapper wrapper(repository, path, true, true);
        Recorder updates(&wrapper, &NotificationWrapper::updateSuccessful);
        QVariantList handled;
        wrapper.connectUpdateHandler<QVariant>([&](const QVariant &value) { handled << value; });

        ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), path, 0));
        ASSERT_TRUE(Testing::WaitUntil([&] { return gate.held(gate.Creation) == 1; }));
        for (int i = 0; i < row.writes.size(); ++i) {
            ASSERT_EQ(WriteAttribute(path, row.writes.at(i)),
                      Bramlet::Notification::UpdateSucceeded);
            ASSERT_TRUE(Testing::WaitUntil([&] { return gate.held(gate.Update) == i + 1; }));
        }
        for (const char *kind = row.heard; *kind; ++kind)
            ASSERT_TRUE(gate.release(*kind == 'c' ? gate.Creation : gate.Update));

        QStringList reports;
        for (const QString &text : NotificationWrapperTestsTexts(updates))
            reports << text.section(' ', 1);
        EXPECT_EQ(reports.join(", ").toStdString(), row.expected.join(", ").toStdString());
        ASSERT_TRUE(Testing::WaitUntil([&] { return handled.size() >= row.expected.size(); }));
        EXPECT_EQ(handled.size(), row.expected.size());
        EXPECT_EQ(handled.last(), ReadAttribute(path));
    }
}

// The same on the core as it is: attributes written right after their creation, so that their
// creations are heard around their writes.
TEST(NotificationWrapper, WritesRightAfterTheCreationAreEachReportedOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniquePath("rush");
    NotificationWrapper wrapper(root + ".*", true, true);
    Recorder updates(&wrapper, &NotificationWrapper::updateSuccessful);
    ASSERT_TRUE(CreateAttribute(root + ".written", 0));
    constexpr int Rounds = 200;
    for (int i = 0; i < Rounds; ++i) {
        const QString path = root + ".x" + QString::number(i);
        ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), path, 0));
        ASSERT_EQ(WriteAttribute(path, 1), Bramlet::Notification::UpdateSucceeded);
    }
    // The calls of one registration run in order: once a later creation and a later write are
    // reported, everything before them is.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), root + ".created", 0));
    ASSERT_EQ(WriteAttribute(root + ".written", 1), Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const QStringList texts = NotificationWrapperTestsTexts(updates);
        return texts.contains("created 0 -") && texts.contains("written 1 0");
    }));

    const QStringList texts = NotificationWrapperTestsTexts(updates);
    QStringList wrong;
    for (int i = 0; i < Rounds; ++i) {
        const QString name = "x" + QString::number(i);
        const QStringList reports = texts.filter(QRegularExpression("^" + name + " "));
        if (reports != QStringList{name + " 0 -", name + " 1 0"} &&
            reports != QStringList{name + " 1 -"})
            wrong << reports.join(", ");
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << Rounds
                                 << " attributes: " << wrong.mid(0, 5).join("; ").toStdString();
}

// Handlers run on the wrapper's thread; its signals come from a pool thread, or, for a wrapper
// that hears updates on their writer, from its own thread. Either way every write is handled
// once and in order, and a write made on the wrapper's own thread is not handled inside it.
TEST(NotificationWrapper, HandlersRunInTheWrapperThreadWhereverTheSignalsComeFrom)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    for (const bool onWriter : {false, true}) {
        SCOPED_TRACE(onWriter ? "heard on the writer" : "heard on the pool");
        const QString path = UniquePath("threads");
        ASSERT_TRUE(CreateAttribute(path, 0));
        QThread owner;
        owner.start();
        auto *wrapper = new NotificationWrapper(path, true, false);
        wrapper->setUpdatesHeardOnWriter(onWriter);
        wrapper->moveToThread(&owner);
        QAtomicPointer<QThread> handlerThread;
        QAtomicPointer<QThread> signalThread;
        QMutex mutex;
        QVariantList handled;
        wrapper->connectUpdateHandler<QVariant>([&](const QVariant &value) {
            handlerThread.storeRelease(QThread::currentThread());
            QMutexLocker locker(&mutex);
            handled << value;
        });
        QObject::connect(
            wrapper, &NotificationWrapper::updateSuccessful, wrapper,
            [&] { signalThread.storeRelease(QThread::currentThread()); }, Qt::DirectConnection);
        wrapper->setActive(true);

        QVariantList written;
        for (int value = 1; value <= 100; ++value) {
            ASSERT_EQ(WriteAttribute(path, value), Bramlet::Notification::UpdateSucceeded);
            written << value;
        }
        // On the owner's thread: the write returns before its handler runs.
        int handledAtTheWrite = -1;
        QMetaObject::invokeMethod(
            wrapper,
            [&] {
                QMutexLocker locker(&mutex);
                const int before = handled.size();
                locker.unlock();
                WriteAttribute(path, 101);
                locker.relock();
                handledAtTheWrite = handled.size() - before;
            },
            Qt::BlockingQueuedConnection);
        written << 101;
        ASSERT_TRUE(Testing::WaitUntil([&] {
            QMutexLocker locker(&mutex);
            return handled.size() == written.size();
        }));
        EXPECT_EQ(handledAtTheWrite, 0);
        {
            QMutexLocker locker(&mutex);
            EXPECT_EQ(handled, written);
        }
        EXPECT_EQ(handlerThread.loadAcquire(), &owner);
        if (onWriter) {
            EXPECT_EQ(signalThread.loadAcquire(), &owner);
        } else {
            EXPECT_NE(signalThread.loadAcquire(), &owner);
            EXPECT_NE(signalThread.loadAcquire(), QThread::currentThread());
        }
        owner.quit();
        owner.wait();
        delete wrapper;
    }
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
