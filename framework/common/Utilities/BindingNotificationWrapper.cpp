#include "BindingNotificationWrapper.h"

#include "Utilities/CoreLibrary.h"

namespace Utilities {

BindingNotificationWrapper::BindingNotificationWrapper(
    const NotificationWrapper::RepositoryPtr &repository)
    : QObject(nullptr), m_repository(repository)
{}

BindingNotificationWrapper::BindingNotificationWrapper()
    : BindingNotificationWrapper(GetAppConfigRepositoryInterface())
{}

BindingNotificationWrapper::~BindingNotificationWrapper()
{
    disconnect();
    m_watchers.clear();
}

bool BindingNotificationWrapper::addBinding(const QVariant &boundValue,
                                            const QString &attributePath)
{
    const NotificationWrapper::Ptr watcher = createWatcher(attributePath);
    connect(watcher.get(), &NotificationWrapper::updateSuccessful, this,
            [this, boundValue](const QString &strFullPath, const QVariant &newValue,
                               const QVariant &oldValue) {
                onUpdateSuccessful(boundValue, strFullPath, newValue, oldValue);
            });
    connect(watcher.get(), &NotificationWrapper::updateFailed, this,
            [this, boundValue](const QString &strFullPath,
                               const Bramlet::Notification::UpdatePoint &eUpdatePoint,
                               const Bramlet::Notification::UpdateResult &eUpdateResult,
                               const QVariant &newValue) {
                onUpdateFailed(boundValue, strFullPath, eUpdatePoint, eUpdateResult, newValue);
            });
    keepActiveWatcher(watcher);
    return true;
}

void BindingNotificationWrapper::onUpdateSuccessful(const QVariant &boundValue,
                                                    const QString &strFullPath,
                                                    const QVariant &newValue,
                                                    const QVariant &oldValue)
{
    Q_EMIT updateSuccessful(boundValue, strFullPath, newValue, oldValue);
}

void BindingNotificationWrapper::onUpdateFailed(
    const QVariant &boundValue, const QString &strFullPath,
    const Bramlet::Notification::UpdatePoint &eUpdatePoint,
    const Bramlet::Notification::UpdateResult &eUpdateResult, const QVariant &newValue)
{
    Q_EMIT updateFailed(boundValue, strFullPath, eUpdatePoint, eUpdateResult, newValue);
}

NotificationWrapper::Ptr
BindingNotificationWrapper::createWatcher(const QString &attributePath) const
{
    return NotificationWrapper::Ptr(
        new NotificationWrapper(m_repository, attributePath, true, false),
        [](NotificationWrapper *watcher) { watcher->deleteLater(); });
}

void BindingNotificationWrapper::keepActiveWatcher(const NotificationWrapper::Ptr &watcher)
{
    // Activated once everything is connected: what arrived meanwhile is replayed now.
    watcher->setActive(true);
    m_watchers.append(watcher);
}

} // namespace Utilities
