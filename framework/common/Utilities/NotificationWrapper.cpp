/*
 * Registers create, update and delete examiners for a path and sends their reports down one route:
 * a handler checks the report and records the last value and serial, deliver queues, posts or
 * emits it, and emitRecord raises the matching signal. The values lock is held from the check
 * until the report is handed on, which keeps the order across threads. Activation drains the queue
 * through the same emitRecord. The update signal is also connected back to the wrapper, whose slot
 * runs the connected handlers. Without automatic mode no examiner is registered.
 */
#include "NotificationWrapper.h"

#include "Utilities/CoreLibrary.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QReadLocker>
#include <QWriteLocker>

#include <utility>

namespace Utilities {
namespace {

QString NotificationWrapperJoin(const NotificationWrapper::RepositoryPtr &repository,
                                const QStringList &elements)
{
    return repository ? repository->getPathFromPathElements(elements) : QString();
}

} // namespace

NotificationWrapper::NotificationWrapper(const RepositoryPtr &repository, const QString &path,
                                         const bool &automatic, const bool &active)
    : QObject(nullptr)
    , m_repository(repository)
    , m_path(path)
    , m_automatic(automatic)
    , m_active(active ? 1 : 0)
{
    // The connection is automatic: a signal emitted on a pool thread is queued to the thread the
    // wrapper lives in. Handlers therefore run there, and that thread needs a running event loop.
    connect(this, &NotificationWrapper::updateSuccessful, this,
            &NotificationWrapper::onUpdateSuccessful);
    // Without a repository nothing is registered or looked up, and isValid() stays false.
    if (!m_repository)
        return;
    if (!m_automatic) {
        // The lookup happens once: when the attribute is missing now, isValid() stays false even
        // if it is created later.
        if (const auto query = m_repository->getAttributesQueryInterface())
            m_attribute = query->getAttribute(m_path);
        return;
    }
    const auto notifications = m_repository->getNotificationInterface();
    if (!notifications)
        return;
    using namespace std::placeholders;
    // Reports can arrive from here on, before the constructor has ended; the locks and maps they
    // use are already initialized, since member initializers run before this body.
    m_createHandle = notifications->registerSerialCreateExaminer(
        m_path, std::bind(&NotificationWrapper::onCreate, this, _1, _2, _3, _4, _5),
        Bramlet::Notification::PostCreate);
    m_updateHandle = notifications->registerSerialUpdateExaminer(
        m_path, std::bind(&NotificationWrapper::onNotification, this, _1, _2, _3, _4, _5, _6),
        Bramlet::Notification::PostUpdate);
    m_deleteHandle = notifications->registerDeleteExaminer(
        m_path, std::bind(&NotificationWrapper::onDelete, this, _1, _2, _3),
        Bramlet::Notification::PostDelete);
}

NotificationWrapper::NotificationWrapper(const RepositoryPtr &repository,
                                         const QStringList &pathElements, const bool &automatic,
                                         const bool &active)
    : NotificationWrapper(repository, NotificationWrapperJoin(repository, pathElements), automatic,
                          active)
{}

NotificationWrapper::NotificationWrapper(const QString &path, const bool &automatic,
                                         const bool &active)
    : NotificationWrapper(GetAppConfigRepositoryInterface(), path, automatic, active)
{}

NotificationWrapper::NotificationWrapper(const QStringList &pathElements, const bool &automatic,
                                         const bool &active)
    : NotificationWrapper(GetAppConfigRepositoryInterface(), pathElements, automatic, active)
{}

// The settings follow the delegated constructor because they must reach the update handle it has
// just registered.
NotificationWrapper::NotificationWrapper(const NotificationWrapper &other)
    : NotificationWrapper(other.m_repository, other.m_path, other.m_automatic, other.isActive())
{
    setUpdateFailuresHeard(other.m_failuresHeard);
    setUpdatesHeardOnWriter(other.m_updatesOnWriter.loadAcquire() != 0);
}

// The examiners hold a bare this, so they must be cut off here, while the members they use still
// exist.
NotificationWrapper::~NotificationWrapper()
{
    // Each invalidation waits for a call of its handler that is running on a pool thread.
    for (HandlePtr *handle : {&m_createHandle, &m_updateHandle, &m_deleteHandle}) {
        if (*handle)
            (*handle)->invalidate();
        handle->reset();
    }
}

void NotificationWrapper::setActive(const bool &active)
{
    if (!active) {
        // Taking the lock lets a report being delivered on another thread finish first; later ones
        // are queued. Calls already posted to the wrapper's thread are still emitted.
        QWriteLocker locker(&m_valuesLock);
        m_active.storeRelease(0);
        return;
    }
    if (isActive())
        return;
    // What arrives during a replay is queued and replayed in the next round; the flag is set
    // under the lock only once the queue is empty, so nothing is lost, doubled or overtaken.
    for (;;) {
        QMap<QString, QList<PendingNotification>> pending;
        {
            QWriteLocker locker(&m_valuesLock);
            if (m_pending.isEmpty()) {
                m_active.storeRelease(1);
                return;
            }
            // The swap empties the queue in one step, so slots run without the lock and other
            // threads can go on queueing meanwhile.
            pending.swap(m_pending);
        }
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            for (const PendingNotification &record : it.value())
                emitRecord(it.key(), record);
        }
    }
}

bool NotificationWrapper::isActive() const
{
    return m_active.loadAcquire() != 0;
}

bool NotificationWrapper::isAutomatic() const
{
    return m_automatic;
}

// An inactive wrapper counts as invalid even with its registrations in place. An automatic one
// needs all three handles, the other kind a valid attribute.
bool NotificationWrapper::isValid() const
{
    if (!isActive())
        return false;
    if (m_automatic)
        return m_createHandle && m_updateHandle && m_deleteHandle;
    return m_attribute && m_attribute->isValid();
}

void NotificationWrapper::setUpdateFailuresHeard(const bool &heard)
{
    // Remembered even without a handle, so that a copy can take the setting over.
    m_failuresHeard = heard;
    if (m_updateHandle)
        m_updateHandle->setFailuresHeard(heard);
}

void NotificationWrapper::setUpdatesHeardOnWriter(const bool &onWriter)
{
    // Set before the handle is told, so that when this is switched on, the first update heard on
    // the writing thread is already posted.
    m_updatesOnWriter.storeRelease(onWriter ? 1 : 0);
    if (m_updateHandle)
        m_updateHandle->setCalledOnWriter(onWriter);
}

void NotificationWrapper::connectUpdateHandler(const std::function<void()> &handler)
{
    if (!handler)
        return;
    // Wrapped to ignore the value, so both kinds of handler share one list and run in the order of
    // connection.
    appendUpdateHandler([handler](const QVariant &) { handler(); });
}

void NotificationWrapper::appendUpdateHandler(const std::function<void(const QVariant &)> &handler)
{
    QWriteLocker locker(&m_handlersLock);
    m_updateHandlers.append(handler);
}

void NotificationWrapper::onCreate(const QString &path,
                                   const Bramlet::Notification::CreatePoint &point,
                                   const bool &success, const QVariant &reported,
                                   const quint64 &serial)
{
    if (!success)
        return;
    QVariant value = reported;
    // Without a serial the current value is read instead of taking the reported one; if that
    // fails, the creation is still reported, with an invalid value.
    if (serial == 0) {
        const auto query = m_repository->getAttributesQueryInterface();
        if (!query || !query->readAttributeValue(path, value, 0))
            value = QVariant();
    }
    QWriteLocker locker(&m_valuesLock);
    // An update of the new attribute may have been handled first on another thread. Its value is
    // already recorded, and reporting the creation after it would take receivers back to an older
    // one.
    if (m_lastValues.contains(path))
        return;
    m_lastValues.insert(path, value);
    if (serial != 0)
        m_lastSerials.insert(path, serial);
    // A creation goes out as an update with an invalid old value, so receivers hear of it through
    // updateSuccessful.
    deliver(path, {QVariant(), value, QVariant::fromValue(point), PendingUpdated});
}

void NotificationWrapper::onNotification(const QString &path,
                                         const Bramlet::Notification::UpdatePoint &point,
                                         const Bramlet::Notification::UpdateResult &result,
                                         const QVariant &, const QVariant &newValue,
                                         const quint64 &serial)
{
    const bool posted = m_updatesOnWriter.loadAcquire() != 0;
    QWriteLocker locker(&m_valuesLock);
    // A failed write leaves the last value and serial alone. Its record carries the refused value
    // first and the result second.
    if (result != Bramlet::Notification::UpdateSucceeded) {
        deliver(path,
                {newValue, QVariant::fromValue(result), QVariant::fromValue(point), PendingFailed},
                posted);
        return;
    }
    // Each map looked up once: the path is long, and the same one comes at every write.
    if (serial != 0) {
        // With 7 recorded, a report with serial 6 or 7 is dropped, while 8 is recorded and goes
        // on. A serial of 0 skips this check.
        const auto known = m_lastSerials.find(path);
        if (known == m_lastSerials.end())
            m_lastSerials.insert(path, serial);
        else if (serial <= known.value())
            return;
        else
            known.value() = serial;
    }
    QVariant oldValue = newValue;
    const auto last = m_lastValues.find(path);
    if (last == m_lastValues.end()) {
        oldValue = QVariant();
        m_lastValues.insert(path, newValue);
    } else {
        // With 3 recorded and 5 reported, oldValue starts as 5; the swap leaves 5 in the map and 3
        // in oldValue, with a single lookup.
        std::swap(oldValue, last.value());
    }
    deliver(path, {oldValue, newValue, QVariant::fromValue(point), PendingUpdated}, posted);
}

void NotificationWrapper::onDelete(const QString &path,
                                   const Bramlet::Notification::DeletePoint &point,
                                   const bool &success)
{
    if (!success)
        return;
    QWriteLocker locker(&m_valuesLock);
    // The entry must go: a path still in the map would make onCreate drop the report when the
    // attribute is created again. The serial goes too, so that new writes are not measured against
    // the old one.
    const QVariant lastValue = m_lastValues.take(path);
    m_lastSerials.remove(path);
    deliver(path, {QVariant(), lastValue, QVariant::fromValue(point), PendingDeleted});
}

// setActive changes the flag to active under the same lock, so no report can enter the queue after
// it was found empty. Slots connected directly run inside the lock on the emitting thread; it is
// recursive, so they may call setActive there.
void NotificationWrapper::deliver(const QString &path, const PendingNotification &record,
                                  const bool posted)
{
    if (!isActive()) {
        m_pending[path].append(record);
        return;
    }
    if (posted) {
        // Posted in the order of the values lock; dropped with the wrapper, as a queued signal.
        QMetaObject::invokeMethod(
            this, [this, path, record] { emitRecord(path, record); }, Qt::QueuedConnection);
        return;
    }
    emitRecord(path, record);
}

void NotificationWrapper::emitRecord(const QString &path, const PendingNotification &record)
{
    // The meaning of first and second depends on the kind: old and new value for an update,
    // refused value and result for a failure, nothing and the last value for a deletion. The
    // handlers that fill the record must keep to this.
    switch (record.kind) {
    case PendingUpdated:
        Q_EMIT updateSuccessful(path, record.second, record.first);
        break;
    case PendingFailed:
        Q_EMIT updateFailed(path, record.point.value<Bramlet::Notification::UpdatePoint>(),
                            record.second.value<Bramlet::Notification::UpdateResult>(),
                            record.first);
        break;
    case PendingDeleted:
        Q_EMIT pathDeleted(path, record.second);
        break;
    }
}

void NotificationWrapper::onUpdateSuccessful(const QString &, const QVariant &newValue,
                                             const QVariant &)
{
    // Called without the lock, so that a handler may connect further handlers.
    QList<std::function<void(const QVariant &)>> handlers;
    {
        // This lock is not recursive: a handler that connects another one while it is held would
        // wait for itself.
        QReadLocker locker(&m_handlersLock);
        handlers = m_updateHandlers;
    }
    for (const auto &handler : std::as_const(handlers))
        handler(newValue);
}

} // namespace Utilities
