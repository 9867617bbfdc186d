#pragma once

#include <Shared/Export.h>

#include <Bramlet/Core/CoreMetaTypes.h>

#include <QAtomicInt>
#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
class RepositoryInterface;
} // namespace Bramlet::AppConfig::Interfaces
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Utilities {

// Watches one path (wildcards allowed) of the configuration repository and turns the core's
// pool-thread callbacks into signals, and into handlers that run in the wrapper's own thread.
// An inactive wrapper queues what arrives and replays it when it is activated, so an owner can
// connect after construction without missing a change.
class QUENBY_EXPORT NotificationWrapper : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<NotificationWrapper>;
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    NotificationWrapper(const RepositoryPtr &repository, const QString &path, const bool &automatic,
                        const bool &active);
    NotificationWrapper(const RepositoryPtr &repository, const QStringList &pathElements,
                        const bool &automatic, const bool &active);
    // On the application's configuration repository.
    NotificationWrapper(const QString &path, const bool &automatic, const bool &active);
    NotificationWrapper(const QStringList &pathElements, const bool &automatic, const bool &active);
    // Registers examiners of its own, hearing failures as the other does; handlers, last values
    // and queue are not copied.
    NotificationWrapper(const NotificationWrapper &other);
    ~NotificationWrapper() override;

    // Activation replays the queue: paths in order, the reports of a path in order of arrival,
    // so that the last one carries the current value.
    void setActive(const bool &active);
    bool isActive() const;
    bool isAutomatic() const;
    bool isValid() const;
    // Whether failed writes of the watched paths reach the wrapper (updateFailed, also queued
    // while inactive); on by default. Off, the core hands them to no thread: for an owner that
    // has no use for them.
    void setUpdateFailuresHeard(const bool &heard);
    // Whether updates are heard on the thread that writes them instead of a thread of the
    // notification pool, and emitted on the wrapper's thread as a posted call; off by default.
    // For a wrapper whose receivers live on its thread: they get every report in the same order,
    // without the pool's thread between the writer and them.
    void setUpdatesHeardOnWriter(const bool &onWriter);

    // Handlers run after each successful update, in the wrapper's thread. An empty function is
    // ignored; a handler may connect further handlers, which are called from the next update on.
    void connectUpdateHandler(const std::function<void()> &handler);
    template<typename T> void connectUpdateHandler(const std::function<void(const T &)> &handler)
    {
        if (!handler)
            return;
        appendUpdateHandler([handler](const QVariant &value) { handler(ValueAs<T>(value)); });
    }

Q_SIGNALS:
    void updateSuccessful(const QString &strFullPath, const QVariant &newValue,
                          const QVariant &oldValue);
    void updateFailed(const QString &strFullPath,
                      const Bramlet::Notification::UpdatePoint &eUpdatePoint,
                      const Bramlet::Notification::UpdateResult &eUpdateResult,
                      const QVariant &newValue);
    void pathDeleted(const QString &strFullPath, const QVariant &lastValue);

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    enum PendingKind : qint32 { PendingUpdated = 0, PendingFailed = 1, PendingDeleted = 2 };
    struct PendingNotification
    {
        QVariant first;
        QVariant second;
        QVariant point;
        qint32 kind;
    };

    // The held value, else the converted one, else T().
    template<typename T> static T ValueAs(const QVariant &value)
    {
        if constexpr (std::is_same_v<T, QVariant>) {
            return value;
        } else {
            if (value.userType() == qMetaTypeId<T>())
                return value.value<T>();
            QVariant converted = value;
            if (converted.convert(qMetaTypeId<T>()))
                return converted.value<T>();
            return T();
        }
    }

    void appendUpdateHandler(const std::function<void(const QVariant &)> &handler);
    // The value and serial of a creation come with the report (a serial of 0: none, the value is
    // read then). A write whose serial is not above the one recorded for its path is not
    // reported: the recorded value already holds it (it was read for the creation, or reported
    // before), or a later write of it was reported first.
    void onCreate(const QString &path, const Bramlet::Notification::CreatePoint &point,
                  const bool &success, const QVariant &value, const quint64 &serial);
    void onNotification(const QString &path, const Bramlet::Notification::UpdatePoint &point,
                        const Bramlet::Notification::UpdateResult &result, const QVariant &oldValue,
                        const QVariant &newValue, const quint64 &serial);
    void onDelete(const QString &path, const Bramlet::Notification::DeletePoint &point,
                  const bool &success);
    void onUpdateSuccessful(const QString &strFullPath, const QVariant &newValue,
                            const QVariant &oldValue);
    // Emits the record now, or queues it while inactive. Called under the values lock, so the
    // reports of one path leave in the order in which their values were recorded.
    // Posted to the wrapper's thread instead, when asked.
    void deliver(const QString &path, const PendingNotification &record, bool posted = false);
    void emitRecord(const QString &path, const PendingNotification &record);

    RepositoryPtr m_repository;
    QString m_path;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface> m_attribute;
    bool m_automatic;
    QAtomicInt m_active;
    bool m_failuresHeard = true;
    QAtomicInt m_updatesOnWriter{0};
    HandlePtr m_updateHandle;
    HandlePtr m_createHandle;
    HandlePtr m_deleteHandle;
    mutable QReadWriteLock m_valuesLock{QReadWriteLock::Recursive};
    QMap<QString, QVariant> m_lastValues;
    // The serial of each last value (0: not known).
    QMap<QString, quint64> m_lastSerials;
    // Per path in order of arrival.
    QMap<QString, QList<PendingNotification>> m_pending;
    mutable QReadWriteLock m_handlersLock{QReadWriteLock::NonRecursive};
    QList<std::function<void(const QVariant &)>> m_updateHandlers;
};

} // namespace Utilities
