#pragma once

#include <Shared/Export.h>

#include <Utilities/NotificationWrapper.h>

#include <QList>

namespace Utilities {

// Watches any number of attribute paths and reports their updates through its own signals,
// tagged with the value bound to the path, or hands the new values to typed handlers. It
// writes nothing. Bindings are added from the object's own thread and live as long as it.
class QUENBY_EXPORT BindingNotificationWrapper : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<BindingNotificationWrapper>;

    explicit BindingNotificationWrapper(const NotificationWrapper::RepositoryPtr &repository);
    // On the application's configuration repository.
    BindingNotificationWrapper();
    ~BindingNotificationWrapper() override;

    bool addBinding(const QVariant &boundValue, const QString &attributePath);
    // The handler runs the way the notification wrapper runs its update handlers.
    template<typename T>
    bool addBinding(const std::function<void(const T &)> &handler, const QString &attributePath)
    {
        const NotificationWrapper::Ptr watcher = createWatcher(attributePath);
        watcher->connectUpdateHandler<T>(handler);
        keepActiveWatcher(watcher);
        return true;
    }
    template<typename T>
    bool addIdentifiedBinding(const QString &identifier,
                              const std::function<void(const QString &, const T &)> &handler,
                              const QString &attributePath)
    {
        return addBinding<T>(std::function<void(const T &)>([identifier, handler](const T &value) {
                                 if (handler)
                                     handler(identifier, value);
                             }),
                             attributePath);
    }

    // The same two with the path first; the bound text is the handler's first argument.
    template<typename T>
    bool addNotification(const QString &attributePath,
                         const std::function<void(const T &)> &handler)
    {
        return addBinding<T>(handler, attributePath);
    }
    template<typename T>
    bool addBoundNotification(const QString &attributePath,
                              const std::function<void(const QString &, const T &)> &handler,
                              const QString &boundText)
    {
        return addIdentifiedBinding<T>(boundText, handler, attributePath);
    }

Q_SIGNALS:
    void updateSuccessful(const QVariant &boundValue, const QString &strFullPath,
                          const QVariant &newValue, const QVariant &oldValue);
    void updateFailed(const QVariant &boundValue, const QString &strFullPath,
                      const Bramlet::Notification::UpdatePoint &eUpdatePoint,
                      const Bramlet::Notification::UpdateResult &eUpdateResult,
                      const QVariant &newValue);

private Q_SLOTS:
    void onUpdateSuccessful(const QVariant &boundValue, const QString &strFullPath,
                            const QVariant &newValue, const QVariant &oldValue);
    void onUpdateFailed(const QVariant &boundValue, const QString &strFullPath,
                        const Bramlet::Notification::UpdatePoint &eUpdatePoint,
                        const Bramlet::Notification::UpdateResult &eUpdateResult,
                        const QVariant &newValue);

private:
    // An inactive automatic watcher on the path, deleted later by its thread's event loop.
    NotificationWrapper::Ptr createWatcher(const QString &attributePath) const;
    void keepActiveWatcher(const NotificationWrapper::Ptr &watcher);

    NotificationWrapper::RepositoryPtr m_repository;
    QList<NotificationWrapper::Ptr> m_watchers;
};

} // namespace Utilities
