#include "DataEntryMonitor.h"

#include "Utilities/RepositoryMonitor_p.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

namespace Utilities {

using Shared::Synchronization::ScopedLock;

DataEntryMonitor::DataEntryMonitor(const QString &id)
    : SharedLockable<DataEntryMonitor>(QMutex::Recursive), m_id(id)
{
    if (!QMetaType::isRegistered(QMetaType::type("Utilities::DataEntryMonitor::LoadStatus")))
        qRegisterMetaType<LoadStatus>("Utilities::DataEntryMonitor::LoadStatus");
}

DataEntryMonitor::~DataEntryMonitor()
{
    // Before the monitor's lock: a running report holds the guard and may want the lock.
    m_guard->close();
    {
        const ScopedLock lock(this);
        m_closing = true;
    }
    RepositoryMonitor::TakeRegistrations(
        this, {&m_waitRegistration, &m_loadStatusRegistration, &m_elementCreateRegistration,
               &m_elementUpdateRegistration, &m_entryDeleteRegistration});
    m_callback = nullptr;
}

QString DataEntryMonitor::getId() const
{
    const ScopedLock lock(this);
    return m_id;
}

bool DataEntryMonitor::initializeEntryMonitor(const QString &classification, const QString &name,
                                              const Callback &callback)
{
    if (classification.isEmpty() || name.isEmpty()) {
        releaseNotificationRegistrations();
        MODULE_LOG().warning()
            << "DataEntryMonitor::initializeEntryMonitor() invalid classification or name provided,"
            << " monitoring not initialized";
        return false;
    }
    const auto appData = getAppData();
    return initializeAwaitedEntry(
        joinPath({classification, name}),
        [appData, classification, name]() -> EntryPtr {
            const auto entries = appData ? appData->getDataEntryInterface() : nullptr;
            return entries ? entries->getDataEntryByName(classification, name) : nullptr;
        },
        ByClassificationAndName, callback);
}

bool DataEntryMonitor::initializeEntryMonitor(const QString &uuid, const Callback &callback)
{
    if (uuid.isEmpty()) {
        releaseNotificationRegistrations();
        MODULE_LOG().warning() << "DataEntryMonitor::initializeEntryMonitor() invalid uuid "
                                  "provided, monitoring not initialized";
        return false;
    }
    const auto appData = getAppData();
    return initializeAwaitedEntry(
        joinPath({QStringLiteral("*"), uuid}),
        [appData, uuid]() -> EntryPtr {
            const auto entries = appData ? appData->getDataEntryInterface() : nullptr;
            return entries ? entries->getDataEntryByUuid(uuid) : nullptr;
        },
        ByUuid, callback);
}

bool DataEntryMonitor::initializeEntryMonitor(const EntryPtr &entry, const Callback &callback)
{
    return initializeEntryMonitorInternal(entry, ByEntry, callback);
}

bool DataEntryMonitor::initializeAwaitedEntry(const QString &waitPath,
                                              const std::function<EntryPtr()> &lookup,
                                              const InitType &type, const Callback &callback)
{
    releaseNotificationRegistrations();
    EntryPtr entry;
    RepositoryMonitor::HandlePtr dropped;
    {
        const ScopedLock lock(this);
        if (m_closing)
            return false;
        const auto appData = getAppData();
        const auto notifications = appData ? appData->getNotificationInterface() : nullptr;
        entry = RepositoryMonitor::FindOrAwait<EntryPtr>(
            notifications, waitPath, lookup,
            [this, guard = m_guard, lookup, type, callback] {
                guard->run([&] { initializeEntryMonitorInternal(lookup(), type, callback, true); });
            },
            m_waitRegistration, dropped);
        if (!entry && notifications)
            return true;
    }
    dropped.reset();
    return initializeEntryMonitorInternal(entry, type, callback);
}

bool DataEntryMonitor::initializeEntryMonitorInternal(const EntryPtr &entry, const InitType &type,
                                                      const Callback &callback,
                                                      const bool &reportHeld)
{
    releaseNotificationRegistrations();
    // A replaced delete registration is released after the lock, also from inside its handler.
    HandlePtr replacedDelete;
    const ScopedLock lock(this);
    if (m_closing)
        return false;
    m_callback = callback;
    m_heldReported.clear();
    const auto appConfig = getAppConfig();
    const auto appData = getAppData();
    const auto configNotifications = appConfig ? appConfig->getNotificationInterface() : nullptr;
    const auto dataNotifications = appData ? appData->getNotificationInterface() : nullptr;
    if (!entry || !configNotifications || !dataNotifications) {
        MODULE_LOG().warning() << "DataEntryMonitor::initializeEntryMonitor() provided invalid "
                                  "entry, no notifications registered";
        return false;
    }
    m_entry = entry;
    m_constEntry = entry;

    const QString uuid = entry->getUuid();
    const auto storages = appData->getStorageInterface();
    const auto storage = storages ? storages->getStorage(entry->getStorageName()) : nullptr;
    const QStringList nodeElements =
        storage ? QStringList{storage->getId(), uuid} : QStringList{uuid};
    const QStringList elementElements =
        entry->getPersistence() == Bramlet::AppData::Persistent ? nodeElements : QStringList{uuid};

    m_loadStatusRegistration = configNotifications->registerUpdateExaminer(
        joinPath(QStringList{QStringLiteral("appdata")} + nodeElements +
                 QStringList{QStringLiteral("loaded")}),
        [this, guard = m_guard](const QString &, const Bramlet::Notification::UpdatePoint &,
                                const Bramlet::Notification::UpdateResult &, const QVariant &,
                                const QVariant &) {
            guard->run([this] { onLoadStatusChanged(); });
        },
        Bramlet::Notification::PostUpdate);

    const QString classification = entry->getClassification();
    const QString name = entry->getName();
    // The core reports the deletion of an entry once, when it has ended.
    replacedDelete = m_entryDeleteRegistration;
    m_entryDeleteRegistration = dataNotifications->registerDeleteExaminer(
        joinPath(nodeElements),
        [this, guard = m_guard, type, classification, name, uuid,
         callback](const QString &, const Bramlet::Notification::DeletePoint &, const bool &) {
            // The handle of this call may be replaced and released by the call itself: only the
            // guard keeps the destructor waiting until the call has ended.
            guard->run([&] {
                switch (type) {
                case ByClassificationAndName:
                    initializeEntryMonitor(classification, name, callback);
                    break;
                case ByUuid:
                    initializeEntryMonitor(uuid, callback);
                    break;
                case ByEntry:
                    uninitializeEntryMonitor();
                    break;
                }
            });
        },
        Bramlet::Notification::PostDelete);

    const QString elementPath = joinPath(elementElements + QStringList{QStringLiteral("*")});
    m_elementCreateRegistration = dataNotifications->registerCreateExaminer(
        elementPath,
        [this, guard = m_guard](const QString &path, const Bramlet::Notification::CreatePoint &,
                                const bool &) {
            guard->run([&] {
                if (!path.isEmpty())
                    onElementAdded(lastPathElement(path));
            });
        },
        Bramlet::Notification::PostCreate);
    m_elementUpdateRegistration = dataNotifications->registerUpdateExaminer(
        elementPath,
        [this, guard = m_guard](const QString &path, const Bramlet::Notification::UpdatePoint &,
                                const Bramlet::Notification::UpdateResult &, const QVariant &,
                                const QVariant &) {
            guard->run([&] {
                if (!path.isEmpty())
                    onElementUpdated(lastPathElement(path));
            });
        },
        Bramlet::Notification::PostUpdate);

    Q_EMIT loadStatusChanged(convertEntryLoadStatus(entry->getLoadStatus()));
    if (reportHeld && entry->getPersistence() != Bramlet::AppData::Persistent)
        reportHeldElements(*entry);
    return true;
}

void DataEntryMonitor::reportHeldElements(
    const Bramlet::AppData::Interfaces::DataEntryInterface &entry)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto query = entry.getQueryInterface();
    if (!query)
        return;
    for (const auto &element :
         query->getDataElements(Bramlet::AppData::AllElements, Query::TimeStampSorter())) {
        const QString uuid = element->getUuid();
        m_heldReported.insert(uuid);
        reportElement(uuid, &DataEntryMonitor::elementAdded);
    }
}

void DataEntryMonitor::uninitializeEntryMonitor()
{
    releaseNotificationRegistrations();
    const ScopedLock lock(this);
    m_entry.reset();
    m_constEntry.reset();
}

DataEntryMonitor::EntryPtr DataEntryMonitor::getEntry()
{
    const ScopedLock lock(this);
    return m_entry;
}

DataEntryMonitor::ConstEntryPtr DataEntryMonitor::getEntry() const
{
    const ScopedLock lock(this);
    return m_constEntry;
}

DataEntryMonitor::ElementPtr DataEntryMonitor::getElement(const QString &uuid)
{
    const ScopedLock lock(this);
    const auto query = m_entry ? m_entry->getQueryInterface() : nullptr;
    return query ? query->getDataElementByUuid(uuid) : nullptr;
}

DataEntryMonitor::ConstElementPtr DataEntryMonitor::getElement(const QString &uuid) const
{
    const ScopedLock lock(this);
    const auto query = m_constEntry ? m_constEntry->getQueryInterface() : nullptr;
    return query ? query->getDataElementByUuid(uuid) : nullptr;
}

DataEntryMonitor::LoadStatus DataEntryMonitor::getLoadStatus() const
{
    const ScopedLock lock(this);
    return m_constEntry ? convertEntryLoadStatus(m_constEntry->getLoadStatus()) : Undefined;
}

void DataEntryMonitor::onLoadStatusChanged() const
{
    const ScopedLock lock(this);
    if (m_constEntry)
        Q_EMIT loadStatusChanged(convertEntryLoadStatus(m_constEntry->getLoadStatus()));
}

void DataEntryMonitor::onElementAdded(const QString &elementUuid) const
{
    const ScopedLock lock(this);
    if (m_heldReported.remove(elementUuid))
        return;
    reportElement(elementUuid, &DataEntryMonitor::elementAdded);
}

void DataEntryMonitor::onElementUpdated(const QString &elementUuid) const
{
    reportElement(elementUuid, &DataEntryMonitor::elementUpdated);
}

void DataEntryMonitor::reportElement(const QString &elementUuid,
                                     void (DataEntryMonitor::*signal)(const QString &) const) const
{
    const ScopedLock lock(this);
    if (elementUuid.isEmpty())
        return;
    if (m_callback)
        m_callback(elementUuid);
    else
        Q_EMIT(this->*signal)(elementUuid);
}

void DataEntryMonitor::releaseNotificationRegistrations()
{
    // The entry-delete registration stays: it re-initialises the monitor after a deletion.
    RepositoryMonitor::TakeRegistrations(this, {&m_waitRegistration, &m_loadStatusRegistration,
                                                &m_elementCreateRegistration,
                                                &m_elementUpdateRegistration});
}

DataEntryMonitor::LoadStatus
DataEntryMonitor::convertEntryLoadStatus(const Bramlet::AppData::LoadStatus &status) const
{
    return RepositoryMonitor::ConvertLoadStatus<LoadStatus>(status);
}

QString DataEntryMonitor::joinPath(const QStringList &elements)
{
    const auto appConfig = getAppConfig();
    return appConfig ? appConfig->getPathFromPathElements(elements) : QString();
}

QString DataEntryMonitor::lastPathElement(const QString &path)
{
    const auto appConfig = getAppConfig();
    const QStringList elements =
        appConfig ? appConfig->getPathElementsFromPath(path) : QStringList();
    return elements.isEmpty() ? QString() : elements.last();
}

} // namespace Utilities
