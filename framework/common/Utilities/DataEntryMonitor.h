#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/CallGuard.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <Utilities/FrameworkVisitor.h>

#include <Bramlet/AppData/AppDataTypes.h>

#include <QSet>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Utilities {

// Watches one data entry: its load status and the uuid of every element added to it or updated
// in it, reported to the callback given at initialisation or, without one, as signals. An entry
// named by classification and name or by uuid is awaited until it exists, and again after it
// has been deleted. Reports run on the core's notification pool inside the monitor's lock.
class QUENBY_EXPORT DataEntryMonitor
    : public Shared::Synchronization::SharedLockable<DataEntryMonitor>,
      public FrameworkVisitor
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<DataEntryMonitor>;
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
    using ConstEntryPtr = std::shared_ptr<const Bramlet::AppData::Interfaces::DataEntryInterface>;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;
    using ConstElementPtr =
        std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface>;
    using Callback = std::function<void(const QString &)>;

    enum LoadStatus { Undefined = 0, Loading = 1, Loaded = 2, NotLoaded = 3 };
    enum InitType { ByClassificationAndName = 0, ByUuid = 1, ByEntry = 2 };

    explicit DataEntryMonitor(const QString &id = QString());
    ~DataEntryMonitor() override;

    QString getId() const override;

    bool initializeEntryMonitor(const QString &classification, const QString &name,
                                const Callback &callback);
    bool initializeEntryMonitor(const QString &uuid, const Callback &callback);
    bool initializeEntryMonitor(const EntryPtr &entry, const Callback &callback);
    void uninitializeEntryMonitor();

    EntryPtr getEntry();
    ConstEntryPtr getEntry() const;
    ElementPtr getElement(const QString &uuid);
    ConstElementPtr getElement(const QString &uuid) const;
    LoadStatus getLoadStatus() const;

Q_SIGNALS:
    void loadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus) const;
    void elementAdded(const QString &uuid) const;
    void elementUpdated(const QString &uuid) const;

private Q_SLOTS:
    void onLoadStatusChanged() const;
    void onElementAdded(const QString &elementUuid) const;
    void onElementUpdated(const QString &elementUuid) const;

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    // reportHeld: the entry came while the monitor waited for it (see reportHeldElements).
    bool initializeEntryMonitorInternal(const EntryPtr &entry, const InitType &type,
                                        const Callback &callback, const bool &reportHeld = false);
    // Waits for the entry that the lookup finds once the wait path reports a creation.
    bool initializeAwaitedEntry(const QString &waitPath, const std::function<EntryPtr()> &lookup,
                                const InitType &type, const Callback &callback);
    // The callback when one is set, else the signal.
    void reportElement(const QString &elementUuid,
                       void (DataEntryMonitor::*signal)(const QString &) const) const;
    // Under the lock, after the element examiners are registered: reports the elements that a
    // volatile entry holds already. It came while the monitor waited, so each was appended since,
    // and its creation may have been reported before the examiners existed.
    void reportHeldElements(const Bramlet::AppData::Interfaces::DataEntryInterface &entry);
    void releaseNotificationRegistrations();
    LoadStatus convertEntryLoadStatus(const Bramlet::AppData::LoadStatus &status) const;
    QString joinPath(const QStringList &elements);
    // The uuid of the element at the end of a notified element path.
    QString lastPathElement(const QString &path);

    EntryPtr m_entry;
    ConstEntryPtr m_constEntry;
    QString m_id;
    HandlePtr m_waitRegistration;
    HandlePtr m_loadStatusRegistration;
    HandlePtr m_entryDeleteRegistration;
    HandlePtr m_elementCreateRegistration;
    HandlePtr m_elementUpdateRegistration;
    Callback m_callback;
    // Reported by reportHeldElements: their create reports, if any come, are not repeated.
    mutable QSet<QString> m_heldReported;
    // Shared with every handler: the destructor waits through it for the running ones.
    const Shared::Synchronization::CallGuard::Ptr m_guard =
        Shared::Synchronization::CallGuard::create();
    // Set by the destructor: re-initialisations from running handlers are refused.
    bool m_closing = false;
};

} // namespace Utilities

Q_DECLARE_METATYPE(Utilities::DataEntryMonitor::LoadStatus)
