// Handles called on the thread that reports a point: when they are called there, and that their
// calls keep their order and never overlap when writers come at once, and that the pool waits for
// them.
#include "NotificationTestSupport.h"

#include <Bramlet/Notification/ExaminerDispatch.h>

#include <Testing/Helpers.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace BramletCalledOnWriterTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

namespace {

// Which writer a thread is (0: none, a pool thread).
thread_local int WriterTag = 0;

// The value of every call of one handler and the writer that made it.
class ThreadLog
{
public:
    struct Entry
    {
        int value;
        int writer;
    };
    UpdateHandler handler(const std::function<void(int)> &during = {})
    {
        return [this, during](const QString &, const UpdatePoint &, const UpdateResult &,
                              const QVariant &, const QVariant &newValue) {
            if (m_inside.fetch_add(1) != 0)
                m_overlapped = true;
            if (during)
                during(newValue.toInt());
            {
                QMutexLocker locker(&m_mutex);
                m_entries.push_back({newValue.toInt(), WriterTag});
            }
            m_inside.fetch_sub(1);
        };
    }
    std::vector<Entry> entries() const
    {
        QMutexLocker locker(&m_mutex);
        return m_entries;
    }
    bool overlapped() const { return m_overlapped; }

private:
    mutable QMutex m_mutex;
    std::vector<Entry> m_entries;
    std::atomic<int> m_inside{0};
    std::atomic<bool> m_overlapped{false};
};

void Report(utils::NotificationProvider &provider, const QString &path, const int value)
{
    DispatchUpdateNotification(provider.getUpdateRegistration(), path, PostUpdate, UpdateSucceeded,
                               QVariant(), QVariant(value));
}

} // namespace

TEST(NotificationCalledOnWriter, AnIdleHandleIsCalledBeforeTheReportReturnsOthersOnThePool)
{
    utils::NotificationProvider provider;
    const QString path = QStringLiteral("writer.a");
    ThreadLog onWriter;
    ThreadLog onPool;
    const auto writerHandle = provider.registerUpdateExaminer(path, onWriter.handler(), PostUpdate);
    const auto poolHandle = provider.registerUpdateExaminer(path, onPool.handler(), PostUpdate);
    ASSERT_TRUE(writerHandle && poolHandle);
    writerHandle->setCalledOnWriter(true);
    WriterTag = 1;

    Report(provider, path, 1);
    const auto entries = onWriter.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().writer, 1);
    ASSERT_TRUE(WaitForHandlers());
    ASSERT_EQ(onPool.entries().size(), 1u);
    EXPECT_EQ(onPool.entries().front().writer, 0);

    // Switched off again, the handle is called on the pool.
    writerHandle->setCalledOnWriter(false);
    Report(provider, path, 2);
    ASSERT_TRUE(WaitForHandlers());
    ASSERT_EQ(onWriter.entries().size(), 2u);
    EXPECT_EQ(onWriter.entries().back().writer, 0);

    // An invalidated handle is called nowhere.
    writerHandle->setCalledOnWriter(true);
    writerHandle->invalidate();
    Report(provider, path, 3);
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(onWriter.entries().size(), 2u);
    WriterTag = 0;
}

// A report that comes while a writer's call runs waits behind it and is made on the pool, after
// it; the pool's wait for its handlers waits for the writer's call too.
TEST(NotificationCalledOnWriter, ACallThatComesWhileAWritersCallRunsIsMadeAfterItOnThePool)
{
    utils::NotificationProvider provider;
    const QString path = QStringLiteral("writer.b");
    Gate gate;
    ThreadLog log;
    const auto handle = provider.registerUpdateExaminer(path, log.handler([&gate](int value) {
        if (value == 1)
            gate.pass();
    }),
                                                        PostUpdate);
    ASSERT_TRUE(handle);
    handle->setCalledOnWriter(true);

    std::thread first([&] {
        WriterTag = 1;
        Report(provider, path, 1);
    });
    ASSERT_TRUE(gate.waitForWaiting(1));
    std::thread second([&] {
        WriterTag = 2;
        Report(provider, path, 2);
    });
    second.join();
    EXPECT_TRUE(log.entries().empty());
    gate.open();
    first.join();
    ASSERT_TRUE(WaitForHandlers());
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].value, 1);
    EXPECT_EQ(entries[0].writer, 1);
    EXPECT_EQ(entries[1].value, 2);
    EXPECT_EQ(entries[1].writer, 0);
    EXPECT_FALSE(log.overlapped());
}

// Writers at once, a handler that now and then takes its time: every report once, each writer's
// in its order, never two calls at a time.
TEST(NotificationCalledOnWriter, ReportsOfWritersAtOnceArriveOnceInOrderAndNeverOverlap)
{
    utils::NotificationProvider provider;
    const QString path = QStringLiteral("writer.c");
    ThreadLog log;
    const auto handle = provider.registerUpdateExaminer(path, log.handler([](int value) {
        if (value % 97 == 0)
            QThread::usleep(300);
    }),
                                                        PostUpdate);
    ASSERT_TRUE(handle);
    handle->setCalledOnWriter(true);

    constexpr int writers = 4;
    constexpr int reports = 400;
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer)
        threads.emplace_back([&, writer] {
            for (int index = 0; index < reports; ++index)
                Report(provider, path, writer * 100000 + index);
        });
    for (auto &thread : threads)
        thread.join();
    ASSERT_TRUE(WaitForHandlers());

    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), size_t(writers * reports));
    std::vector<int> next(writers, 0);
    for (const auto &entry : entries) {
        const int writer = entry.value / 100000;
        ASSERT_EQ(entry.value % 100000, next[writer]) << "writer " << writer;
        ++next[writer];
    }
    EXPECT_FALSE(log.overlapped());
}

// The pool's wait for its handlers, made while writers' calls run on the writers: it returns
// once the last of them has ended, never before, and is woken by that end, not by its deadline.
TEST(NotificationCalledOnWriter, ThePoolsWaitEndsWithTheLastCallMadeOnAWriter)
{
    constexpr int writers = 3;
    constexpr int rounds = 200;
    utils::NotificationProvider provider;
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    std::vector<std::shared_ptr<Interfaces::NotificationHandleInterface>> handles;
    for (int writer = 0; writer < writers; ++writer) {
        handles.push_back(provider.registerUpdateExaminer(
            QStringLiteral("writer.wait.%1").arg(writer),
            [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                const QVariant &newValue) {
                ++started;
                QThread::usleep(unsigned(newValue.toInt() % 4) * 50);
                ++ended;
            },
            PostUpdate));
        ASSERT_TRUE(handles.back());
        handles.back()->setCalledOnWriter(true);
    }
    for (int round = 1; round <= rounds; ++round) {
        std::vector<std::thread> threads;
        for (int writer = 0; writer < writers; ++writer)
            threads.emplace_back([&provider, writer, round] {
                Report(provider, QStringLiteral("writer.wait.%1").arg(writer), round + writer);
            });
        ASSERT_TRUE(Testing::WaitUntil([&] { return started.load() == round * writers; }));
        ASSERT_TRUE(WaitForHandlers()) << "round " << round;
        EXPECT_EQ(ended.load(), round * writers) << "round " << round;
        for (auto &thread : threads)
            thread.join();
    }
}

} // namespace BramletCalledOnWriterTests
