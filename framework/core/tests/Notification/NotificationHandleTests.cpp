// Handles as modules see them: pause, invalidate, release, and their effect on queued and
// running handler calls.
#include "NotificationTestSupport.h"

#include <Bramlet/Notification/ExaminerDispatch.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace BramletNotificationHandleTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

namespace {

// Reports a success with empty old and new values, enough for tests that count calls. The default
// point suits handles registered for PostUpdate as well as those for any point.
void DispatchUpdate(const utils::NotificationProvider &provider, const QString &path,
                    const UpdatePoint &point = PostUpdate)
{
    DispatchUpdateNotification(provider.getUpdateRegistration(), path, point, UpdateSucceeded,
                               QVariant(), QVariant());
}

} // namespace

TEST(NotificationHandle, PausedHandleSkipsCallsUntilResumed)
{
    utils::NotificationProvider provider;
    CallLog log;
    const auto handle = provider.registerUpdateExaminer("a.b", log.updateHandler("h"), PostUpdate);
    ASSERT_TRUE(handle);

    EXPECT_TRUE(handle->setActive(false));
    EXPECT_FALSE(handle->isActive());
    EXPECT_TRUE(handle->isValid());
    // A report made during the pause is dropped, not kept for later: after the handle is resumed
    // the log holds one call, not two.
    DispatchUpdate(provider, "a.b");
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), 0);

    EXPECT_TRUE(handle->setActive(true));
    DispatchUpdate(provider, "a.b");
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), 1);
}

TEST(NotificationHandle, CallQueuedBeforePauseIsSkipped)
{
    utils::NotificationProvider provider;
    Gate gate;
    std::atomic<int> calls{0};
    const auto handle = provider.registerUpdateExaminer(
        "a.b",
        [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
            const QVariant &) {
            // Just the first call stops at the gate. A second one, if it were made, would raise
            // the count to 2 and end at once.
            if (++calls == 1)
                gate.pass();
        },
        PostUpdate);

    // The first call holds the handle's mutex, so the second stays pending behind it.
    DispatchUpdate(provider, "a.b");
    // The first call must be inside the handler before the pause, or it could be skipped as well
    // and the count would be 0.
    ASSERT_TRUE(gate.waitForWaiting(1));
    DispatchUpdate(provider, "a.b");
    // The pause has to come before the gate opens, so that the pending call finds the handle
    // inactive when its turn comes.
    handle->setActive(false);
    gate.open();
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(calls, 1);
}

TEST(NotificationHandle, InvalidatedHandleKeepsItsUuidButLosesTheRest)
{
    utils::NotificationProvider provider;
    CallLog log;
    const auto handle = provider.registerCreateExaminer("x.y", log.createHandler("h"), PostCreate);
    // Read before the handle is invalidated, to be compared afterwards. The pattern asks for
    // braces around lower-case hex groups of 8, 4, 4, 4 and 12 digits.
    const QString uuid = handle->getUuid();
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f]{8}-([0-9a-f]{4}-){3}[0-9a-f]{12}\\}$")
                    .match(uuid)
                    .hasMatch())
        << uuid.toStdString();
    EXPECT_EQ(handle->getPath(), "x.y");
    EXPECT_EQ(handle->getNotificationType(), 1);

    handle->invalidate();
    EXPECT_FALSE(handle->isValid());
    EXPECT_FALSE(handle->isActive());
    // Invalidation is final: setActive refuses with false, where a paused handle would have been
    // resumed.
    EXPECT_FALSE(handle->setActive(true));
    EXPECT_EQ(handle->getNotificationType(), 0);
    // Qt compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(handle->getPath(), QString());
    EXPECT_EQ(handle->getUuid(), uuid);

    DispatchCreateNotification(provider.getCreateRegistration(), "x.y", PostCreate, true);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), 0);
}

TEST(NotificationHandle, ThrowingHandlerIsLoggedAndLeavesThePoolUsable)
{
    Testing::LogCapture capture;
    utils::NotificationProvider provider;
    std::atomic<int> calls{0};
    const auto handle = provider.registerUpdateExaminer(
        "t",
        [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
            const QVariant &) {
            // Throws in the first call alone, so the second dispatch can show that the handle is
            // still registered and active and that the pool still runs handlers.
            if (++calls == 1)
                throw std::runtime_error("handler failed");
        },
        PostUpdate);
    DispatchUpdate(provider, "t");
    ASSERT_TRUE(WaitForHandlers());
    // The text must match the logged message literally, spelling included.
    EXPECT_TRUE(capture.contains("HandlerRunnable::run() catched exception"));
    DispatchUpdate(provider, "t");
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(calls, 2);
}

// The kinds give 1, 2 and 4, none of them the 0 that an invalidated handle returns. The handlers
// can be empty because nothing is dispatched here.
TEST(NotificationHandle, NotificationTypeFollowsTheKind)
{
    utils::NotificationProvider provider;
    EXPECT_EQ(provider.registerCreateExaminer("p", {}, PreCreate)->getNotificationType(), 1);
    EXPECT_EQ(provider.registerUpdateExaminer("p", {}, PreCheck)->getNotificationType(), 2);
    EXPECT_EQ(provider.registerDeleteExaminer("p", {}, PreDelete)->getNotificationType(), 4);
}

TEST(NotificationHandle, InvalidateInsideOwnHandlerReturnsAtOnce)
{
    utils::NotificationProvider provider;
    std::atomic<bool> returned{false};
    // Declared ahead of the registration because the handler refers to it. It is assigned before
    // the dispatch, so the handler finds it set.
    Interfaces::NotificationHandleInterface::Ptr handle;
    QMutex handleMutex;
    handle = provider.registerDeleteExaminer(
        "d",
        [&](const QString &, const DeletePoint &, const bool &) {
            QMutexLocker locker(&handleMutex);
            // This runs inside the very call that an invalidation from another thread would wait
            // for. Waiting here would be waiting for itself, and returned would stay false.
            handle->invalidate();
            returned = true;
        },
        PostDelete);
    DispatchDeleteNotification(provider.getDeleteRegistration(), "d", PostDelete, true);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_TRUE(returned);
    EXPECT_FALSE(handle->isValid());
}

// Releasing (or invalidating) a handle from another thread returns only after a running call
// of its handler has returned.
TEST(NotificationHandle, ReleaseWaitsForRunningHandler)
{
    // Repeated because the outcome depends on timing: the release may begin before or after the
    // gate opens, and the handler must have ended in both cases.
    for (int iteration = 0; iteration < 200; ++iteration) {
        utils::NotificationProvider provider;
        Gate gate;
        std::atomic<bool> handlerDone{false};
        auto handle = provider.registerUpdateExaminer(
            "r",
            [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                const QVariant &) {
                gate.pass();
                // Set after the gate, as the last act of the handler, so a true value means that
                // its work is done.
                handlerDone = true;
            },
            AnyUpdatePoint);
        DispatchUpdate(provider, "r");
        ASSERT_TRUE(gate.waitForWaiting(1));

        std::atomic<bool> doneWhenReleased{false};
        QThread *releaser = QThread::create([&handle, &handlerDone, &doneWhenReleased] {
            // The flag is read straight after the reset. Had the reset returned while the handler
            // was still at work, false could be read here.
            handle.reset();
            doneWhenReleased = handlerDone.load();
        });
        releaser->start();
        // Yielding in even rounds gives the releaser a chance to reach the reset first, while odd
        // rounds open the gate right away.
        if (iteration % 2 == 0)
            QThread::yieldCurrentThread();
        gate.open();
        ASSERT_TRUE(releaser->wait(WaitMs));
        delete releaser;
        EXPECT_TRUE(doneWhenReleased) << "iteration " << iteration;
        ASSERT_TRUE(WaitForHandlers());
    }
}

TEST(NotificationHandle, ReleaseInsideOwnHandlerDoesNotBlockAndUnregisters)
{
    utils::NotificationProvider provider;
    CallLog log;
    // The handle lives in a holder that the handler can reach, so that the handler itself can give
    // up the test's reference while it runs.
    auto holder = std::make_shared<Interfaces::NotificationHandleInterface::Ptr>();
    QMutex holderMutex;
    std::atomic<int> calls{0};
    *holder = provider.registerCreateExaminer(
        "own",
        [&](const QString &, const CreatePoint &, const bool &) {
            ++calls;
            QMutexLocker locker(&holderMutex);
            holder->reset();
        },
        AnyCreatePoint);
    // PreCreate now and PostCreate later both match a handle registered for any point, so the
    // second would raise the count to 2 if the handle were still registered.
    DispatchCreateNotification(provider.getCreateRegistration(), "own", PreCreate, true);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(calls, 1);

    DispatchCreateNotification(provider.getCreateRegistration(), "own", PostCreate, true);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(calls, 1);
    // The count alone would not tell a handle that is skipped from one that is gone, so the
    // registration is asked as well.
    EXPECT_TRUE(
        provider.getCreateRegistration()->getMatchingExaminers("own", AnyCreatePoint, 1).isEmpty());
}

// A call queued before the handle is cut off still reaches the inner handle, finds it invalid
// and does nothing; the invalidation itself waits for the running call.
TEST(NotificationHandle, CallQueuedBeforeInvalidateIsSkipped)
{
    utils::NotificationProvider provider;
    Gate gate;
    std::atomic<int> calls{0};
    const auto handle = provider.registerUpdateExaminer(
        "q",
        [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
            const QVariant &) {
            if (++calls == 1)
                gate.pass();
        },
        PostUpdate);
    DispatchUpdate(provider, "q");
    ASSERT_TRUE(gate.waitForWaiting(1));
    DispatchUpdate(provider, "q");

    std::atomic<bool> invalidated{false};
    // Invalidation needs a thread of its own: it blocks until the running call ends, and that call
    // waits for the gate that this thread opens.
    QThread *invalidator = QThread::create([&] {
        handle->invalidate();
        invalidated = true;
    });
    invalidator->start();
    // The handle turns invalid before invalidate returns. Waiting for that ensures that the queued
    // call meets an invalid handle once the gate opens.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !handle->isValid(); }));
    // The first call is still held at the gate, so the invalidation cannot have returned yet.
    EXPECT_FALSE(invalidated);
    gate.open();
    ASSERT_TRUE(invalidator->wait(WaitMs));
    // A QThread must have finished before it is deleted, which the bounded wait above has
    // established.
    delete invalidator;
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(calls, 1);
}

} // namespace BramletNotificationHandleTests
