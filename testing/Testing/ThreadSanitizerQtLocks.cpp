// Makes Qt's locks visible to ThreadSanitizer. Qt is not built with it: its mutexes wait on
// futexes and hand tasks to pool threads through its own locks, none of which the sanitizer
// sees, so every hand-over would look like a race and no lock order would be checked. Linked
// into every executable of a ThreadSanitizer build ahead of Qt, this library takes the place of
// Qt's lock, wait-condition and thread-pool entry points that the project calls, tells the
// sanitizer what each does, and calls Qt's own.

#include <QDeadlineTimer>
#include <QMutex>
#include <QReadWriteLock>
#include <QRunnable>
#include <QThreadPool>
#include <QWaitCondition>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

template<typename Function> Function TsanQtLocksReal(std::atomic<void *> &cache, const char *name)
{
    void *address = cache.load(std::memory_order_acquire);
    if (!address) {
        address = dlsym(RTLD_NEXT, name);
        if (!address)
            std::abort();
        cache.store(address, std::memory_order_release);
    }
    return reinterpret_cast<Function>(address);
}

#define TSAN_QT_REAL(type, symbol)                                                                 \
    ([]() -> type {                                                                                \
        static std::atomic<void *> cache{nullptr};                                                 \
        return TsanQtLocksReal<type>(cache, symbol);                                               \
    }())

// The modes in which this thread holds read/write locks, last taken last: unlock() does not say
// which one it releases. A read lock taken while the thread writes counts as a write.
struct TsanQtLocksHeld
{
    const void *lock;
    bool write;
};
thread_local std::vector<TsanQtLocksHeld> tsanQtLocksHeld;

bool TsanQtLocksHoldsForWriting(const void *lock)
{
    for (const TsanQtLocksHeld &held : tsanQtLocksHeld) {
        if (held.lock == lock && held.write)
            return true;
    }
    return false;
}

// Forgets the last mode taken of the lock and returns whether it was a write.
bool TsanQtLocksForget(const void *lock)
{
    for (auto it = tsanQtLocksHeld.rbegin(); it != tsanQtLocksHeld.rend(); ++it) {
        if (it->lock == lock) {
            const bool write = it->write;
            tsanQtLocksHeld.erase(std::next(it).base());
            return write;
        }
    }
    return true;
}

unsigned TsanQtLocksReadFlags(bool write)
{
    return write ? 0u : __tsan_mutex_read_lock;
}

// Runs a task handed to a pool after the hand-over is known to the sanitizer.
class TsanQtLocksRunnable : public QRunnable
{
public:
    // The wrapper itself is handed over too: released once made, acquired before it is read.
    explicit TsanQtLocksRunnable(QRunnable *task) : m_task(task) { __tsan_release(this); }
    ~TsanQtLocksRunnable() override
    {
        __tsan_acquire(this);
        if (m_task->autoDelete())
            delete m_task;
    }
    void run() override
    {
        __tsan_acquire(this);
        m_task->run();
    }

private:
    QRunnable *const m_task;
};

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    __tsan_mutex_pre_lock(this, 0);
    TSAN_QT_REAL(void (*)(QMutex *), "_ZN6QMutex4lockEv")(this);
    __tsan_mutex_post_lock(this, 0, 0);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    __tsan_mutex_pre_lock(this, __tsan_mutex_try_lock);
    const bool locked =
        TSAN_QT_REAL(bool (*)(QMutex *, int), "_ZN6QMutex7tryLockEi")(this, timeout);
    __tsan_mutex_post_lock(this,
                           __tsan_mutex_try_lock | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    return locked;
}

void QMutex::unlock() noexcept
{
    __tsan_mutex_pre_unlock(this, 0);
    TSAN_QT_REAL(void (*)(QMutex *), "_ZN6QMutex6unlockEv")(this);
    __tsan_mutex_post_unlock(this, 0);
}

QMutex::~QMutex()
{
    __tsan_mutex_destroy(this, 0);
    TSAN_QT_REAL(void (*)(QMutex *), "_ZN6QMutexD2Ev")(this);
}

// A QBasicMutex (a static one) locks and unlocks inline through atomics the sanitizer sees; only
// the waits of its slow path are hidden in Qt.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    TSAN_QT_REAL(void (*)(QBasicMutex *), "_ZN11QBasicMutex12lockInternalEv")(this);
    __tsan_acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    const bool locked = TSAN_QT_REAL(bool (*)(QBasicMutex *, int),
                                     "_ZN11QBasicMutex12lockInternalEi")(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    __tsan_release(this);
    TSAN_QT_REAL(void (*)(QBasicMutex *), "_ZN11QBasicMutex14unlockInternalEv")(this);
}

void QReadWriteLock::lockForRead()
{
    const bool write = TsanQtLocksHoldsForWriting(this);
    __tsan_mutex_pre_lock(this, TsanQtLocksReadFlags(write));
    TSAN_QT_REAL(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock11lockForReadEv")(this);
    __tsan_mutex_post_lock(this, TsanQtLocksReadFlags(write), 0);
    tsanQtLocksHeld.push_back({this, write});
}

bool QReadWriteLock::tryLockForRead()
{
    return tryLockForRead(0);
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    const bool write = TsanQtLocksHoldsForWriting(this);
    const unsigned flags = TsanQtLocksReadFlags(write) | __tsan_mutex_try_lock;
    __tsan_mutex_pre_lock(this, flags);
    const bool locked = TSAN_QT_REAL(bool (*)(QReadWriteLock *, int),
                                     "_ZN14QReadWriteLock14tryLockForReadEi")(this, timeout);
    __tsan_mutex_post_lock(this, flags | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    if (locked)
        tsanQtLocksHeld.push_back({this, write});
    return locked;
}

void QReadWriteLock::lockForWrite()
{
    __tsan_mutex_pre_lock(this, 0);
    TSAN_QT_REAL(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock12lockForWriteEv")(this);
    __tsan_mutex_post_lock(this, 0, 0);
    tsanQtLocksHeld.push_back({this, true});
}

bool QReadWriteLock::tryLockForWrite()
{
    return tryLockForWrite(0);
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    __tsan_mutex_pre_lock(this, __tsan_mutex_try_lock);
    const bool locked = TSAN_QT_REAL(bool (*)(QReadWriteLock *, int),
                                     "_ZN14QReadWriteLock15tryLockForWriteEi")(this, timeout);
    __tsan_mutex_post_lock(this,
                           __tsan_mutex_try_lock | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    if (locked)
        tsanQtLocksHeld.push_back({this, true});
    return locked;
}

void QReadWriteLock::unlock()
{
    const unsigned flags = TsanQtLocksReadFlags(TsanQtLocksForget(this));
    __tsan_mutex_pre_unlock(this, flags);
    TSAN_QT_REAL(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock6unlockEv")(this);
    __tsan_mutex_post_unlock(this, flags);
}

QReadWriteLock::~QReadWriteLock()
{
    __tsan_mutex_destroy(this, 0);
    TSAN_QT_REAL(void (*)(QReadWriteLock *), "_ZN14QReadWriteLockD2Ev")(this);
}

bool QWaitCondition::wait(QMutex *mutex, QDeadlineTimer deadline)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
    const bool woken =
        TSAN_QT_REAL(bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer),
                     "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer")(this, mutex, deadline);
    __tsan_mutex_pre_lock(mutex, 0);
    __tsan_mutex_post_lock(mutex, 0, 0);
    __tsan_acquire(this);
    return woken;
}

bool QWaitCondition::wait(QMutex *mutex, unsigned long time)
{
    return wait(mutex, time == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever)
                                         : QDeadlineTimer(qint64(time)));
}

bool QWaitCondition::wait(QReadWriteLock *lock, QDeadlineTimer deadline)
{
    const bool write = TsanQtLocksForget(lock);
    __tsan_mutex_pre_unlock(lock, TsanQtLocksReadFlags(write));
    __tsan_mutex_post_unlock(lock, TsanQtLocksReadFlags(write));
    const bool woken = TSAN_QT_REAL(bool (*)(QWaitCondition *, QReadWriteLock *, QDeadlineTimer),
                                    "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer")(
        this, lock, deadline);
    __tsan_mutex_pre_lock(lock, TsanQtLocksReadFlags(write));
    __tsan_mutex_post_lock(lock, TsanQtLocksReadFlags(write), 0);
    tsanQtLocksHeld.push_back({lock, write});
    __tsan_acquire(this);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock *lock, unsigned long time)
{
    return wait(lock, time == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever)
                                        : QDeadlineTimer(qint64(time)));
}

void QWaitCondition::wakeOne()
{
    __tsan_release(this);
    TSAN_QT_REAL(void (*)(QWaitCondition *), "_ZN14QWaitCondition7wakeOneEv")(this);
}

void QWaitCondition::wakeAll()
{
    __tsan_release(this);
    TSAN_QT_REAL(void (*)(QWaitCondition *), "_ZN14QWaitCondition7wakeAllEv")(this);
}

void QThreadPool::start(QRunnable *runnable, int priority)
{
    if (runnable)
        runnable = new TsanQtLocksRunnable(runnable);
    TSAN_QT_REAL(void (*)(QThreadPool *, QRunnable *, int), "_ZN11QThreadPool5startEP9QRunnablei")
    (this, runnable, priority);
}

bool QThreadPool::tryStart(QRunnable *runnable)
{
    if (!runnable)
        return false;
    auto *const wrapper = new TsanQtLocksRunnable(runnable);
    if (TSAN_QT_REAL(bool (*)(QThreadPool *, QRunnable *),
                     "_ZN11QThreadPool8tryStartEP9QRunnable")(this, wrapper))
        return true;
    // Not taken: the caller still owns the task.
    wrapper->setAutoDelete(false);
    const bool autoDelete = runnable->autoDelete();
    runnable->setAutoDelete(false);
    delete wrapper;
    runnable->setAutoDelete(autoDelete);
    return false;
}

#undef TSAN_QT_REAL
