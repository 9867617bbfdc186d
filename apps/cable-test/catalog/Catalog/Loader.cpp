/*
 * Ties a catalogue type to whichever storage is current and selects freshly saved elements. A
 * storage name, read at construction or reported later, passes through dacStorageNameChanged to
 * the storage monitor; when that reports Loaded, the type's data entry is looked up or created and
 * its uuid published. Separately, the entry monitor reports added elements, and a pool task
 * compares each with last_created before it may write current. Both paths publish their results
 * only through attributes.
 */
#include "Loader.h"

#include "CatalogAttributes.h"
#include "EntryFromValue.h"

#include <CommonDRELM/DataEntry.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/StorageMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QThreadPool>

namespace Catalog {

namespace {

QString LoaderMonitorName(const QString &typeKey)
{
    return QStringLiteral("%1_monitor").arg(typeKey);
}

// The work of one added element; it holds no reference to the loader, which may go away while
// the task waits in the pool.
void LoaderLoadElement(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element,
    const QString &lastCreatedPath, const QString &currentPath)
{
    if (!element)
        return;
    const auto query = element->getQueryInterface();
    const auto parsed = query ? query->getParsedData() : nullptr;
    // Checked before the selection is touched, so an element that cannot be read as a data entry
    // is logged and not made current here.
    if (!parsed || !EntryFromValue<CommonDRELM::DataEntryConstPtr>(*parsed)) {
        MODULE_LOG().warning() << "Loader::loadElement() failed to read data entry from element="
                               << element->getUuid();
        return;
    }
    // Only the element an editor has just saved becomes current: imports, other storages and
    // other writers never change the selection a measurement reads.
    const QString lastCreated = ReadCatalogText(lastCreatedPath);
    // The editor writes an empty last_created after a failed save, so empty means that no element
    // is awaited. With last_created at A, an added B leaves current alone and an added A selects
    // itself.
    if (!lastCreated.isEmpty() && lastCreated == element->getUuid())
        WriteCatalogAttribute(currentPath, element->getUuid());
}

} // namespace

Loader::Loader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &typeKey,
               const QString &classification, const QString &entryName,
               const QStringList &basicPropertyNames, int categoryType,
               const QString &categoryDetail)
    : QObject(nullptr)
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_categoryType(categoryType)
    , m_categoryDetail(categoryDetail)
    , m_storageMonitor(std::make_shared<Utilities::StorageMonitor>(LoaderMonitorName(typeKey)))
    , m_entryMonitor(std::make_shared<Utilities::DataEntryMonitor>(LoaderMonitorName(typeKey)))
    , m_storageNameNotification(std::make_shared<Utilities::NotificationWrapper>(
          catalogPath(Attributes::cCurrentStorage), true, false))
{
    // The connections come before any monitor starts, so a report made at once still has a
    // receiver.
    connect(this, &Loader::dacStorageNameChanged, this, &Loader::onDacStorageNameChanged);
    connect(m_storageMonitor.get(), &Utilities::StorageMonitor::loadStatusChanged, this,
            [this](const Utilities::StorageMonitor::LoadStatus &status) {
                onStorageLoadStatusChanged(status);
            });
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &Loader::onElementAdded);

    const QString storageName = ReadCatalogText(catalogPath(Attributes::cCurrentStorage));

    m_storageNameNotification->connectUpdateHandler<QString>(
        [this](const QString &name) { Q_EMIT dacStorageNameChanged(name); });
    m_storageNameNotification->setActive(true);

    m_entryMonitor->initializeEntryMonitor(getClassification(), getEntryName(), nullptr);

    // Queued: a storage that is loaded already reports at once, and the entry check calls
    // appendDefaultElements, which must reach the derived loader, not this base under
    // construction.
    if (!storageName.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, storageName] { Q_EMIT dacStorageNameChanged(storageName); },
            Qt::QueuedConnection);
}

Loader::~Loader()
{
    // The notification first: its handler reaches this object.
    m_storageNameNotification.reset();
}

// Does nothing, for types without default elements; a derived loader overrides it to fill a new
// entry before its uuid is published.
void Loader::appendDefaultElements(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry)
{
    Q_UNUSED(entry)
}

// Runs in the caller's thread, unlike onElementAdded, which does the same work in the pool.
void Loader::loadElement(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    LoaderLoadElement(element, typePath(Attributes::cLastCreated), typePath(Attributes::cCurrent));
}

void Loader::onElementAdded(const QString &strUuid)
{
    // The task gets copies of the paths and its own share of the monitor, so the monitor lives
    // until the task ends even if the loader is destroyed first.
    QThreadPool::globalInstance()->start([monitor = m_entryMonitor, uuid = strUuid,
                                          lastCreated = typePath(Attributes::cLastCreated),
                                          current = typePath(Attributes::cCurrent)] {
        LoaderLoadElement(monitor->getElement(uuid), lastCreated, current);
    });
}

// An empty name is ignored: the monitor goes on with the storage it had.
void Loader::onDacStorageNameChanged(const QString &storageName)
{
    if (!storageName.isEmpty())
        m_storageMonitor->initializeStorageMonitor(storageName);
}

// The status is an int because the header only forward-declares StorageMonitor and so cannot name
// its nested enum.
void Loader::onStorageLoadStatusChanged(int status)
{
    if (status != Utilities::StorageMonitor::Loaded)
        return;
    const auto storage = m_storageMonitor->getStorage();
    const auto query = storage ? storage->getQueryInterface() : nullptr;
    if (!query)
        return;
    QHash<QString, QPair<QString, QString>> entries;
    query->getDataEntriesInformation(entries);
    const QPair<QString, QString> wanted(getClassification(), getEntryName());
    // Keys are entry uuids, values are classification and name. The scan comes before creation, so
    // a storage that already lists the pair gets neither a second entry nor another set of
    // defaults.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value() == wanted) {
            WriteCatalogAttribute(typePath(Attributes::cEntry), it.key());
            return;
        }
    }
    const auto appData = getAppData();
    const auto repositoryEntries = appData ? appData->getDataEntryInterface() : nullptr;
    const auto entry = repositoryEntries
                           ? repositoryEntries->addDataEntry(
                                 storage->getName(), getClassification(), getEntryName(),
                                 Bramlet::AppData::CategoryType(m_categoryType), m_categoryDetail,
                                 Bramlet::AppData::Persistent)
                           : nullptr;
    // Without a repository or a created entry nothing is published, and the entry attribute keeps
    // its former value.
    if (!entry)
        return;
    // Filled before it is published, so whoever follows the attribute to the new entry finds the
    // default elements in place.
    appendDefaultElements(entry);
    WriteCatalogAttribute(typePath(Attributes::cEntry), entry->getUuid());
}

} // namespace Catalog
