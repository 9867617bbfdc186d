// Makes Qt's locks visible to ThreadSanitizer. Qt is not built with it: its mutexes wait on
// futexes and hand tasks to pool threads through its own locks, none of which the sanitizer
// sees, so every hand-over would look like a race and no lock order would be checked. Linked
// into every executable of a ThreadSanitizer build ahead of Qt, this library takes the place of
// Qt's lock, wait-condition, thread-pool and future entry points that the project calls, tells the
// sanitizer what each does, and calls Qt's own.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFutureInterface>
#include <QMutex>
#include <QReadWriteLock>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>
#include <QWaitCondition>

#include <private/qobject_p.h>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

// Entry points of the sanitizer's runtime that its header does not declare.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {

// Qt's own entry points that this library takes the place of.
#define TSAN_QT_ENTRIES(X)                                                                         \
    X(MutexLock, "_ZN6QMutex4lockEv")                                                              \
    X(MutexTryLock, "_ZN6QMutex7tryLockEi")                                                        \
    X(MutexUnlock, "_ZN6QMutex6unlockEv")                                                          \
    X(MutexDestroy, "_ZN6QMutexD2Ev")                                                              \
    X(BasicMutexLockInternal, "_ZN11QBasicMutex12lockInternalEv")                                  \
    X(BasicMutexLockInternalTimed, "_ZN11QBasicMutex12lockInternalEi")                             \
    X(BasicMutexUnlockInternal, "_ZN11QBasicMutex14unlockInternalEv")                              \
    X(ReadWriteLockLockForRead, "_ZN14QReadWriteLock11lockForReadEv")                              \
    X(ReadWriteLockTryLockForRead, "_ZN14QReadWriteLock14tryLockForReadEi")                        \
    X(ReadWriteLockLockForWrite, "_ZN14QReadWriteLock12lockForWriteEv")                            \
    X(ReadWriteLockTryLockForWrite, "_ZN14QReadWriteLock15tryLockForWriteEi")                      \
    X(ReadWriteLockUnlock, "_ZN14QReadWriteLock6unlockEv")                                         \
    X(ReadWriteLockDestroy, "_ZN14QReadWriteLockD2Ev")                                             \
    X(WaitConditionWaitMutex, "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer")                 \
    X(WaitConditionWaitReadWriteLock,                                                              \
      "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer")                                \
    X(WaitConditionWakeOne, "_ZN14QWaitCondition7wakeOneEv")                                       \
    X(WaitConditionWakeAll, "_ZN14QWaitCondition7wakeAllEv")                                       \
    X(FutureReportFinished, "_ZN20QFutureInterfaceBase14reportFinishedEv")                         \
    X(FutureWaitForFinished, "_ZN20QFutureInterfaceBase15waitForFinishedEv")                       \
    X(FutureIsFinished, "_ZNK20QFutureInterfaceBase10isFinishedEv")                                \
    X(ThreadPoolStartRunnable, "_ZN11QThreadPool5startEP9QRunnablei")                              \
    X(ThreadPoolTryStartRunnable, "_ZN11QThreadPool8tryStartEP9QRunnable")                         \
    X(ThreadPoolStartFunction, "_ZN11QThreadPool5startESt8functionIFvvEEi")                        \
    X(ThreadPoolTryStartFunction, "_ZN11QThreadPool8tryStartESt8functionIFvvEE")                   \
    X(ThreadPoolWaitForDone, "_ZN11QThreadPool11waitForDoneEi")                                    \
    X(ThreadWait, "_ZN7QThread4waitE14QDeadlineTimer")                                             \
    X(ThreadStart, "_ZN7QThread5startENS_8PriorityE")                                              \
    X(ThreadWaitMilliseconds, "_ZN7QThread4waitEm")                                                \
    X(ThreadIsFinished, "_ZNK7QThread10isFinishedEv")                                              \
    X(MetaObjectActivate, "_ZN11QMetaObject8activateEP7QObjectiPPv")                               \
    X(MetaObjectActivateLocal, "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv")                      \
    X(MetaObjectActivateOffset, "_ZN11QMetaObject8activateEP7QObjectiiPPv")                        \
    X(ObjectConnectImpl, "_ZN7QObject11connectImplEPKS_PPvS1_S3_"                                  \
                         "PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject")  \
    X(MetaObjectInvokeMethodImpl, "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlo" \
                                  "tObjectBaseEN2Qt14ConnectionTypeEPv")                           \
    X(CoreApplicationPostEvent, "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi")              \
    X(ObjectMoveToThread, "_ZN7QObject12moveToThreadEP7QThread")                                   \
    X(ObjectThread, "_ZNK7QObject6threadEv")                                                       \
    X(ObjectDeleteLater, "_ZN7QObject11deleteLaterEv")

enum TsanQtLocksEntry {
#define TSAN_QT_ENTRY_ID(id, symbol) TsanQt##id,
    TSAN_QT_ENTRIES(TSAN_QT_ENTRY_ID)
#undef TSAN_QT_ENTRY_ID
        TsanQtLocksEntryCount
};

const char *const tsanQtLocksSymbols[] = {
#define TSAN_QT_ENTRY_SYMBOL(id, symbol) symbol,
    TSAN_QT_ENTRIES(TSAN_QT_ENTRY_SYMBOL)
#undef TSAN_QT_ENTRY_SYMBOL
};

std::atomic<void *> tsanQtLocksAddresses[TsanQtLocksEntryCount];

void *TsanQtLocksFind(TsanQtLocksEntry entry)
{
    void *address = tsanQtLocksAddresses[entry].load(std::memory_order_acquire);
    if (!address) {
        address = dlsym(RTLD_NEXT, tsanQtLocksSymbols[entry]);
        if (!address)
            std::abort();
        tsanQtLocksAddresses[entry].store(address, std::memory_order_release);
    }
    return address;
}

// All are found as the library loads: a lookup takes the dynamic loader's lock, which a thread
// that loads a library holds while that library's initialisation waits for other threads (a
// library that starts the framework core as it loads), and those threads take Qt's locks. Only
// what runs before, in the initialisation of other libraries, looks its entry up when called.
[[maybe_unused]] const bool tsanQtLocksFound = [] {
    for (int entry = 0; entry < TsanQtLocksEntryCount; ++entry)
        TsanQtLocksFind(TsanQtLocksEntry(entry));
    return true;
}();

#define TSAN_QT_REAL(type, entry) reinterpret_cast<type>(TsanQtLocksFind(entry))

// The modes in which this thread holds read/write locks, last taken last: unlock() does not say
// which one it releases. A read lock taken while the thread writes counts as a write.
struct TsanQtLocksHeld
{
    const void *lock;
    bool write;
};
// Trivially destructible, so that it has no destructor: a thread-local vector was freed at the
// thread's (or the process's) end while later destructors of that thread still took Qt's locks.
// Beyond its room (more than the sanitizer itself tracks) a lock's mode is not kept; its release
// then counts as a write's.
struct TsanQtLocksHeldStack
{
    static constexpr int room = 128;
    TsanQtLocksHeld items[room];
    int count;

    void push_back(const TsanQtLocksHeld &held)
    {
        if (count < room)
            items[count] = held;
        ++count;
    }
};
thread_local TsanQtLocksHeldStack tsanQtLocksHeld;

bool TsanQtLocksHoldsForWriting(const void *lock)
{
    const int kept = std::min(tsanQtLocksHeld.count, int(TsanQtLocksHeldStack::room));
    for (int i = 0; i < kept; ++i) {
        if (tsanQtLocksHeld.items[i].lock == lock && tsanQtLocksHeld.items[i].write)
            return true;
    }
    return false;
}

// Forgets the last mode taken of the lock and returns whether it was a write.
bool TsanQtLocksForget(const void *lock)
{
    TsanQtLocksHeldStack &held = tsanQtLocksHeld;
    if (held.count > TsanQtLocksHeldStack::room) {
        --held.count;
        return true;
    }
    for (int i = held.count - 1; i >= 0; --i) {
        if (held.items[i].lock == lock) {
            const bool write = held.items[i].write;
            std::copy(held.items + i + 1, held.items + held.count, held.items + i);
            --held.count;
            return write;
        }
    }
    return true;
}

unsigned TsanQtLocksReadFlags(bool write)
{
    return write ? 0u : __tsan_mutex_read_lock;
}

// Runs a task handed to a pool after the hand-over is known to the sanitizer; its end is
// released to the pool, whose waitForDone acquires it.
class TsanQtLocksRunnable : public QRunnable
{
public:
    // The wrapper itself is handed over too: released once made, acquired before it is read.
    // Whether it deletes the task is read now, as the pool reads it before a run: a task that
    // does not delete itself may be gone once its run has ended.
    TsanQtLocksRunnable(QRunnable *task, QThreadPool *pool)
        : m_task(task), m_pool(pool), m_deleteTask(task->autoDelete())
    {
        __tsan_release(this);
    }
    ~TsanQtLocksRunnable() override
    {
        __tsan_acquire(this);
        if (m_deleteTask)
            delete m_task;
    }
    // The pool did not take the task: it stays the caller's, untouched.
    void returnTask() { m_deleteTask = false; }
    void run() override
    {
        __tsan_acquire(this);
        m_task->run();
        __tsan_release(m_pool);
    }

private:
    QRunnable *const m_task;
    QThreadPool *const m_pool;
    bool m_deleteTask;
};

// A slot object handed to another thread's event loop (a functor or member call posted to an
// object): Qt posts it through its own locks, which the sanitizer does not see. The wrapper is
// released once made and acquired before every use; a call releases its effects to the caller's
// key, which a caller that waited for it (a blocking call) acquires.
class TsanQtLocksSlotObject : public QtPrivate::QSlotObjectBase
{
public:
    TsanQtLocksSlotObject(QtPrivate::QSlotObjectBase *slot, std::shared_ptr<char> callerKey)
        : QSlotObjectBase(&TsanQtLocksSlotObject::impl)
        , m_slot(slot)
        , m_callerKey(std::move(callerKey))
    {
        __tsan_release(this);
    }

private:
    static void impl(int which, QSlotObjectBase *self, QObject *receiver, void **arguments,
                     bool *result)
    {
        __tsan_acquire(self);
        auto *const wrapper = static_cast<TsanQtLocksSlotObject *>(self);
        switch (which) {
        case Destroy:
            wrapper->m_slot->destroyIfLastRef();
            if (wrapper->m_callerKey)
                __tsan_release(wrapper->m_callerKey.get());
            delete wrapper;
            return;
        case Call:
            wrapper->m_slot->call(receiver, arguments);
            if (wrapper->m_callerKey)
                __tsan_release(wrapper->m_callerKey.get());
            break;
        case Compare:
            *result = wrapper->m_slot->compare(arguments);
            break;
        default:
            break;
        }
        __tsan_release(self);
    }

    QtPrivate::QSlotObjectBase *const m_slot;
    const std::shared_ptr<char> m_callerKey;
};

// An object moved to another thread is handed over through Qt's locks: the move is released to a
// key of its own, acquired by whoever sees the object's new thread, and by every event delivered
// to it there (its deferred deletion included).
void *TsanQtLocksMoveKey(const QObject *object)
{
    return const_cast<char *>(reinterpret_cast<const char *>(object)) + 1;
}

// The key that a sender's queued signals are released to and acquired from. A queued call may be
// delivered while its sender is deleted on the sender's thread, and the runtime frees the
// synchronisation state of freed memory unguarded against an acquire of it at that moment (which
// crashed inside the runtime), so the keys lie in static memory; senders that share one are only
// ordered more than they need to be.
std::uint64_t tsanQtLocksSenderKeys[1024];

void *TsanQtLocksSenderKey(const QObject *sender)
{
    const auto slot =
        (reinterpret_cast<std::uintptr_t>(sender) >> 4) % std::size(tsanQtLocksSenderKeys);
    return &tsanQtLocksSenderKeys[slot];
}

// Events the project posts, objects it hands to deleteLater and the signals it emits (queued
// calls carry their sender) are released when posted and acquired when delivered. Qt delivers every
// event through this callback first; it handles none.
bool TsanQtLocksEventDelivered(void **data)
{
    auto *const receiver = static_cast<QObject *>(data[0]);
    auto *const event = static_cast<QEvent *>(data[1]);
    __tsan_acquire(event);
    __tsan_acquire(TsanQtLocksMoveKey(receiver));
    if (event->type() == QEvent::DeferredDelete) {
        __tsan_acquire(receiver);
    } else if (event->type() == QEvent::MetaCall) {
        if (const QObject *sender = static_cast<QAbstractMetaCallEvent *>(event)->sender())
            __tsan_acquire(TsanQtLocksSenderKey(sender));
    }
    return false;
}

[[maybe_unused]] const bool tsanQtLocksEventCallback =
    QInternal::registerCallback(QInternal::EventNotifyCallback, &TsanQtLocksEventDelivered);

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    __tsan_mutex_pre_lock(this, 0);
    TSAN_QT_REAL(void (*)(QMutex *), TsanQtMutexLock)(this);
    __tsan_mutex_post_lock(this, 0, 0);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    __tsan_mutex_pre_lock(this, __tsan_mutex_try_lock);
    const bool locked = TSAN_QT_REAL(bool (*)(QMutex *, int), TsanQtMutexTryLock)(this, timeout);
    __tsan_mutex_post_lock(this,
                           __tsan_mutex_try_lock | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    return locked;
}

void QMutex::unlock() noexcept
{
    __tsan_mutex_pre_unlock(this, 0);
    TSAN_QT_REAL(void (*)(QMutex *), TsanQtMutexUnlock)(this);
    __tsan_mutex_post_unlock(this, 0);
}

QMutex::~QMutex()
{
    __tsan_mutex_destroy(this, 0);
    TSAN_QT_REAL(void (*)(QMutex *), TsanQtMutexDestroy)(this);
}

// A QBasicMutex (a static one) locks and unlocks inline through atomics the sanitizer sees; only
// the waits of its slow path are hidden in Qt.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    TSAN_QT_REAL(void (*)(QBasicMutex *), TsanQtBasicMutexLockInternal)(this);
    __tsan_acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    const bool locked = TSAN_QT_REAL(bool (*)(QBasicMutex *, int),
                                     TsanQtBasicMutexLockInternalTimed)(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    __tsan_release(this);
    TSAN_QT_REAL(void (*)(QBasicMutex *), TsanQtBasicMutexUnlockInternal)(this);
}

void QReadWriteLock::lockForRead()
{
    const bool write = TsanQtLocksHoldsForWriting(this);
    __tsan_mutex_pre_lock(this, TsanQtLocksReadFlags(write));
    TSAN_QT_REAL(void (*)(QReadWriteLock *), TsanQtReadWriteLockLockForRead)(this);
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
                                     TsanQtReadWriteLockTryLockForRead)(this, timeout);
    __tsan_mutex_post_lock(this, flags | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    if (locked)
        tsanQtLocksHeld.push_back({this, write});
    return locked;
}

void QReadWriteLock::lockForWrite()
{
    __tsan_mutex_pre_lock(this, 0);
    TSAN_QT_REAL(void (*)(QReadWriteLock *), TsanQtReadWriteLockLockForWrite)(this);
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
                                     TsanQtReadWriteLockTryLockForWrite)(this, timeout);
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
    TSAN_QT_REAL(void (*)(QReadWriteLock *), TsanQtReadWriteLockUnlock)(this);
    __tsan_mutex_post_unlock(this, flags);
}

QReadWriteLock::~QReadWriteLock()
{
    __tsan_mutex_destroy(this, 0);
    TSAN_QT_REAL(void (*)(QReadWriteLock *), TsanQtReadWriteLockDestroy)(this);
}

bool QWaitCondition::wait(QMutex *mutex, QDeadlineTimer deadline)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
    const bool woken = TSAN_QT_REAL(bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer),
                                    TsanQtWaitConditionWaitMutex)(this, mutex, deadline);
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
                                    TsanQtWaitConditionWaitReadWriteLock)(this, lock, deadline);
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
    TSAN_QT_REAL(void (*)(QWaitCondition *), TsanQtWaitConditionWakeOne)(this);
}

void QWaitCondition::wakeAll()
{
    __tsan_release(this);
    TSAN_QT_REAL(void (*)(QWaitCondition *), TsanQtWaitConditionWakeAll)(this);
}

// A future's end: what its task did is released by the future's state (the lock all copies of
// the future share), and acquired by whoever waits for the end or sees it.
void QFutureInterfaceBase::reportFinished()
{
    __tsan_release(mutex());
    TSAN_QT_REAL(void (*)(QFutureInterfaceBase *), TsanQtFutureReportFinished)
    (this);
}

void QFutureInterfaceBase::waitForFinished()
{
    TSAN_QT_REAL(void (*)(QFutureInterfaceBase *), TsanQtFutureWaitForFinished)
    (this);
    __tsan_acquire(mutex());
}

bool QFutureInterfaceBase::isFinished() const
{
    const bool finished =
        TSAN_QT_REAL(bool (*)(const QFutureInterfaceBase *), TsanQtFutureIsFinished)(this);
    if (finished)
        __tsan_acquire(mutex());
    return finished;
}

void QThreadPool::start(QRunnable *runnable, int priority)
{
    if (runnable)
        runnable = new TsanQtLocksRunnable(runnable, this);
    TSAN_QT_REAL(void (*)(QThreadPool *, QRunnable *, int), TsanQtThreadPoolStartRunnable)
    (this, runnable, priority);
}

bool QThreadPool::tryStart(QRunnable *runnable)
{
    if (!runnable)
        return false;
    auto *const wrapper = new TsanQtLocksRunnable(runnable, this);
    if (TSAN_QT_REAL(bool (*)(QThreadPool *, QRunnable *),
                     TsanQtThreadPoolTryStartRunnable)(this, wrapper))
        return true;
    // Not taken: the caller still owns the task, which other threads may be handing to the pool
    // at the same time (a concurrent engine starts itself from every thread it runs on).
    wrapper->returnTask();
    delete wrapper;
    return false;
}

namespace {

// A function handed to a pool: released once wrapped, acquired by the wrapper (by its own
// address, so that nothing is read before) when it runs; its end is released to the pool.
struct TsanQtLocksHandedFunction
{
    void operator()()
    {
        __tsan_acquire(this);
        function();
        __tsan_release(pool);
    }

    std::function<void()> function;
    QThreadPool *pool;
};

std::function<void()> TsanQtLocksHand(std::function<void()> function, QThreadPool *pool)
{
    std::function<void()> handed(TsanQtLocksHandedFunction{std::move(function), pool});
    // The wrapper lives on the heap (it is larger than the small-object buffer) and keeps its
    // place when the function object is moved.
    __tsan_release(handed.target<TsanQtLocksHandedFunction>());
    return handed;
}

} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    if (functionToRun)
        functionToRun = TsanQtLocksHand(std::move(functionToRun), this);
    TSAN_QT_REAL(void (*)(QThreadPool *, std::function<void()>, int), TsanQtThreadPoolStartFunction)
    (this, std::move(functionToRun), priority);
}

bool QThreadPool::tryStart(std::function<void()> functionToRun)
{
    if (functionToRun)
        functionToRun = TsanQtLocksHand(std::move(functionToRun), this);
    return TSAN_QT_REAL(bool (*)(QThreadPool *, std::function<void()>),
                        TsanQtThreadPoolTryStartFunction)(this, std::move(functionToRun));
}

bool QThreadPool::waitForDone(int msecs)
{
    const bool done =
        TSAN_QT_REAL(bool (*)(QThreadPool *, int), TsanQtThreadPoolWaitForDone)(this, msecs);
    if (done)
        __tsan_acquire(this);
    return done;
}

namespace {

// Released when the thread's storage is destroyed: Qt does that as the thread finishes, after it
// has emitted finished and deleted the objects still waiting for deferred deletion there, and
// before it wakes the thread's waiters.
struct TsanQtLocksThreadEnd
{
    QThread *thread;
    ~TsanQtLocksThreadEnd() { __tsan_release(thread); }
};
// Never destroyed: threads that the exit's last destructors end still finish with it.
QThreadStorage<TsanQtLocksThreadEnd *> &TsanQtLocksThreadEnds()
{
    static auto *const ends = new QThreadStorage<TsanQtLocksThreadEnd *>;
    return *ends;
}

} // namespace

// Qt ends its threads and wakes their waiters through its own locks: a thread's end is released
// as it emits finished (on that thread, after its run: for the receivers of that signal) and
// again as it finishes, after its last deferred deletions, and acquired by whoever sees it ended.
void QThread::start(Priority priority)
{
    // Started again while it still ends its previous run (no longer running, not yet finished):
    // Qt's start waits for that end through its own lock.
    if (!isRunning() && TSAN_QT_REAL(bool (*)(QThread *, QDeadlineTimer), TsanQtThreadWait)(
                            this, QDeadlineTimer(QDeadlineTimer::Forever)))
        __tsan_acquire(this);
    QObject::connect(
        this, &QThread::finished, this,
        [this] {
            __tsan_release(this);
            TsanQtLocksThreadEnds().setLocalData(new TsanQtLocksThreadEnd{this});
        },
        Qt::DirectConnection);
    TSAN_QT_REAL(void (*)(QThread *, Priority), TsanQtThreadStart)(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    const bool ended =
        TSAN_QT_REAL(bool (*)(QThread *, QDeadlineTimer), TsanQtThreadWait)(this, deadline);
    if (ended)
        __tsan_acquire(this);
    return ended;
}

bool QThread::wait(unsigned long time)
{
    const bool ended =
        TSAN_QT_REAL(bool (*)(QThread *, unsigned long), TsanQtThreadWaitMilliseconds)(this, time);
    if (ended)
        __tsan_acquire(this);
    return ended;
}

bool QThread::isFinished() const
{
    const bool finished = TSAN_QT_REAL(bool (*)(const QThread *), TsanQtThreadIsFinished)(this);
    if (finished)
        __tsan_acquire(const_cast<QThread *>(this));
    return finished;
}

// A signal queued to another thread: what the sender did before is released to the sender's key,
// also after the emission, which copies the arguments for the queued call.
void QMetaObject::activate(QObject *sender, int signalIndex, void **arguments)
{
    __tsan_release(TsanQtLocksSenderKey(sender));
    TSAN_QT_REAL(void (*)(QObject *, int, void **), TsanQtMetaObjectActivate)
    (sender, signalIndex, arguments);
    __tsan_release(TsanQtLocksSenderKey(sender));
}

void QMetaObject::activate(QObject *sender, const QMetaObject *meta, int localSignalIndex,
                           void **arguments)
{
    __tsan_release(TsanQtLocksSenderKey(sender));
    TSAN_QT_REAL(void (*)(QObject *, const QMetaObject *, int, void **),
                 TsanQtMetaObjectActivateLocal)
    (sender, meta, localSignalIndex, arguments);
    __tsan_release(TsanQtLocksSenderKey(sender));
}

void QMetaObject::activate(QObject *sender, int signalOffset, int localSignalIndex,
                           void **arguments)
{
    __tsan_release(TsanQtLocksSenderKey(sender));
    TSAN_QT_REAL(void (*)(QObject *, int, int, void **), TsanQtMetaObjectActivateOffset)
    (sender, signalOffset, localSignalIndex, arguments);
    __tsan_release(TsanQtLocksSenderKey(sender));
}

// A connection's slot object is called on the receiver's thread and released by Qt's reference
// count on whichever thread lets it go last: each use is released to it and acquired from it.
QMetaObject::Connection QObject::connectImpl(const QObject *sender, void **signal,
                                             const QObject *receiver, void **slotPointer,
                                             QtPrivate::QSlotObjectBase *slot,
                                             Qt::ConnectionType type, const int *types,
                                             const QMetaObject *senderMetaObject)
{
    if (slot)
        slot = new TsanQtLocksSlotObject(slot, nullptr);
    return TSAN_QT_REAL(QMetaObject::Connection(*)(const QObject *, void **, const QObject *,
                                                   void **, QtPrivate::QSlotObjectBase *,
                                                   Qt::ConnectionType, const int *,
                                                   const QMetaObject *),
                        TsanQtObjectConnectImpl)(sender, signal, receiver, slotPointer, slot, type,
                                                 types, senderMetaObject);
}

bool QMetaObject::invokeMethodImpl(QObject *object, QtPrivate::QSlotObjectBase *slot,
                                   Qt::ConnectionType type, void *ret)
{
    std::shared_ptr<char> key;
    if (slot) {
        key = std::make_shared<char>();
        slot = new TsanQtLocksSlotObject(slot, key);
    }
    const bool invoked =
        TSAN_QT_REAL(bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *),
                     TsanQtMetaObjectInvokeMethodImpl)(object, slot, type, ret);
    if (key)
        __tsan_acquire(key.get());
    return invoked;
}

void QCoreApplication::postEvent(QObject *receiver, QEvent *event, int priority)
{
    __tsan_release(event);
    TSAN_QT_REAL(void (*)(QObject *, QEvent *, int), TsanQtCoreApplicationPostEvent)
    (receiver, event, priority);
}

void QObject::moveToThread(QThread *targetThread)
{
    __tsan_release(TsanQtLocksMoveKey(this));
    // Qt tells the object and its children of the move through its event notification while it
    // hands them over: the reads of that notification are Qt's own.
    __tsan_ignore_thread_begin();
    TSAN_QT_REAL(void (*)(QObject *, QThread *), TsanQtObjectMoveToThread)
    (this, targetThread);
    __tsan_ignore_thread_end();
}

QThread *QObject::thread() const
{
    QThread *const current = TSAN_QT_REAL(QThread * (*)(const QObject *), TsanQtObjectThread)(this);
    __tsan_acquire(TsanQtLocksMoveKey(this));
    return current;
}

void QObject::deleteLater()
{
    __tsan_release(this);
    TSAN_QT_REAL(void (*)(QObject *), TsanQtObjectDeleteLater)(this);
}

#undef TSAN_QT_REAL
