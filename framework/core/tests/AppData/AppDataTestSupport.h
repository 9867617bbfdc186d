/*
 * Gives the data repository tests a storage back end in memory and a fixture that builds storages,
 * entries and elements around it. Each test gets both repositories reset and initialized; helpers
 * then hang nodes below the root or a storage and run create and delete tasks on the repository's
 * thread pool, waiting for each result. Tasks can reach the back end from other threads, so its
 * records are accessed under its own lock and its switches are atomic. Nodes are released through
 * HierarchyNode::Release, also where a shared pointer owns them.
 */
#pragma once

#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/Data/Elements/Element.h>
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/ClassificationNameEntry.h>
#include <Bramlet/AppData/Data/Entries/Entry.h>
#include <Bramlet/AppData/Data/Entries/EntryCreateTask.h>
#include <Bramlet/AppData/Data/Entries/EntryInfo.h>
#include <Bramlet/AppData/Storages/Storage.h>
#include <Bramlet/AppData/Storages/StorageImplementation.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/HierarchyListPattern.h>

#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>
#include <Shared/Synchronization/ScopedLock.h>

#include "Testing/Helpers.h"

#include <QMap>
#include <QUuid>

#include <gtest/gtest.h>

namespace AppDataTests {

using namespace Bramlet::AppData;
using Data::Elements::Element;
using Data::Elements::ElementCreateData;
using Data::Elements::ElementInfo;
using Data::Elements::ElementUpdateData;
using Data::Entries::ClassificationNameEntry;
using Data::Entries::Entry;
using Data::Entries::EntryCategory;
using Data::Entries::EntryDeserializeInformation;
using Data::Entries::EntryInfo;
using Data::Entries::EntryInfoContainer;
using Data::Entries::EntrySerializeInformation;
using EntryQuery = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
namespace Notification = Bramlet::Notification;

// One stored element of the test back end.
struct StoredElement
{
    bool active = false;
    quint64 timestamp = 0;
    QByteArray raw;
};

// A storage back end that keeps its records in memory and can be told to refuse writes.
class MemoryStorageBackend : public Storages::StorageImplementation
{
public:
    using Ptr = std::shared_ptr<MemoryStorageBackend>;

    // The only way to get an instance, as the constructor is private. The destructor is protected,
    // so the shared pointer cannot use a plain delete and gets a deleter that calls Release. The
    // load hint set here is what entries created on this storage take over.
    static Ptr Make(const QString &name)
    {
        Storages::StorageCreateData data;
        data.name = name;
        data.type = QStringLiteral("memory-test");
        data.options.loadDataHint = LoadData;
        return Ptr(new MemoryStorageBackend(data), [](MemoryStorageBackend *backend) {
            Shared::Hierarchy::HierarchyNode::Release(backend);
        });
    }

    QStringList getTypeNames() const override { return {QStringLiteral("memory-test")}; }
    // There is nothing to open or close, so the back end counts as connected all the time, even
    // after disconnect().
    bool connect() override { return true; }
    bool disconnect() override { return true; }
    bool isConnected() const override { return true; }
    // A second write with the same uuid replaces the record but still raises the counter. The
    // failWrites switch has no effect here; it concerns elements only.
    bool serializeEntry(const QString &uuid,
                        const Data::Entries::EntrySerializeInformation &entry) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        m_entries.insert(uuid, entry);
        ++entryWrites;
        return true;
    }
    // Stores or replaces one element record. A refused call returns before the map is touched, so
    // an earlier record with the same uuid stays as it was. The entry itself need not be known
    // here.
    bool serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                  const ElementUpdateData &data) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        StoredElement element;
        data.getActive(element.active);
        data.getTimestamp(element.timestamp);
        // Three reasons to refuse: the general switch, data without a raw part, or the one time
        // stamp chosen by the test. With refusedTimestamp at 3, elements stamped 1, 2 and 4 are
        // stored and the one stamped 3 fails, which lets a test break a batch in the middle.
        if (failWrites || !data.contains(ElementUpdateData::RawDataKey) ||
            (refusedTimestamp != 0 && element.timestamp == refusedTimestamp))
            return false;
        data.getRawData(element.raw);
        m_elements[entryUuid].insert(elementUuid, element);
        return true;
    }
    // Adds uuid, classification and name of each entry to the caller's hash without clearing it.
    // The result counts the stored entries, not the size of that hash.
    int deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            entries.insert(it.key(), {it->classification, it->name});
        return m_entries.size();
    }
    // Leaves the caller's entry untouched when the uuid is unknown.
    bool deserializeEntryByUuid(const QString &uuid,
                                Data::Entries::EntrySerializeInformation &entry) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        if (!m_entries.contains(uuid))
            return false;
        entry = m_entries.value(uuid);
        return true;
    }
    int deserializeElementsInformationForEntry(const QString &uuid, QStringList &elements) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        // value() returns an empty map for an unknown entry and inserts nothing, so the call then
        // adds no uuid and returns 0. The uuids come sorted, since a QMap keeps its keys in order.
        const QStringList uuids = m_elements.value(uuid).keys();
        elements << uuids;
        return uuids.size();
    }
    // Fills in the activation state and the time stamp for each element found, but the raw data
    // only if the hint is LoadData. With another hint the caller gets an element without its data,
    // which deserializeElementData can deliver later.
    bool deserializeElementsForEntryInternal(const QString &entryUuid, const QString &elementUuid,
                                             ElementUpdateData &data,
                                             const LoadDataHint &hint) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        if (!m_elements.value(entryUuid).contains(elementUuid))
            return false;
        const StoredElement element = m_elements.value(entryUuid).value(elementUuid);
        data.setActive(element.active);
        data.setTimestamp(element.timestamp);
        if (hint == LoadData)
            data.setRawData(element.raw);
        return true;
    }
    // An unknown entry or element gives an empty array, the same as an element stored with empty
    // data.
    QByteArray deserializeElementData(const QString &entryUuid, const QString &elementUuid) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        return m_elements.value(entryUuid).value(elementUuid).raw;
    }
    // Removes the element records together with the entry. The result speaks of the entry only: it
    // is false if just elements were stored under the uuid.
    bool removeDataEntry(const QString &uuid) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        m_elements.remove(uuid);
        return m_entries.remove(uuid) > 0;
    }
    // Changes a single field of a stored element and keeps the others: ActivationKey with false
    // clears the active flag, while time stamp and raw data stay. A key other than the three
    // handled here is refused, and refusedTimestamp is not looked at.
    bool updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                    const int &key, const QVariant &value) override
    {
        Shared::Synchronization::ScopedLock lock(this);
        if (failWrites || !m_elements.value(entryUuid).contains(elementUuid))
            return false;
        // operator[] would create missing records, so the reference is taken only after the check
        // above has found the element.
        StoredElement &element = m_elements[entryUuid][elementUuid];
        if (key == ElementUpdateData::ActivationKey)
            element.active = value.toBool();
        else if (key == ElementUpdateData::TimestampKey)
            element.timestamp = value.toULongLong();
        else if (key == ElementUpdateData::RawDataKey)
            element.raw = value.toByteArray();
        else
            return false;
        return true;
    }

    // Returns a copy made under the lock, so a test can examine it while tasks go on writing;
    // later writes do not show up in it.
    QMap<QString, StoredElement> elements(const QString &entryUuid) const
    {
        Shared::Synchronization::ScopedLock lock(this);
        return m_elements.value(entryUuid);
    }
    bool hasEntry(const QString &uuid) const
    {
        Shared::Synchronization::ScopedLock lock(this);
        return m_entries.contains(uuid);
    }

    // Set by a test while storage calls may run on pool threads, hence atomic. While true, new
    // elements and field updates are refused; entries are still written.
    std::atomic<bool> failWrites{false};
    // A new element with this time stamp is refused (0: none).
    std::atomic<quint64> refusedTimestamp{0};
    // Counts the serializeEntry calls, repeated writes of the same entry included, so a test can
    // see whether an entry was written again.
    std::atomic<int> entryWrites{0};

protected:
    // Protected, so that outside code cannot delete the node directly or create one on the stack.
    ~MemoryStorageBackend() override = default;

private:
    explicit MemoryStorageBackend(const Storages::StorageCreateData &data)
        : StorageImplementation(data)
    {}

    // Entry descriptions by entry uuid. The methods above access both maps only while holding the
    // lock on this object.
    QHash<QString, Data::Entries::EntrySerializeInformation> m_entries;
    // Elements by entry uuid, then by element uuid. The inner map is ordered, so enumeration by
    // uuid is repeatable.
    QHash<QString, QMap<QString, StoredElement>> m_elements;
};

// Starts every test on a fresh data repository (and configuration repository, where entries
// mirror their load status) and resets both afterwards.
class AppDataFixture : public ::testing::Test
{
protected:
    // The order matters. The reset hands the old configuration tree to the holder, which keeps its
    // nodes alive until the repository thread has run its queued updates; only then is the tree
    // dropped and a new one built. The data repository comes last, since the tests expect both to
    // be ready and entries use the configuration side.
    void SetUp() override
    {
        Bramlet::AppConfig::utils::RepositoryProvider::NodePtr holder;
        config()->initialize(holder, true);
        drainRepositoryThread();
        holder.reset();
        config()->initialize(holder, false);
        repository()->initialize(true);
        repository()->initialize(false);
    }

    // Goes the other way round: the data repository is reset while the configuration repository
    // still works. The holder then keeps the old configuration tree until the queue is drained and
    // drops it at the end of the function.
    void TearDown() override
    {
        // The reset waits for the element jobs of entry creations: none is left afterwards.
        repository()->initialize(true);
        EXPECT_TRUE(Data::Entries::EntryCreateTask::WaitForElementJobs(0));
        Bramlet::AppConfig::utils::RepositoryProvider::NodePtr holder;
        config()->initialize(holder, true);
        drainRepositoryThread();
    }

    // Lets the repository thread run the path updates queued for the nodes of a tree that is
    // about to be dropped: a queued update must not hold the last reference to a node.
    static void drainRepositoryThread()
    {
        // Created once, on the first call, and kept for the rest of the program. Moving it to the
        // repository thread makes calls queued for it run there.
        static QObject *const anchor = [] {
            auto *object = new QObject();
            Bramlet::AppConfig::utils::AppConfigRepositoryEventThreadUser::MoveToRepositoryThread(
                object);
            return object;
        }();
        // The empty call lines up behind the updates already queued and returns only when the
        // thread has reached it, so those have run by then. It must not be called from the
        // repository thread itself, because a blocking call to the own thread never returns in Qt.
        QMetaObject::invokeMethod(
            anchor, [] {}, Qt::BlockingQueuedConnection);
    }

    static Bramlet::AppData::utils::RepositoryProvider *repository()
    {
        return Bramlet::AppData::utils::RepositoryProvider::getInstance();
    }
    static Bramlet::AppConfig::utils::RepositoryProvider *config()
    {
        return Bramlet::AppConfig::utils::RepositoryProvider::getInstance();
    }
    static Shared::Hierarchy::HierarchyNode::Ptr root() { return repository()->getRootNode(); }

    // A storage node below the root with the test back end, listed under its name where the
    // repository finds its storages.
    static std::shared_ptr<Storages::Storage> makeStorage(const MemoryStorageBackend::Ptr &backend)
    {
        // Copies name, type and options from the back end, so that node and back end agree, and
        // then plugs the back end in as the implementation.
        Storages::StorageCreateData data = backend->getCreateData();
        data.implementation = backend;
        std::shared_ptr<Storages::Storage> storage(
            new Storages::Storage(data),
            [](Storages::Storage *node) { Shared::Hierarchy::HierarchyNode::Release(node); });
        // Comes before the list entry below, because that entry records the node's path, which
        // depends on its place in the tree.
        EXPECT_TRUE(root()->addChild(storage, nullptr));
        // The list stores a link made of the path, not the node itself. This needs an initialized
        // configuration repository, as the list is used without a check. The false at the end
        // makes a second storage of the same name take over the existing list entry.
        EXPECT_TRUE(
            config()
                ->getInternalList(QStringLiteral("storages"), QStringLiteral("names"))
                ->addElementToList(storage->getName(),
                                   QVariant::fromValue(Shared::Hierarchy::HierarchyStringPathLink(
                                       storage->getNodePath())),
                                   false));
        return storage;
    }

    // The description of a new entry for the entry create task.
    static std::shared_ptr<EntryInfo> describeEntry(const QString &classification,
                                                    const QString &name, const CategoryType &type,
                                                    const QString &storageName = QString(),
                                                    const quint64 &capacity = 0)
    {
        // The storage name decides the kind: without one the entry is volatile, with one it is
        // persistent in that storage. This only fills in the description; createEntry turns it
        // into an entry.
        const auto info = std::make_shared<EntryInfo>();
        info->serializeInformation = EntrySerializeInformation(
            name, classification, EntryCategory(type, QString()), storageName,
            storageName.isEmpty() ? Volatile : Persistent, capacity);
        return info;
    }

    // Runs the entry create task as the repository's entry provider does; its reported result.
    static bool createEntry(const std::shared_ptr<EntryInfo> &info)
    {
        // wait(-1) sets no time limit, so the call returns when the task is done. A missing
        // observer counts as failure, just like a result that reports false.
        const auto observer = repository()->getThreadPool()->startCreateTask(
            root(), QString(), QVariant::fromValue(EntryInfoContainer{info}),
            Notification::PostCreate);
        return observer && observer->wait(-1) && observer->getLastValue().second;
    }

    // The loaded entry with the uuid, wherever it hangs.
    static Entry::Ptr findEntry(const QString &uuid)
    {
        // Searches all levels, since a persistent entry hangs below its storage and a volatile one
        // below the root. A node with the right id that is no entry gives null, the same as no
        // match.
        for (const auto &node : root()->getChildren(true)) {
            if (node->getId() == uuid)
                return std::dynamic_pointer_cast<Entry>(node);
        }
        return nullptr;
    }

    // Deletes the node as the repository does and waits for the end of the deletion.
    static bool deleteNode(const Shared::Hierarchy::HierarchyNode::Ptr &node)
    {
        // The path is taken from the node itself, so the node must still be part of the tree.
        const auto observer = repository()->getThreadPool()->startDeleteTask(
            node, node->getNodePath()->getFullPath(), Notification::PostDelete);
        return observer && observer->wait(-1) && observer->getLastValue().second;
    }

    // An entry below the root (volatile) or below the storage (persistent).
    static Entry::Ptr makeEntry(const CategoryType &type, const quint64 &capacity = 0,
                                const std::shared_ptr<Storages::Storage> &storage = nullptr,
                                const QString &classification = QStringLiteral("test"),
                                const QString &name = QStringLiteral("values"))
    {
        // Shortcut for a category that has a type and an empty second part; makeCategoryEntry does
        // the work.
        return makeCategoryEntry(EntryCategory(type, QString()), capacity, storage, classification,
                                 name);
    }
    static Entry::Ptr makeCategoryEntry(const EntryCategory &category, const quint64 &capacity = 0,
                                        const std::shared_ptr<Storages::Storage> &storage = nullptr,
                                        const QString &classification = QStringLiteral("test"),
                                        const QString &name = QStringLiteral("values"))
    {
        // Builds the entry directly and not through the create task. That leaves out the
        // classification.name link, so a test that needs it calls linkClassificationName
        // afterwards.
        const EntrySerializeInformation description(name, classification, category,
                                                    storage ? storage->getName() : QString(),
                                                    storage ? Persistent : Volatile, capacity);
        EntryDeserializeInformation where;
        where.uuid = QUuid::createUuid().toString();
        where.loadDataHint = storage ? storage->getConnectionOptions().loadDataHint : LoadData;
        // A volatile entry keeps the default storage member; a persistent one gets the storage as
        // an interface pointer, which serves its reads and writes.
        if (storage)
            where.storage =
                std::static_pointer_cast<Bramlet::AppData::Interfaces::StorageInterface>(storage);
        Entry::Ptr entry(new Entry(description, where),
                         [](Entry *node) { Shared::Hierarchy::HierarchyNode::Release(node); });
        // The explicit conversion gives both branches of the conditional the same pointer type.
        const Shared::Hierarchy::HierarchyNode::Ptr parent =
            storage ? Shared::Hierarchy::HierarchyNode::Ptr(storage) : root();
        EXPECT_TRUE(parent->addChild(entry, nullptr));
        return entry;
    }

    // The classification-name entry of the entry, linked at classification.name below the root.
    static Entry::Ptr linkClassificationName(const Entry::Ptr &entry)
    {
        // The entry must already hang in the tree, as its path goes into the link. A new uuid
        // keeps the node apart from the entry it stands for, and the hint says that it loads no
        // data.
        EntryDeserializeInformation where;
        where.uuid = QUuid::createUuid().toString();
        where.loadDataHint = LoadNoData;
        // With the default names of makeEntry this gives test.values.
        const QString linkPath = root()->getNodePath()->getPathFromPathElements(
            {entry->getClassification(), entry->getName()});
        Entry::Ptr classificationName(
            new ClassificationNameEntry(
                linkPath,
                EntrySerializeInformation(entry->getName(), entry->getClassification(),
                                          EntryCategory(), QString(), Volatile, 0),
                where),
            [](Entry *node) { Shared::Hierarchy::HierarchyNode::Release(node); });
        // Has to be in the tree before its node path is used for the link below.
        EXPECT_TRUE(root()->addChild(classificationName, nullptr));
        // The link starts with the path of the classification-name node and then gets the path of
        // the entry, so it leads to both, in this order.
        Shared::Hierarchy::HierarchyStringPathLink link(classificationName->getNodePath());
        link.add(entry->getNodePath());
        // Puts the link at the classification path below the root, so a lookup by classification
        // and name can get from there to the nodes.
        EXPECT_TRUE(
            Bramlet::Core::AddAttributeByRelativePath(root(), linkPath, QVariant::fromValue(link)));
        return classificationName;
    }

    // Appends one element through an elements create task; the pair the task reported.
    static QPair<Notification::CreatePoint, bool>
    append(const Entry::Ptr &entry, const quint64 &timestamp, const ElementDataType &type,
           const QVariant &value, const std::shared_ptr<ElementInfo> &info = nullptr,
           const bool &active = true)
    {
        // The info object is shared with the task, so a caller that passes one can read from it
        // afterwards; appendValue gets the new uuid this way.
        ElementCreateData data(info);
        data.setActive(active);
        data.setTimestamp(timestamp);
        data.setData(type, value);
        const auto observer = repository()->getThreadPool()->startCreateTask(
            entry, entry->getNodePath()->getFullPath(), QVariant::fromValue(data),
            Notification::PostCreate);
        // PreCreate with false stands for a task that could not be started or awaited. Otherwise
        // the pair comes from the task and tells at which point it ended.
        if (!observer || !observer->wait(-1))
            return {Notification::PreCreate, false};
        return observer->getLastValue();
    }

    // Appends the values, time stamps 1, 2, ..., through one elements create task; its result.
    static bool appendValues(const Entry::Ptr &entry, const int &count)
    {
        // One task carries the whole batch, in contrast to repeated calls of append. A count of 3
        // gives the time stamps 1, 2, 3 with the values 1.0, 2.0, 3.0. As value and stamp match, a
        // test can tell from a value which element it has.
        Data::Elements::ElementsCreateData list;
        list.reserve(count);
        for (int i = 1; i <= count; ++i) {
            ElementCreateData data;
            data.setActive(true);
            data.setTimestamp(quint64(i));
            data.setData(parsed, double(i));
            list.append(data);
        }
        const auto observer = repository()->getThreadPool()->startCreateTask(
            entry, entry->getNodePath()->getFullPath(), QVariant::fromValue(list),
            Notification::PostCreate);
        return observer && observer->wait(-1) && observer->getLastValue().second;
    }

    // Appends and returns the new element's uuid (empty on failure).
    static QString appendValue(const Entry::Ptr &entry, const quint64 &timestamp,
                               const QVariant &value, const bool &active = true)
    {
        // The info is created here, so its uuid can be read once append has returned; it is used
        // only if the task reported success.
        const auto info = std::make_shared<ElementInfo>();
        return append(entry, timestamp, parsed, value, info, active).second ? info->uuid
                                                                            : QString();
    }

    // Looks the element up through the entry's query interface. The result is null if nothing is
    // found or if it is not an Element, so check it before passing it to isLoaded.
    static Element::Ptr element(const Entry::Ptr &entry, const QString &uuid)
    {
        return std::dynamic_pointer_cast<Element>(
            entry->getQueryInterface()->getDataElementByUuid(uuid));
    }

    // Asks the element itself whether its data is in memory. The pointer must not be null.
    static bool isLoaded(const Element::Ptr &element)
    {
        return element->getQueryInterface()->performQueryCommand(IsLoaded);
    }
};

} // namespace AppDataTests
