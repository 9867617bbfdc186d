#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace QtHandOverTests {
namespace {

class HandedOver : public QObject
{
public:
    int value = 0;
};

// The thread an object was moved to may use and delete it once it sees the move, without any
// other hand-over: what the mover did with it before comes first.
TEST(QtHandOver, AnObjectIsItsNewThreadsOnceThatThreadSeesTheMove)
{
    std::atomic<HandedOver *> published{nullptr};
    std::atomic<int> valueSeen{-1};
    const std::unique_ptr<QThread> worker(QThread::create([&published, &valueSeen] {
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            HandedOver *const object = published.load();
            if (object && object->thread() == QThread::currentThread()) {
                valueSeen = object->value;
                delete object;
                return;
            }
            QThread::yieldCurrentThread();
        }
    }));
    worker->start();
    auto *const object = new HandedOver;
    published.store(object);
    // Written after the publication: only the move orders it before the worker's use.
    object->value = 1;
    object->moveToThread(worker.get());
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(valueSeen.load(), 1);
}

class CountingThread : public QThread
{
public:
    int runs = 0;

protected:
    void run() override { ++runs; }
};

// A thread started again once it is seen not running: its new run comes after the previous one.
TEST(QtHandOver, AThreadStartedAgainAfterItsEndComesAfterItsPreviousRun)
{
    CountingThread thread;
    thread.start();
    const QDeadlineTimer deadline(10000);
    while (thread.isRunning() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_FALSE(thread.isRunning());
    thread.start();
    ASSERT_TRUE(thread.wait(10000));
    EXPECT_EQ(thread.runs, 2);
}

class CountedDeletion : public QObject
{
public:
    explicit CountedDeletion(int *deletions) : m_deletions(deletions) {}
    ~CountedDeletion() override { ++*m_deletions; }

private:
    int *const m_deletions;
};

// An object handed to deleteLater on a thread without an event loop is deleted as the thread
// finishes, after finished was emitted: a waiter that saw the end may use what that deletion did.
TEST(QtHandOver, WhatAThreadDeletesAsItFinishesComesBeforeItsWaiterReturns)
{
    int deletions = 0;
    const std::unique_ptr<QThread> worker(
        QThread::create([&deletions] { (new CountedDeletion(&deletions))->deleteLater(); }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(deletions, 1);
}

} // namespace
} // namespace QtHandOverTests
