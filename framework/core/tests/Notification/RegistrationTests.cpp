// Registration tables: which handlers a change reaches, at which point and how often, and
// how registrations end.
#include "NotificationTestSupport.h"

#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Bramlet/Notification/utils/WrappedNotificationProvider.h>
#include <QReadWriteLock>

#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace BramletRegistrationTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

namespace {

enum Kind { Create, Update, Delete };

struct Registration
{
    Kind kind;
    QString label;
    QString path;
    int point;
};

struct Change
{
    const char *name;
    Kind kind;
    QString path;
    int point;
    QStringList expected; // labels that receive the change, each exactly once
};

// Registrations of all three kinds, exact paths and patterns, single and any points; two
// handles at different points share a path, two others share path and point.
const QVector<Registration> TableRegistrations = {
    {Update, "u.ab@8", "a.b", PostUpdate},      {Update, "u.ab@15", "a.b", AnyUpdatePoint},
    {Update, "u.ab@2", "a.b", PreUpdate},       {Update, "u.ab@2'", "a.b", PreUpdate},
    {Update, "u.a*@8", "a.*", PostUpdate},      {Update, "u.a?@15", "a.?", AnyUpdatePoint},
    {Update, "u.Ab@15", "A.b", AnyUpdatePoint}, {Create, "c.rx@15", "r.x", AnyCreatePoint},
    {Create, "c.rx@1", "r.x", PreCreate},       {Create, "c.r*@2", "r.*", PostCreate},
    {Delete, "d.rx@3", "r.x", AnyDeletePoint},  {Delete, "d.*x@1", "*x", PreDelete},
};

const QVector<Change> TableChanges = {
    {"update at PreCheck", Update, "a.b", PreCheck, {"u.ab@15", "u.a?@15"}},
    {"update at PreUpdate", Update, "a.b", PreUpdate, {"u.ab@15", "u.ab@2", "u.ab@2'", "u.a?@15"}},
    {"update at UpdateFailed", Update, "a.b", UpdateFailed, {"u.ab@15", "u.a?@15"}},
    {"update at PostUpdate", Update, "a.b", PostUpdate, {"u.ab@8", "u.ab@15", "u.a*@8", "u.a?@15"}},
    {"update below the path", Update, "a.b.c", PostUpdate, {"u.a*@8"}},
    {"update of the pattern's parent", Update, "a", PostUpdate, {}},
    {"update of a longer name", Update, "ab", PostUpdate, {}},
    {"update compared case-sensitively", Update, "A.b", PostUpdate, {"u.Ab@15"}},
    {"update of a two-letter child", Update, "a.bc", PreCheck, {}},
    {"create at PreCreate", Create, "r.x", PreCreate, {"c.rx@15", "c.rx@1"}},
    {"create at PostCreate", Create, "r.x", PostCreate, {"c.rx@15", "c.r*@2"}},
    {"create of another path", Create, "a.b", PostCreate, {}},
    {"delete at PreDelete", Delete, "r.x", PreDelete, {"d.rx@3", "d.*x@1"}},
    {"delete at PostDelete", Delete, "r.x", PostDelete, {"d.rx@3"}},
    {"delete matched by a leading star", Delete, "zx", PreDelete, {"d.*x@1"}},
};

void Dispatch(const utils::NotificationProvider &provider, Kind kind, const QString &path,
              int point)
{
    switch (kind) {
    case Create:
        DispatchCreateNotification(provider.getCreateRegistration(), path, CreatePoint(point),
                                   true);
        break;
    case Update:
        DispatchUpdateNotification(provider.getUpdateRegistration(), path, UpdatePoint(point),
                                   UpdateSucceeded, QVariant(), QVariant());
        break;
    case Delete:
        DispatchDeleteNotification(provider.getDeleteRegistration(), path, DeletePoint(point),
                                   true);
        break;
    }
}

Interfaces::NotificationHandleInterface::Ptr Register(utils::NotificationProvider &provider,
                                                      CallLog &log, const Registration &entry)
{
    switch (entry.kind) {
    case Create:
        return provider.registerCreateExaminer(entry.path, log.createHandler(entry.label),
                                               CreatePoint(entry.point));
    case Update:
        return provider.registerUpdateExaminer(entry.path, log.updateHandler(entry.label),
                                               UpdatePoint(entry.point));
    case Delete:
        return provider.registerDeleteExaminer(entry.path, log.deleteHandler(entry.label),
                                               DeletePoint(entry.point));
    }
    return {};
}

} // namespace

TEST(NotificationRegistration, ChangesReachExactlyTheMatchingHandlersOnce)
{
    utils::NotificationProvider provider;
    CallLog log;
    QVector<Interfaces::NotificationHandleInterface::Ptr> handles;
    for (const Registration &entry : TableRegistrations) {
        handles.append(Register(provider, log, entry));
        ASSERT_TRUE(handles.last()) << entry.label.toStdString();
    }

    for (const Change &change : TableChanges) {
        log.clear();
        Dispatch(provider, change.kind, change.path, change.point);
        ASSERT_TRUE(WaitForHandlers());
        QStringList received;
        for (const Call &call : log.calls()) {
            received << call.label;
            EXPECT_EQ(call.path, change.path) << change.name;
            EXPECT_EQ(call.point, change.point) << change.name;
        }
        received.sort();
        QStringList expected = change.expected;
        expected.sort();
        EXPECT_EQ(received, expected)
            << change.name << ": got " << received.join(' ').toStdString();
    }
}

// A task's memo of one path: once it found nothing to hear, a registration made before the next
// report that could match the path must be heard, one that cannot match changes nothing.
TEST(NotificationRegistration, DispatchMemoHearsWhatIsRegisteredAfterItFoundNothing)
{
    struct MemoCase
    {
        const char *name;
        QString registered;
        bool heard;
    };
    const QVector<MemoCase> cases = {
        {"the path itself", "m.a", true},        {"a pattern over it", "m.*", true},
        {"a one-letter pattern", "m.?", true},   {"a leading star", "*a", true},
        {"another path", "m.b", false},          {"a pattern that misses", "n.*", false},
        {"a child of the path", "m.a.x", false},
    };
    for (const MemoCase &entry : cases) {
        utils::NotificationProvider provider;
        CallLog log;
        const auto unrelated =
            provider.registerUpdateExaminer("x.y", log.updateHandler("x"), PostUpdate);
        DispatchMemo<UpdatePoint> memo;
        const auto registration = provider.getUpdateRegistration();
        EXPECT_FALSE(memo.mayHear(registration, "m.a")) << entry.name;
        EXPECT_FALSE(memo.mayHear(registration, "m.a")) << entry.name;
        EXPECT_TRUE(memo.mayHear(registration, "x.y")) << entry.name;
        EXPECT_FALSE(memo.mayHear(registration, "m.a")) << entry.name;
        const auto handle =
            provider.registerUpdateExaminer(entry.registered, log.updateHandler("r"), PostUpdate);
        EXPECT_EQ(memo.mayHear(registration, "m.a"), entry.heard) << entry.name;
        // What it says is what a dispatch finds.
        EXPECT_EQ(!registration->getMatchingExaminers("m.a", PostUpdate, 1).isEmpty(), entry.heard)
            << entry.name;
    }
    DispatchMemo<CreatePoint> none;
    EXPECT_FALSE(none.mayHear(nullptr, "m.a"));
}

TEST(NotificationRegistration, HandlesOfOnePathAndPointShareOneExaminer)
{
    utils::NotificationProvider provider;
    CallLog log;
    const auto first = provider.registerUpdateExaminer("s", log.updateHandler("1"), PreCheck);
    const auto second = provider.registerUpdateExaminer("s", log.updateHandler("2"), PreCheck);
    const auto other = provider.registerUpdateExaminer("s", log.updateHandler("3"), PostUpdate);

    const auto examiners = provider.getUpdateRegistration()->getMatchingExaminers("s", PreCheck, 1);
    ASSERT_EQ(examiners.size(), 1);
    EXPECT_EQ(examiners[0]->getConnections().size(), 2);
    EXPECT_EQ(provider.getUpdateRegistration()->getMatchingExaminers("s", AnyUpdatePoint, 1).size(),
              2);
}

TEST(NotificationRegistration, LiteralLookupFindsOnlyThePatternItself)
{
    utils::NotificationProvider provider;
    CallLog log;
    const auto pattern = provider.registerDeleteExaminer("a.*", log.deleteHandler("p"), PostDelete);
    const auto registration = provider.getDeleteRegistration();
    EXPECT_EQ(registration->getMatchingExaminers("a.*", PostDelete, 2).size(), 1);
    EXPECT_EQ(registration->getMatchingExaminers("a.b", PostDelete, 2).size(), 0);
    EXPECT_EQ(registration->getMatchingExaminers("a.b", PostDelete, 1).size(), 1);
}

TEST(NotificationRegistration, UnregisterIsPerKindAndUuid)
{
    utils::NotificationProvider provider;
    CallLog log;
    const auto create = provider.registerCreateExaminer("k", log.createHandler("c"), PostCreate);
    const auto update = provider.registerUpdateExaminer("k", log.updateHandler("u"), PostUpdate);

    EXPECT_FALSE(provider.unregisterUpdateExaminer("{not-registered}"));
    EXPECT_FALSE(provider.unregisterUpdateExaminer(create->getUuid()));
    EXPECT_FALSE(provider.unregisterDeleteExaminer(update->getUuid()));
    EXPECT_TRUE(provider.unregisterUpdateExaminer(update->getUuid()));
    EXPECT_FALSE(provider.unregisterUpdateExaminer(update->getUuid()));

    // Unregistered, the handle stays valid but no change reaches it.
    EXPECT_TRUE(update->isValid());
    Dispatch(provider, Update, "k", PostUpdate);
    Dispatch(provider, Create, "k", PostCreate);
    ASSERT_TRUE(WaitForHandlers());
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.calls()[0].label, "c");
}

TEST(NotificationRegistration, ReleasingTheLastReferenceUnregistersAndDropsTheExaminer)
{
    utils::NotificationProvider provider;
    CallLog log;
    auto handle = provider.registerCreateExaminer("gone", log.createHandler("g"), PostCreate);
    const QString uuid = handle->getUuid();
    const auto registration = provider.getCreateRegistration();
    std::weak_ptr<Examiner> examiner =
        registration->getMatchingExaminers("gone", PostCreate, 1).value(0);
    ASSERT_FALSE(examiner.expired());

    handle.reset();
    EXPECT_TRUE(examiner.expired());
    EXPECT_FALSE(provider.unregisterCreateExaminer(uuid));
    Dispatch(provider, Create, "gone", PostCreate);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), 0);
    EXPECT_TRUE(registration->getMatchingExaminers("gone", PostCreate, 1).isEmpty());

    // A new registration of the same path and point works after the stale entry went.
    const auto again = provider.registerCreateExaminer("gone", log.createHandler("a"), PostCreate);
    Dispatch(provider, Create, "gone", PostCreate);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), 1);
}

TEST(NotificationRegistration, ReleasingAnInvalidatedHandleStillUnregistersIt)
{
    utils::NotificationProvider provider;
    CallLog log;
    auto handle = provider.registerUpdateExaminer("inv", log.updateHandler("i"), PostUpdate);
    const QString uuid = handle->getUuid();
    std::weak_ptr<Examiner> examiner =
        provider.getUpdateRegistration()->getMatchingExaminers("inv", PostUpdate, 1).value(0);
    handle->invalidate();
    ASSERT_FALSE(examiner.expired());

    handle.reset();
    EXPECT_TRUE(examiner.expired());
    EXPECT_FALSE(provider.unregisterUpdateExaminer(uuid));
}

TEST(NotificationRegistration, InvalidatedHandleCanBeUnregisteredByItsUuid)
{
    utils::NotificationProvider provider;
    const auto handle = provider.registerDeleteExaminer("inv", {}, PostDelete);
    handle->invalidate();
    EXPECT_TRUE(provider.unregisterDeleteExaminer(handle->getUuid()));
}

TEST(NotificationRegistration, AnyPathTextRegistersAndEmptyHandlersAreSkipped)
{
    utils::NotificationProvider provider;
    const auto empty = provider.registerCreateExaminer("", {}, PostCreate);
    ASSERT_TRUE(empty);
    Dispatch(provider, Create, "", PostCreate);
    EXPECT_TRUE(WaitForHandlers());
}

// Unregistering by uuid does not stop calls already queued or running: they run, and only
// later changes no longer reach the handle.
TEST(NotificationRegistration, UnregisterLetsQueuedCallsRun)
{
    utils::NotificationProvider provider;
    Gate gate;
    std::atomic<int> calls{0};
    const auto handle = provider.registerUpdateExaminer(
        "uq",
        [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
            const QVariant &) {
            if (++calls == 1)
                gate.pass();
        },
        PostUpdate);
    Dispatch(provider, Update, "uq", PostUpdate);
    ASSERT_TRUE(gate.waitForWaiting(1));
    Dispatch(provider, Update, "uq", PostUpdate);
    EXPECT_TRUE(provider.unregisterUpdateExaminer(handle->getUuid()));
    Dispatch(provider, Update, "uq", PostUpdate);
    gate.open();
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(calls, 2);
}

TEST(NotificationRegistration, WrappedProviderRunsUnderTheRepositoryLock)
{
    auto provider = std::make_shared<utils::NotificationProvider>();
    QReadWriteLock repositoryLock(QReadWriteLock::Recursive);
    utils::WrappedNotificationProvider wrapped(provider, &repositoryLock);
    CallLog log;

    repositoryLock.lockForRead();
    std::atomic<bool> registered{false};
    Interfaces::NotificationHandleInterface::Ptr handle;
    QThread *registrar = QThread::create([&] {
        handle = wrapped.registerUpdateExaminer("w", log.updateHandler("w"), PostUpdate);
        registered = true;
    });
    registrar->start();
    EXPECT_FALSE(registrar->wait(50));
    EXPECT_FALSE(registered);
    repositoryLock.unlock();
    ASSERT_TRUE(registrar->wait(WaitMs));
    delete registrar;
    ASSERT_TRUE(handle);

    Dispatch(*provider, Update, "w", PostUpdate);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(wrapped.unregisterUpdateExaminer(handle->getUuid()));
    EXPECT_FALSE(wrapped.unregisterCreateExaminer(handle->getUuid()));
}

// Registrations, releases and unregistrations race with dispatches of the same paths: no
// handle receives a change twice, and a handle registered throughout receives every change.
TEST(NotificationRegistration, ConcurrentRegistrationAndDispatchStayConsistent)
{
    for (int iteration = 0; iteration < 200; ++iteration) {
        utils::NotificationProvider provider;
        CallLog log;
        const auto stable =
            provider.registerUpdateExaminer("c.*", log.updateHandler("stable"), AnyUpdatePoint);
        constexpr int Changes = 20;
        std::atomic<bool> stop{false};

        QThread *churn = QThread::create([&] {
            int round = 0;
            while (!stop) {
                const QString label = QStringLiteral("churn%1").arg(round);
                auto exact =
                    provider.registerUpdateExaminer(QStringLiteral("c.%1").arg(round % Changes),
                                                    log.updateHandler(label), PostUpdate);
                auto pattern = provider.registerUpdateExaminer(
                    "c.*", log.updateHandler(label + "p"), PostUpdate);
                if (round % 3 == 0)
                    provider.unregisterUpdateExaminer(pattern->getUuid());
                if (round % 2 == 0)
                    exact->invalidate();
                exact.reset();
                pattern.reset();
                ++round;
            }
        });
        churn->start();
        for (int change = 0; change < Changes; ++change)
            Dispatch(provider, Update, QStringLiteral("c.%1").arg(change), PostUpdate);
        stop = true;
        ASSERT_TRUE(churn->wait(WaitMs));
        delete churn;
        ASSERT_TRUE(WaitForHandlers());

        QSet<QPair<QString, QString>> seen;
        int stableCalls = 0;
        for (const Call &call : log.calls()) {
            EXPECT_FALSE(seen.contains({call.label, call.path}))
                << call.label.toStdString() << " twice for " << call.path.toStdString();
            seen.insert({call.label, call.path});
            stableCalls += call.label == "stable";
        }
        ASSERT_EQ(stableCalls, Changes) << "iteration " << iteration;
    }
}

} // namespace BramletRegistrationTests
