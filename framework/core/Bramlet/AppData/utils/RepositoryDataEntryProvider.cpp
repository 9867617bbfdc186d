/*
 * Finds, creates and removes data entries in the repository tree. Lookups go by name link, by uuid
 * or by pattern, and resolve links so that callers receive entries. Creation turns a specification
 * into an EntryInfo and hands it to the pool as a create task on the path made of classification
 * and name; the synchronous variants wait for that task and then look the entry up by uuid.
 * Removal first addresses the storages, then takes loaded entries out of the tree.
 */
#include "RepositoryDataEntryProvider.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Data/Entries/EntryInfo.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"
#include "Bramlet/AppData/utils/StorageNameList.h"

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/Logging/Log.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

namespace Bramlet::AppData::utils {

namespace {

// Whatever a specification holds for an enumeration: the enumeration itself or a number.
template<typename Enumeration>
Enumeration RepositoryDataEntryProviderToEnumeration(const QVariant &value)
{
    // A missing key arrives here as an invalid variant, whose toInt() is 0, so the result is then
    // the enumerator with the value 0.
    if (value.userType() == qMetaTypeId<Enumeration>())
        return value.value<Enumeration>();
    return static_cast<Enumeration>(value.toInt());
}

// Takes the node out of the tree: a throwaway node adopts it and is dropped.
void RepositoryDataEntryProviderDetach(const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    // The holder is given Release as its deleter, so dropping it goes through the hierarchy's own
    // release instead of a plain delete.
    const std::shared_ptr<Shared::Hierarchy::HierarchyNodeInstance> holder(
        new Shared::Hierarchy::HierarchyNodeInstance(), &Shared::Hierarchy::HierarchyNode::Release);
    holder->addChild(node, nullptr);
}

} // namespace

// Root and pool are used without further checks, so both must be valid; the pool is not owned and
// must outlive the provider.
RepositoryDataEntryProvider::RepositoryDataEntryProvider(
    const Shared::Hierarchy::HierarchyNode::Ptr &root, Notification::ThreadPool *pool)
    : AppConfig::InternalSettingsProvider(nullptr), m_root(root), m_pool(pool)
{}

RepositoryDataEntryProvider::~RepositoryDataEntryProvider() = default;

QString RepositoryDataEntryProvider::getPathSeparator() const
{
    // Without settings, or without the key, the separator is empty, so name paths can only be
    // built properly once the settings are available.
    const auto settings = getInternalSettings();
    return settings ? settings->getValue<QString>(QStringLiteral("repository"),
                                                  QStringLiteral("path_separator"), QString())
                    : QString();
}

std::shared_ptr<Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::findByName(const QString &classification, const QString &name) const
{
    // The node at classification and name may be a link, which is followed to the entry; anything
    // that is not an entry gives null.
    return std::dynamic_pointer_cast<Interfaces::DataEntryInterface>(ResolvePathLink(
        m_root->findChildByRelativePath(classification + getPathSeparator() + name)));
}

std::shared_ptr<Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::findByUuid(const QString &uuid) const
{
    // The empty path would name the root instead of an entry.
    if (uuid.isEmpty())
        return nullptr;
    if (const auto entry = std::dynamic_pointer_cast<Interfaces::DataEntryInterface>(
            ResolvePathLink(m_root->findChildByRelativePath(uuid)))) {
        return entry;
    }
    // Entries not reachable from the root by uuid are looked for below each storage, in the order
    // of the name list; the first match wins.
    const StorageNameList storages;
    for (const QString &name : storages.getNames()) {
        const auto storage = storages.findStorage(m_root, name);
        if (const auto entry = std::dynamic_pointer_cast<Interfaces::DataEntryInterface>(
                storage ? storage->findChildByRelativePath(uuid) : nullptr)) {
            return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<const Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::getDataEntryByName(const QString &classification,
                                                const QString &name) const
{
    return findByName(classification, name);
}

std::shared_ptr<Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::getDataEntryByName(const QString &classification, const QString &name)
{
    return findByName(classification, name);
}

std::shared_ptr<const Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::getDataEntryByUuid(const QString &uuid) const
{
    return findByUuid(uuid);
}

std::shared_ptr<Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::getDataEntryByUuid(const QString &uuid)
{
    return findByUuid(uuid);
}

RepositoryDataEntryProvider::EntryList
RepositoryDataEntryProvider::queryDataEntries(const QString &pattern) const
{
    // Keyed by uuid because a pattern can match both an entry and a link to it; the entry is then
    // returned once. The order of the result is unspecified.
    QHash<QString, std::shared_ptr<Interfaces::DataEntryInterface>> entries;
    for (const auto &node : m_root->queryChildren<Shared::Hierarchy::HierarchyNode>(pattern)) {
        // The tree's own nodes, found through its const interface.
        const auto entry = std::dynamic_pointer_cast<Interfaces::DataEntryInterface>(
            ResolvePathLink(std::const_pointer_cast<Shared::Hierarchy::HierarchyNode>(node)));
        if (entry)
            entries.insert(entry->getUuid(), entry);
    }
    return entries.values();
}

QHash<QString, QVariant> RepositoryDataEntryProvider::MakeEntrySpecification(
    const QString &classification, const QString &name, const CategoryType &categoryType,
    const QString &categoryDetail, const PersistenceType &persistence)
{
    // There is no "capacity" key here, so "single_element" decides: false becomes capacity 0 in
    // addDataEntryAsynchronous().
    return {{QStringLiteral("classification"), classification},
            {QStringLiteral("name"), name},
            {QStringLiteral("category_type"), QVariant::fromValue(categoryType)},
            {QStringLiteral("category_detail"), categoryDetail},
            {QStringLiteral("persistence"), QVariant::fromValue(persistence)},
            {QStringLiteral("single_element"), false}};
}

std::shared_ptr<Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::addDataEntry(const QString &storageName, const QString &classification,
                                          const QString &name, const CategoryType &categoryType,
                                          const QString &categoryDetail,
                                          const PersistenceType &persistence)
{
    return addDataEntryExtended(
        storageName,
        MakeEntrySpecification(classification, name, categoryType, categoryDetail, persistence));
}

std::shared_ptr<Interfaces::DataEntryInterface>
RepositoryDataEntryProvider::addDataEntryExtended(const QString &storageName,
                                                  const QHash<QString, QVariant> &specification)
{
    if (!isTaskProcessingEnabled())
        return nullptr;
    if (specification.isEmpty()) {
        MODULE_LOG().warning() << "RepositoryDataEntryProvider::addDataEntryExtended() failed to "
                                  "parse empty entry specification";
        return nullptr;
    }
    // Shared with the create task through its container, so the uuid it holds can be read here
    // once the task has ended.
    const auto info = std::make_shared<Data::Entries::EntryInfo>();
    const auto observer = addDataEntryAsynchronous(storageName, specification, info);
    // Waits without a time limit. The second part of the last value tells whether the creation
    // succeeded.
    if (!observer || !observer->wait(-1) || !observer->getLastValue().second)
        return nullptr;
    return getDataEntryByUuid(info->uuid);
}

bool RepositoryDataEntryProvider::isTaskProcessingEnabled() const
{
    return m_pool->isTaskProcessingEnabled();
}

// Starts the creation and returns its observer without waiting. Null means that no task was
// started: processing is disabled, the source entry is unknown, or the specification is
// incomplete.
Notification::CreateObserver::Ptr RepositoryDataEntryProvider::addDataEntryAsynchronous(
    const QString &storageName, const QHash<QString, QVariant> &specification,
    const std::shared_ptr<Data::Entries::EntryInfo> &info)
{
    if (!isTaskProcessingEnabled())
        return nullptr;
    QString classification = specification.value(QStringLiteral("classification")).toString();
    QString name = specification.value(QStringLiteral("name")).toString();
    CategoryType categoryType = RepositoryDataEntryProviderToEnumeration<CategoryType>(
        specification.value(QStringLiteral("category_type")));
    QString categoryDetail = specification.value(QStringLiteral("category_detail")).toString();
    // Remembered separately from the value, so that a source entry fills in only what the caller
    // did not give.
    const bool hasPersistence = specification.contains(QStringLiteral("persistence"));
    PersistenceType persistence = RepositoryDataEntryProviderToEnumeration<PersistenceType>(
        specification.value(QStringLiteral("persistence")));
    const bool hasCapacity = specification.contains(QStringLiteral("capacity"));
    quint64 capacity = 0;
    // An explicit capacity wins: capacity 5 with "single_element" true gives 5, "single_element"
    // true alone gives 1, and neither gives 0.
    if (hasCapacity)
        capacity = specification.value(QStringLiteral("capacity")).toULongLong();
    else if (specification.contains(QStringLiteral("single_element")))
        capacity = specification.value(QStringLiteral("single_element")).toBool() ? 1 : 0;

    if (specification.contains(QStringLiteral("entry_src"))) {
        const QString sourceUuid = specification.value(QStringLiteral("entry_src")).toString();
        const auto source = getDataEntryByUuid(sourceUuid);
        if (!source) {
            MODULE_LOG().warning() << "RepositoryDataEntryProvider::addDataEntryAsynchronous() "
                                      "could not get the source entry with "
                                   << "uuid=" << sourceUuid;
            return nullptr;
        }
        // Unlike the other properties, the category is taken from the source even when the
        // specification names one. A source without a category gives Unknown, which is refused
        // below.
        const auto category = source->getCategory();
        categoryType = category ? category->getCategoryType() : Unknown;
        categoryDetail = category ? category->getCategoryDetail() : QString();
        if (classification.isEmpty())
            classification = source->getClassification();
        if (name.isEmpty())
            name = source->getName();
        // Tests for the key, not the value: a persistence given as UnknownPersistence is not
        // replaced and ends in a refusal below.
        if (!hasPersistence)
            persistence = source->getPersistence();
        if (!hasCapacity)
            capacity = source->getCapacity();
        info->sourceUuid = sourceUuid;
        if (specification.contains(QStringLiteral("elements_list"))) {
            info->copyElements = true;
            info->elementUuids
                << specification.value(QStringLiteral("elements_list")).toStringList();
            const auto query = source->getQueryInterface();
            // A present but empty list means all active elements of the source, unfiltered.
            // Without the key, neither the copy flag nor any uuid is set here.
            if (info->elementUuids.isEmpty() && query) {
                for (const auto &element : query->getDataElements(
                         ActiveElements, Interfaces::DataEntryQueryInterface::PassThroughFilter()))
                    info->elementUuids << element->getUuid();
            }
        }
        // The wanted uuid is honoured only together with "entry_src", as this stands inside that
        // branch.
        if (specification.contains(QStringLiteral("entry_dest")))
            info->uuid = specification.value(QStringLiteral("entry_dest")).toString();
    }
    // Checked after the source had its chance to fill the gaps, so a copy may leave out
    // classification, name and persistence.
    if (classification.isEmpty() || name.isEmpty() || categoryType == Unknown ||
        persistence == UnknownPersistence) {
        return nullptr;
    }
    info->serializeInformation = Data::Entries::EntrySerializeInformation(
        name, classification, Data::Entries::EntryCategory(categoryType, categoryDetail),
        storageName, persistence, capacity);
    // The task is addressed by classification and name below the root; everything else about the
    // entry travels in the container.
    return m_pool->startCreateTask(m_root, classification + getPathSeparator() + name,
                                   QVariant::fromValue(Data::Entries::EntryInfoContainer{info}),
                                   Notification::PostCreate);
}

int RepositoryDataEntryProvider::removeDataEntries(const QString &pattern)
{
    int removed = 0;
    // The matches are collected before the first removal, so the loop does not walk a tree that it
    // is changing. Only entries found loaded are counted.
    for (const auto &entry : queryDataEntries(pattern)) {
        if (removeDataEntry(entry->getUuid()))
            ++removed;
    }
    return removed;
}

bool RepositoryDataEntryProvider::removeDataEntry(const QString &uuid)
{
    // Every named storage is asked, and the individual results are dropped: a storage that does
    // not remove the entry stops neither the others nor the removal from the tree.
    for (const QString &name : StorageNameList().getNames())
        removeDataEntryFromStorage(name, uuid);
    // Whether a loaded entry was found: an entry only stored is removed from its storage, and
    // still reported false.
    return removeLoadedEntry(uuid);
}

bool RepositoryDataEntryProvider::removeLoadedEntry(const QString &uuid)
{
    if (uuid.isEmpty())
        return false;
    const QString separator = Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator();
    QList<std::shared_ptr<Data::Entries::Entry>> entries;
    // The uuid is no pattern: "*" or "?" in it must not reach other entries.
    for (const auto &entry :
         m_root->queryChildren<Data::Entries::Entry>(QStringLiteral("*") + separator + uuid)) {
        // With the uuid "a*" the pattern also matches an entry "ab"; the exact comparison drops
        // it.
        if (entry->getUuid() == uuid)
            entries << std::const_pointer_cast<Data::Entries::Entry>(entry);
    }
    // An entry directly below the root is looked up by its own path and compared in the same way.
    const auto rootEntry =
        std::dynamic_pointer_cast<Data::Entries::Entry>(m_root->findChildByRelativePath(uuid));
    if (rootEntry && rootEntry->getUuid() == uuid)
        entries << rootEntry;

    for (const auto &entry : entries) {
        // The entry delete task also takes its index link, element references and load status
        // out of the repository; without a task (the repository is stopping) the entry and its
        // name link only leave the tree.
        const auto observer = m_pool->startDeleteTask(entry, entry->getNodePath()->getFullPath(),
                                                      Notification::PostDelete);
        // Only a task that was started, ended and succeeded finishes the entry; a failed one also
        // falls through to the manual detaching.
        if (observer && observer->wait(-1) && observer->getLastValue().second)
            continue;
        // The link is examined while the entry is still in the tree, because its target is looked
        // up there; detaching the entry first would leave nothing to compare with.
        const auto linkNode =
            m_root->findChildByRelativePath(m_root->getNodePath()->getPathFromPathElements(
                {entry->getClassification(), entry->getName()}));
        const auto link =
            std::dynamic_pointer_cast<AppConfig::Interfaces::AttributeInterface>(linkNode);
        if (link) {
            const QString linked = link->getValue<QString>(QString());
            const auto target =
                linked.isEmpty() ? nullptr : m_root->findChildByRelativePath(linked);
            // The name may by now link to another entry, for example a newer one with the same
            // classification and name, and that link must stay.
            if (target &&
                target->getNodePath()->getFullPath() == entry->getNodePath()->getFullPath())
                RepositoryDataEntryProviderDetach(linkNode);
        }
        RepositoryDataEntryProviderDetach(entry);
    }
    // Tells that a matching entry was found, whichever of the two ways removed it.
    return !entries.isEmpty();
}

bool RepositoryDataEntryProvider::removeDataEntryFromStorage(const QString &storageName,
                                                             const QString &uuid)
{
    const auto storage = StorageNameList().findStorage(m_root, storageName);
    if (!storage) {
        MODULE_LOG().warning() << "RepositoryDataEntryProvider::removeDataEntryFromStorage() "
                                  "unknown storage name '"
                               << storageName << "' cannot remove entry";
        return false;
    }
    const auto implementation = storage->getImplementation();
    // A storage without an implementation reports false, as does one that could not remove the
    // entry.
    return implementation && implementation->removeDataEntry(uuid);
}

} // namespace Bramlet::AppData::utils
