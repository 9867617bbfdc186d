#pragma once

#include <Shared/AtomicExchange.h>
#include <Shared/Export.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}

namespace Utilities {

// Makes the local attribute an alias of the linked one: it is the custom data object of the
// local attribute (its creator passes it to createCustomAttribute). Reads yield the linked
// value, writes are passed on to the linked attribute, and observers of the local path hear of
// every change of the linked one.
class QUENBY_EXPORT AttributeLink
    : public QObject,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface,
      public FrameworkVisitor
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    using Ptr = std::shared_ptr<AttributeLink>;

    // Written to the local path, it makes the repository report a change of the linked value:
    // the value carried, as the linked attribute reported it, else the linked value now.
    struct AttributeLinkUpdateTag
    {
        QVariant value;
    };

    AttributeLink(const QString &localPath, const QString &linkedPath);
    ~AttributeLink() override;

    QString getLocalPath() const;
    QString getLinkedPath() const;

    // The value of an update tag being written, else the linked value.
    bool read(const QVariant &stored, QVariant &value) const override;
    // Accepts only the update tag; anything else is refused here and written to the linked path
    // from the link's own thread.
    bool write(QVariant &stored, const QVariant &requested) const override;

Q_SIGNALS:
    void changeLinkedPath(const QVariant &value) const;

private Q_SLOTS:
    void onRemoteLinkUpdate(const QVariant &newValue);
    void onChangeLinkedPath(const QVariant &value);

private:
    using TargetPtr = std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributeInterface>;
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    TargetPtr findTarget();

    QString m_localPath;
    QString m_linkedPath;
    mutable TargetPtr m_cachedTarget;
    NotificationWrapper::Ptr m_targetWatcher;
    HandlePtr m_creationHandle;
    HandlePtr m_deletionHandle;
    mutable Shared::AtomicExchange<TargetPtr> m_targetExchange;
    // Set by the write of an update tag and taken by the read-back of that write, both under the
    // local attribute's lock.
    mutable QVariant m_reported;
};

} // namespace Utilities

Q_DECLARE_METATYPE(Utilities::AttributeLink::AttributeLinkUpdateTag)
