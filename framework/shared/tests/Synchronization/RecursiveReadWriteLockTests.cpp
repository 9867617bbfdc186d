#include <Shared/Synchronization/RecursiveReadWriteLock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace Shared::Synchronization;

namespace {

// Whether another thread could take the lock in that mode now (released again at once).
bool RecursiveReadWriteLockFreeFor(RecursiveReadWriteLock &lock, const bool write)
{
    return std::async(std::launch::async,
                      [&] {
                          const bool taken = write ? lock.tryLockForWrite() : lock.tryLockForRead();
                          if (taken)
                              lock.unlock();
                          return taken;
                      })
        .get();
}

} // namespace

// Each row: the modes the thread takes in turn while it holds the earlier ones (try calls), what
// each take gives, and what another thread may take after each unlock, innermost first.
TEST(RecursiveReadWriteLock, TakesAgainInTheModeHeldAndOnlyTheLastUnlockReleases)
{
    struct Case
    {
        const char *name;
        std::vector<bool> writes;
        std::vector<bool> taken;
    };
    const std::vector<Case> cases = {
        {"read, read, read", {false, false, false}, {true, true, true}},
        {"write, write", {true, true}, {true, true}},
        {"write, then a read refused", {true, false}, {true, false}},
        {"read, then a write refused", {false, true}, {true, false}},
        {"write, read refused, write", {true, false, true}, {true, false, true}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        RecursiveReadWriteLock lock;
        int held = 0;
        for (size_t i = 0; i < row.writes.size(); ++i) {
            const bool taken = row.writes[i] ? lock.tryLockForWrite() : lock.tryLockForRead();
            EXPECT_EQ(taken, row.taken[i]) << "take " << i;
            held += taken ? 1 : 0;
        }
        const bool write = row.writes.front();
        for (; held > 0; --held) {
            EXPECT_FALSE(RecursiveReadWriteLockFreeFor(lock, true)) << held << " held";
            EXPECT_EQ(RecursiveReadWriteLockFreeFor(lock, false), !write) << held << " held";
            lock.unlock();
        }
        EXPECT_TRUE(RecursiveReadWriteLockFreeFor(lock, true));
    }
}

// A reader taking its read again while a writer waits goes on (a plain lock would make it wait
// behind the writer, which waits for it); the writer gets the lock once the reader let go.
TEST(RecursiveReadWriteLock, AReaderTakesItsReadAgainWhileAWriterWaits)
{
    RecursiveReadWriteLock lock;
    lock.lockForRead();
    std::atomic<bool> written{false};
    std::thread writer([&] {
        lock.lockForWrite();
        written = true;
        lock.unlock();
    });
    // New readers are refused once the writer waits.
    while (RecursiveReadWriteLockFreeFor(lock, false))
        std::this_thread::yield();
    lock.lockForRead();
    EXPECT_TRUE(lock.tryLockForRead());
    lock.unlock();
    lock.unlock();
    EXPECT_FALSE(written);
    lock.unlock();
    writer.join();
    EXPECT_TRUE(written);
}

// Two locks of the kind held by one thread are counted apart, whatever order they go in.
TEST(RecursiveReadWriteLock, EachLockAThreadHoldsKeepsItsOwnCount)
{
    RecursiveReadWriteLock first;
    RecursiveReadWriteLock second;
    first.lockForWrite();
    second.lockForRead();
    first.lockForWrite();
    second.lockForRead();
    first.unlock();
    first.unlock();
    EXPECT_TRUE(RecursiveReadWriteLockFreeFor(first, true));
    EXPECT_FALSE(RecursiveReadWriteLockFreeFor(second, true));
    second.unlock();
    EXPECT_FALSE(RecursiveReadWriteLockFreeFor(second, true));
    second.unlock();
    EXPECT_TRUE(RecursiveReadWriteLockFreeFor(second, true));
}

// Many threads nest reads and writes: a writer is alone inside, readers may share.
TEST(RecursiveReadWriteLock, WritersAreAloneAmongNestingThreads)
{
    RecursiveReadWriteLock lock;
    std::atomic<int> readers{0};
    std::atomic<int> writers{0};
    std::atomic<int> overlaps{0};
    int counter = 0;
    constexpr int Threads = 8;
    constexpr int Rounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < Rounds; ++round) {
                if ((round + t) % 3 == 0) {
                    RecursiveWriteLocker outer(&lock);
                    RecursiveWriteLocker inner(&lock);
                    if (writers.fetch_add(1) != 0 || readers.load() != 0)
                        ++overlaps;
                    ++counter;
                    writers.fetch_sub(1);
                } else {
                    RecursiveReadLocker outer(&lock);
                    readers.fetch_add(1);
                    {
                        RecursiveReadLocker inner(&lock);
                        if (writers.load() != 0)
                            ++overlaps;
                    }
                    readers.fetch_sub(1);
                }
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    int expected = 0;
    for (int t = 0; t < Threads; ++t) {
        for (int round = 0; round < Rounds; ++round)
            expected += (round + t) % 3 == 0 ? 1 : 0;
    }
    EXPECT_EQ(counter, expected);
}
