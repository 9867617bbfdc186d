#pragma once

class QThreadPool;

namespace Bramlet::Notification::utils {

// While it lives, the calling thread counts as a thread running work of the pool.
class PoolThreadScope
{
public:
    explicit PoolThreadScope(QThreadPool *pool);
    ~PoolThreadScope();
    PoolThreadScope(const PoolThreadScope &) = delete;
    PoolThreadScope &operator=(const PoolThreadScope &) = delete;

private:
    QThreadPool *m_previous;
};

// While it lives, a pool thread that blocks lends its place to the pool's queue, so that a
// task waiting for another task of its own pool never waits for a free thread.
class PoolThreadWait
{
public:
    PoolThreadWait();
    ~PoolThreadWait();
    PoolThreadWait(const PoolThreadWait &) = delete;
    PoolThreadWait &operator=(const PoolThreadWait &) = delete;

private:
    QThreadPool *m_pool;
};

} // namespace Bramlet::Notification::utils
