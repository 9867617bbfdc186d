#pragma once

#include <Shared/AtomicExchange.h>
#include <Shared/Export.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QMutex>

#include <optional>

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

    // Written to the local path, it makes the repository report a change of the linked value.
    struct AttributeLinkUpdateTag
    {};

    AttributeLink(const QString &localPath, const QString &linkedPath);
    ~AttributeLink() override;

    QString getLocalPath() const;
    QString getLinkedPath() const;

    // The reported value for the read-back of the link's own update tag, else the linked value.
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
    // The linked attribute's reported value, held only while onRemoteLinkUpdate writes the tag
    // that passes it on: the tag's write marks it taken, the read-back of that write (under the
    // same hold of the local attribute's lock) returns it. A write refused after the tag was
    // taken (no read-back) leaves nothing for a later reader.
    mutable QMutex m_reportLock;
    mutable std::optional<QVariant> m_report;
    mutable bool m_reportTaken = false;
};

} // namespace Utilities

Q_DECLARE_METATYPE(Utilities::AttributeLink::AttributeLinkUpdateTag)
