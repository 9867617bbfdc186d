#pragma once

#include <Bramlet/Notification/utils/NotificationHandleProvider.h>

#include <QReadWriteLock>

namespace Bramlet::Notification::utils {

// The handle a module holds. It forwards to its inner handle until invalidated; the uuid is
// kept after that, so that the release of an invalidated handle still unregisters it.
class WrappedNotificationHandle : public Interfaces::NotificationHandleInterface,
                                  public NotificationHandleProvider
{
public:
    using Ptr = std::shared_ptr<WrappedNotificationHandle>;

    explicit WrappedNotificationHandle(
        const std::shared_ptr<Interfaces::NotificationHandleInterface> &handle);
    ~WrappedNotificationHandle() override;

    void invalidate() override;
    bool isValid() const override;
    int getNotificationType() const override;
    bool isActive() const override;
    QString getUuid() const override;
    QString getPath() const override;
    bool setActive(const bool &active) override;
    void setFailuresHeard(const bool &heard) override;
    void setCalledOnWriter(const bool &onWriter) override;

    std::shared_ptr<Interfaces::NotificationHandleInterface> getNotificationHandle() const override;

private:
    std::shared_ptr<Interfaces::NotificationHandleInterface> lockedHandle() const;

    std::shared_ptr<Interfaces::NotificationHandleInterface> m_handle;
    std::weak_ptr<Interfaces::NotificationHandleInterface> m_weakHandle;
    const QString m_uuid;
    mutable QReadWriteLock m_lock;
};

} // namespace Bramlet::Notification::utils
