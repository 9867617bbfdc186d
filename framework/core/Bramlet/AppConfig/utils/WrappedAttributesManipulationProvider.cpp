#include "WrappedAttributesManipulationProvider.h"

#include <Bramlet/AppConfig/Attributes/AttributeReference.h>
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>
#include <QReadWriteLock>

#include <QMutex>

namespace Bramlet::AppConfig::utils {

namespace {

// Starts under the write lock, then runs or waits with the lock released; the task's flag.
template<typename Start>
bool WrappedAttributesManipulationProviderRun(QReadWriteLock *lock, const Start &start)
{
    decltype(start()) observer;
    {
        QWriteLocker locker(lock);
        observer = start();
    }
    if (!observer)
        return false;
    ObjectThreadCall::WaitFor(observer);
    return observer->getLastValue().second;
}

// Holds the lock while a create, or a write of an existing attribute, is started. Such a start
// only finds nodes and makes or queues a task, which changes nothing until it runs with the lock
// released: it needs to exclude what takes the lock for writing (a reset, registrations), not
// other readers or starters. A thread that holds the lock for writing cannot also take it for
// reading, and takes it for writing again.
class WrappedAttributesStartLocker
{
public:
    explicit WrappedAttributesStartLocker(QReadWriteLock *lock) : m_lock(lock)
    {
        if (!m_lock->tryLockForRead())
            m_lock->lockForWrite();
    }
    ~WrappedAttributesStartLocker() { m_lock->unlock(); }
    WrappedAttributesStartLocker(const WrappedAttributesStartLocker &) = delete;
    WrappedAttributesStartLocker &operator=(const WrappedAttributesStartLocker &) = delete;

private:
    QReadWriteLock *const m_lock;
};

// A create started under the start lock and run or waited for with the lock released.
template<typename Start>
bool WrappedAttributesManipulationProviderCreate(QReadWriteLock *lock, const Start &start)
{
    AttributesManipulationProvider::StartedCreate create;
    {
        WrappedAttributesStartLocker locker(lock);
        create = start();
    }
    return AttributesManipulationProvider::WaitForCreate(std::move(create));
}

// A path kept for a caller: its creates waited for to PostCreate and its writes run in place
// while their attribute is where it was found; every other call, and one that finds no attribute,
// goes the way of a call by path. Its reads read the attribute found.
class WrappedAttributesKeptPath : public Interfaces::KeptPathInterface
{
public:
    WrappedAttributesKeptPath(
        const std::shared_ptr<AttributesManipulationProvider> &provider, QReadWriteLock *lock,
        const QString &path,
        const Attributes::AttributeReference::LocalizationWeakPtr &localization)
        : m_provider(provider)
        , m_byPath(provider, lock)
        , m_lock(lock)
        , m_localization(localization)
        , m_state(provider->makeKeptPathState(path))
    {}

    bool readValue(QVariant &value, const int &userType) override
    {
        // Held past the locks: one deleted meanwhile ends with it, under none of them.
        Attributes::Attribute::Ptr attribute;
        {
            QMutexLocker locker(&m_mutex);
            attribute = AttributesManipulationProvider::currentKeptAttribute(m_state);
            // Looked up under the repository lock, as a query looks it up.
            if (!attribute) {
                WrappedAttributesStartLocker start(m_lock);
                attribute = m_provider->findKeptAttribute(m_state);
            }
        }
        return attribute && attribute->readValue(value, 0) &&
               Attributes::ConvertReadValue(value, m_localization, userType);
    }

    bool createAttribute(const QVariant &value, const Notification::CreatePoint &point,
                         const int &accessMode) override
    {
        QMutexLocker locker(&m_mutex);
        if (point == Notification::PostCreate) {
            AttributesManipulationProvider::KeptRun run;
            {
                WrappedAttributesStartLocker start(m_lock);
                m_provider->startKeptRun(run, m_state, false);
            }
            if (run.isStarted())
                return m_provider->runKeptCreate(run, m_state, value, accessMode);
        }
        return m_byPath.createAttribute(m_state.path, value, point, accessMode);
    }

    Notification::UpdateResult writeAttributeValue(const QVariant &value,
                                                   const Notification::UpdatePoint &point) override
    {
        QMutexLocker locker(&m_mutex);
        AttributesManipulationProvider::KeptRun run;
        {
            WrappedAttributesStartLocker start(m_lock);
            m_provider->startKeptRun(run, m_state, true);
        }
        if (run.isStarted())
            return m_provider->runKeptWrite(run, m_state, value, point);
        return m_byPath.writeAttributeValue(m_state.path, value, point);
    }

    QString getPath() const override { return m_state.path; }

private:
    const std::shared_ptr<AttributesManipulationProvider> m_provider;
    WrappedAttributesManipulationProvider m_byPath;
    QReadWriteLock *const m_lock;
    const Attributes::AttributeReference::LocalizationWeakPtr m_localization;
    // Held for each whole create or write, and while a read finds its attribute: the creates and
    // writes of one kept path run one at a time.
    QMutex m_mutex;
    AttributesManipulationProvider::KeptPathState m_state;
};

} // namespace

WrappedAttributesManipulationProvider::WrappedAttributesManipulationProvider(
    const std::shared_ptr<AttributesManipulationProvider> &provider, QReadWriteLock *lock,
    const LocalizationWeakPtr &localization)
    : m_provider(provider), m_lock(lock), m_localization(localization)
{}

WrappedAttributesManipulationProvider::~WrappedAttributesManipulationProvider() = default;

bool WrappedAttributesManipulationProvider::createAttribute(const QString &path,
                                                            const QVariant &value,
                                                            const Notification::CreatePoint &point,
                                                            const int &accessMode)
{
    return m_provider && WrappedAttributesManipulationProviderCreate(m_lock, [&] {
               return m_provider->startCreateAttribute(path, value, point, accessMode);
           });
}

bool WrappedAttributesManipulationProvider::createCustomAttribute(
    const QString &path, const QVariant &value,
    const Interfaces::CustomAttributeDataInterface::Ptr &customData,
    const Notification::CreatePoint &point, const int &accessMode)
{
    return m_provider && WrappedAttributesManipulationProviderCreate(m_lock, [&] {
               return m_provider->startCreateCustomAttribute(path, value, point, customData,
                                                             accessMode);
           });
}

Notification::UpdateResult WrappedAttributesManipulationProvider::writeAttributeValue(
    const QString &path, const QVariant &value, const Notification::UpdatePoint &point)
{
    if (!m_provider)
        return Notification::UpdateNotProcessed;
    AttributesManipulationProvider::StartedWrite write;
    {
        WrappedAttributesStartLocker locker(m_lock);
        write = m_provider->startWriteOfExistingAttribute(path, value, point);
    }
    // A missing attribute may be created first, waited for under the write lock.
    if (write.notStarted) {
        QWriteLocker locker(m_lock);
        write = m_provider->startWriteAttributeValue(path, value, point);
    }
    // A task run on this thread runs with the lock released, as a pool task would.
    return AttributesManipulationProvider::WaitForWrite(std::move(write));
}

bool WrappedAttributesManipulationProvider::deleteAttribute(const QString &path,
                                                            const Notification::DeletePoint &point)
{
    return m_provider && WrappedAttributesManipulationProviderRun(
                             m_lock, [&] { return m_provider->startDeleteAttribute(path, point); });
}

Interfaces::KeptPathInterface::Ptr
WrappedAttributesManipulationProvider::keepPath(const QString &path)
{
    if (!m_provider)
        return nullptr;
    return std::make_shared<WrappedAttributesKeptPath>(m_provider, m_lock, path, m_localization);
}

} // namespace Bramlet::AppConfig::utils
