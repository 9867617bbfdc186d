// Update handles that do not hear failed updates: which reports still reach them, and in which
// order.
#include "NotificationTestSupport.h"

#include <Bramlet/Notification/ExaminerDispatch.h>

#include <gtest/gtest.h>

namespace BramletFailureHearingTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

namespace {

// One dispatched update and the labels of the handles that must hear it. The labels in expected
// stand in sorted order, because the test sorts what it received before comparing: "again" before
// "all", "ok" before "ok*".
struct Report
{
    const char *name;
    UpdatePoint point;
    UpdateResult result;
    QStringList expected;
};

// "all" hears everything, "ok" and the pattern's "ok*" only successes, "again" was switched off
// and on again; all of them at any point.
const QVector<Report> FailureHearingReports = {
    {"success", PostUpdate, UpdateSucceeded, {"again", "all", "ok", "ok*"}},
    {"rejected by a validation", PreCheck, UpdateRejected, {"again", "all"}},
    {"write failed", UpdateFailed, UpdateError, {"again", "all"}},
    {"failure at the end", PostUpdate, UpdateError, {"again", "all"}},
    {"attribute gone", PreCheck, UpdateNotProcessed, {"again", "all"}},
    {"success after the failures", PreUpdate, UpdateSucceeded, {"again", "all", "ok", "ok*"}},
};

} // namespace

TEST(NotificationFailureHearing, FailedUpdatesReachOnlyTheHandlesThatHearThem)
{
    // The provider and its handles serve all rows in turn, so the last row, a success after four
    // failures, also shows that skipping failures has not silenced "ok" or "ok*".
    utils::NotificationProvider provider;
    CallLog log;
    const QString path = QStringLiteral("a.b");
    const auto all =
        provider.registerUpdateExaminer(path, log.updateHandler("all"), AnyUpdatePoint);
    const auto ok = provider.registerUpdateExaminer(path, log.updateHandler("ok"), AnyUpdatePoint);
    const auto pattern = provider.registerUpdateExaminer(QStringLiteral("a.*"),
                                                         log.updateHandler("ok*"), AnyUpdatePoint);
    const auto again =
        provider.registerUpdateExaminer(path, log.updateHandler("again"), AnyUpdatePoint);
    ASSERT_TRUE(all && ok && pattern && again);
    ok->setFailuresHeard(false);
    pattern->setFailuresHeard(false);
    // Switching off and on again must leave the handle as if it had never been switched, so
    // "again" is expected wherever "all" is.
    again->setFailuresHeard(false);
    again->setFailuresHeard(true);

    for (const Report &report : FailureHearingReports) {
        // The wait at the end of the previous row has let its calls finish, so none of them can
        // slip into the log after it is emptied here.
        log.clear();
        DispatchUpdateNotification(provider.getUpdateRegistration(), path, report.point,
                                   report.result, QVariant(1), QVariant(2));
        ASSERT_TRUE(WaitForHandlers());
        QStringList received;
        for (const Call &call : log.calls()) {
            received << call.label;
            EXPECT_EQ(call.point, int(report.point)) << report.name;
            EXPECT_EQ(call.result, int(report.result)) << report.name;
        }
        // The table fixes which handles are called for one report, not the order among them.
        received.sort();
        EXPECT_EQ(received, report.expected)
            << report.name << ": got " << received.join(' ').toStdString();
    }
}

// Successes and failures of one path dispatched in turn: a handle that hears no failures gets
// every success once, in order, and one that hears them gets everything in order.
TEST(NotificationFailureHearing, SuccessesKeepTheirOrderAroundUnheardFailures)
{
    utils::NotificationProvider provider;
    QMutex mutex;
    QVector<int> successesOnly;
    QVector<int> everything;
    // Makes a handler that appends the new value to the given vector. Both vectors are guarded by
    // the one mutex and captured by reference, so they must outlive the handler calls.
    const auto recorder = [&mutex](QVector<int> &values) {
        return [&mutex, &values](const QString &, const UpdatePoint &, const UpdateResult &,
                                 const QVariant &, const QVariant &newValue) {
            QMutexLocker locker(&mutex);
            values.append(newValue.toInt());
        };
    };
    const QString path = QStringLiteral("x.y");
    const auto quiet = provider.registerUpdateExaminer(path, recorder(successesOnly), PostUpdate);
    const auto loud = provider.registerUpdateExaminer(path, recorder(everything), PostUpdate);
    ASSERT_TRUE(quiet && loud);
    quiet->setFailuresHeard(false);

    QVector<int> successes;
    QVector<int> all;
    for (int value = 1; value <= 200; ++value) {
        // Every third value fails: of 1 to 200 these are 3, 6, up to 198, so 66 failures and 134
        // successes. The quiet handle must therefore get 1, 2, 4, 5, 7 and so on.
        const bool failed = value % 3 == 0;
        DispatchUpdateNotification(provider.getUpdateRegistration(), path, PostUpdate,
                                   failed ? UpdateError : UpdateSucceeded, QVariant(),
                                   QVariant(value));
        all.append(value);
        if (!failed)
            successes.append(value);
    }
    ASSERT_TRUE(WaitForHandlers());
    QMutexLocker locker(&mutex);
    // Comparing whole vectors catches a lost, doubled or swapped value alike.
    EXPECT_EQ(successesOnly, successes);
    EXPECT_EQ(everything, all);
}

} // namespace BramletFailureHearingTests
