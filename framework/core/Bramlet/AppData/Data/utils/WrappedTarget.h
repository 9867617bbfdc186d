#pragma once

#include <QReadWriteLock>

#include <memory>

namespace Bramlet::AppData::Data::utils {

// Selects the read-only form of a wrapper: it only reads, and every change answers as if the
// target were gone.
struct ReadOnlyForm
{};

// The common part of the wrappers handed to modules: weak pointers to the target, one for
// reading and one for changing, and the lock of the entry the target belongs to, taken around
// every forwarded call. A wrapper never keeps its target alive between calls.
template<typename T> class WrappedTarget
{
public:
    using LockPtr = std::shared_ptr<QReadWriteLock>;

protected:
    // The full form; the reading pointer is empty when the target is already gone.
    WrappedTarget(const std::weak_ptr<T> &target, const LockPtr &lock)
        : m_writing(target), m_reading(std::shared_ptr<const T>(target.lock())), m_lock(lock)
    {}
    WrappedTarget(const std::weak_ptr<const T> &target, const LockPtr &lock, ReadOnlyForm)
        : m_reading(target), m_lock(lock)
    {}
    ~WrappedTarget() = default;

    // The answer of call(target) under the read lock, or `gone` without a target.
    template<typename Result, typename Call>
    Result readTarget(const Result &gone, const Call &call) const
    {
        QReadLocker locker(m_lock.get());
        const std::shared_ptr<const T> target = m_reading.lock();
        return target ? Result(call(target)) : gone;
    }
    // The answer of call(target) under the write lock, or `gone` without a target.
    template<typename Result, typename Call>
    Result writeTarget(const Result &gone, const Call &call)
    {
        QWriteLocker locker(m_lock.get());
        const std::shared_ptr<T> target = m_writing.lock();
        return target ? Result(call(target)) : gone;
    }

    // The same under the read lock: for changes of the target's own data that leave the entry
    // as it is (loading and unloading an element's value), so that they do not wait for every
    // reader of the entry nor hold all of them up.
    template<typename Result, typename Call>
    Result changeTargetData(const Result &gone, const Call &call)
    {
        QReadLocker locker(m_lock.get());
        const std::shared_ptr<T> target = m_writing.lock();
        return target ? Result(call(target)) : gone;
    }

    const std::weak_ptr<T> m_writing;
    const std::weak_ptr<const T> m_reading;
    const LockPtr m_lock;
};

} // namespace Bramlet::AppData::Data::utils
