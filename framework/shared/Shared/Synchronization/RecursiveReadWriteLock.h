#pragma once

#include <QReadWriteLock>
#include <QtGlobal>

namespace Shared::Synchronization {

// A read-write lock a thread may take again in the mode it holds it in: a read again, also while
// a writer waits, and a write again; each take needs its unlock(). As with a recursive
// QReadWriteLock, a thread that holds a write cannot take a read, nor one that holds a read a
// write: the try calls fail, the waiting ones assert (and would wait forever).
//
// The lock below is a plain one; each thread records its own holds, so a hold costs neither an
// allocation nor a second mutex. The record is per binary (inline code is hidden): a lock is
// taken and released by the code of one library.
class RecursiveReadWriteLock
{
public:
    RecursiveReadWriteLock() = default;
    RecursiveReadWriteLock(const RecursiveReadWriteLock &) = delete;
    RecursiveReadWriteLock &operator=(const RecursiveReadWriteLock &) = delete;

    void lockForRead()
    {
        if (!takeAgain(false)) {
            m_lock.lockForRead();
            record(false);
        }
    }
    bool tryLockForRead(const int timeoutMs = 0) { return tryLock(false, timeoutMs); }
    void lockForWrite()
    {
        if (!takeAgain(true)) {
            m_lock.lockForWrite();
            record(true);
        }
    }
    bool tryLockForWrite(const int timeoutMs = 0) { return tryLock(true, timeoutMs); }
    void unlock()
    {
        Holds &holds = threadHolds();
        Hold *const hold = find(holds);
        Q_ASSERT_X(hold, "RecursiveReadWriteLock::unlock", "the thread holds no lock");
        if (!hold || --hold->depth > 0)
            return;
        *hold = holds.holds[--holds.count];
        m_lock.unlock();
    }

private:
    struct Hold
    {
        const RecursiveReadWriteLock *lock;
        int depth;
        bool write;
    };
    // The locks of this kind one thread holds at once.
    static constexpr int MaximumHolds = 16;
    struct Holds
    {
        Hold holds[MaximumHolds];
        int count;
    };
    // Zero-initialised, nothing to destroy: no guard on the thread's first use.
    static Holds &threadHolds()
    {
        static thread_local Holds holds;
        return holds;
    }
    Hold *find(Holds &holds) const
    {
        for (int i = holds.count - 1; i >= 0; --i) {
            if (holds.holds[i].lock == this)
                return &holds.holds[i];
        }
        return nullptr;
    }
    // True when the thread holds the lock in that mode (taken again).
    bool takeAgain(const bool write)
    {
        Hold *const hold = find(threadHolds());
        if (!hold)
            return false;
        Q_ASSERT_X(hold->write == write, "RecursiveReadWriteLock",
                   "a read taken while holding a write, or a write while holding a read");
        if (hold->write != write)
            return false;
        ++hold->depth;
        return true;
    }
    bool tryLock(const bool write, const int timeoutMs)
    {
        if (Hold *const hold = find(threadHolds())) {
            if (hold->write != write)
                return false;
            ++hold->depth;
            return true;
        }
        if (!(write ? m_lock.tryLockForWrite(timeoutMs) : m_lock.tryLockForRead(timeoutMs)))
            return false;
        record(write);
        return true;
    }
    void record(const bool write)
    {
        Holds &holds = threadHolds();
        if (holds.count == MaximumHolds)
            qFatal("RecursiveReadWriteLock: a thread holds more than %d such locks", MaximumHolds);
        holds.holds[holds.count++] = Hold{this, 1, write};
    }

    QReadWriteLock m_lock;
};

// Holds the lock for its own lifetime, for writing or for reading.
template<bool Write> class RecursiveLocker
{
public:
    explicit RecursiveLocker(RecursiveReadWriteLock *lock) : m_lock(lock)
    {
        if (Write)
            m_lock->lockForWrite();
        else
            m_lock->lockForRead();
    }
    ~RecursiveLocker() { m_lock->unlock(); }
    RecursiveLocker(const RecursiveLocker &) = delete;
    RecursiveLocker &operator=(const RecursiveLocker &) = delete;

private:
    RecursiveReadWriteLock *const m_lock;
};
using RecursiveReadLocker = RecursiveLocker<false>;
using RecursiveWriteLocker = RecursiveLocker<true>;

} // namespace Shared::Synchronization
