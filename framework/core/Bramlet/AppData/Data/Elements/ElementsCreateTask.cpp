/*
 * Creates elements below an entry, either from creation data that is written to the entry's
 * storage or from records that are read out of a storage. runCreate() picks the single or the list
 * way; new elements pass through prepareElement() and enterElements(), stored ones through
 * createAndDeserializeElementInHierarchy(). Both ways enter the element into its entry first and
 * then a reference to it into the entry found by classification and name. A tracker keeps the
 * entry's count of pending creates in step, from the task's construction to its end. The uuids
 * collected on the way decide which paths the observer's handler reports.
 */
#include "ElementsCreateTask.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementReference.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Elements/ElementsFactory.h"
#include "Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QUuid>

namespace Bramlet::AppData::Data::Elements {

namespace {

// Elements that one storage write takes at most; it bounds how long the entry's lock is held.
constexpr int ElementsCreateTaskBatchSize = 1024;

// The number of elements the creation data asks for.
qint32 ElementsCreateTaskCount(const QVariant &value)
{
    // Must accept the same types as runCreate(), because the result is added to the entry's
    // pending creates. A list of five counts as 5, a value of another type as 0.
    if (value.canConvert<ElementUpdateData>() || value.canConvert<ElementDeserializeInformation>())
        return 1;
    if (value.canConvert<ElementsDeserializeInformation>())
        return static_cast<qint32>(value.value<ElementsDeserializeInformation>().size());
    if (value.canConvert<ElementsCreateData>())
        return static_cast<qint32>(value.value<ElementsCreateData>().size());
    return 0;
}

std::shared_ptr<Entries::Entry>
ElementsCreateTaskEntry(const Notification::CreateTask::NodeWeakPtr &node)
{
    // Null when the node is gone or is not an entry; the tracker then counts nothing and
    // runCreate() reports a failed PreCreate.
    return std::dynamic_pointer_cast<Entries::Entry>(node.lock());
}

// Queues the create handlers of the examiners that match a path, reporting another path.
void ElementsCreateTaskNotifyExaminers(
    const Notification::CreateExaminerRegistration::Ptr &registration, const QString &matchedPath,
    const QString &reportedPath, const Notification::CreateObserver::ResultType &pair)
{
    const auto examiners = registration->getMatchingExaminers(
        matchedPath, pair.first, Notification::CreateExaminerRegistration::MatchPatterns);
    for (const auto &examiner : examiners) {
        for (const auto &connection : examiner->getConnections())
            connection->notifyCreate(reportedPath.isEmpty() ? matchedPath : reportedPath,
                                     pair.first, pair.second);
    }
}

} // namespace

// Records the count without adding it to the entry; the task's constructor does that. The shared
// pointer keeps the entry alive as long as the tracker.
ElementsCreateTask::PendingCreateCounterTracker::PendingCreateCounterTracker(
    const qint32 &count, const std::shared_ptr<Entries::Entry> &entry)
    : pendingCount(count), entry(entry)
{}

ElementsCreateTask::PendingCreateCounterTracker::~PendingCreateCounterTracker()
{
    // Gives back what decrementPending() did not, for instance for elements that failed before
    // they reached the entry. With five announced and three finished, 2 is subtracted here.
    // Swapping in zero while reading keeps the same remainder from being subtracted twice.
    if (entry)
        entry->getEntryData().serializeInformation.pendingCreates.fetchAndSubOrdered(
            pendingCount.fetchAndStoreOrdered(0));
}

void ElementsCreateTask::PendingCreateCounterTracker::decrementPending()
{
    // At zero there is nothing left to give back; going on would take away pending creates that
    // other tasks announced on the same entry.
    if (!entry || pendingCount.loadAcquire() == 0)
        return;
    entry->getEntryData().serializeInformation.pendingCreates.fetchAndSubOrdered(1);
    pendingCount.fetchAndSubOrdered(1);
}

ElementsCreateTask::ElementsCreateTask(
    const Notification::CreateExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QString &path, const QVariant &value, const Notification::CreatePoint &waitPoint)
    : Notification::CreateTask(node, path, value)
    , m_tracker(std::make_shared<PendingCreateCounterTracker>(ElementsCreateTaskCount(value),
                                                              ElementsCreateTaskEntry(node)))
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::CreateObserver>(
          this,
          [this, registration](const Notification::CreateObserver::ResultType &pair) {
              handleCreateNotification(pair, registration);
          }))
    , m_isSingleCreate(value.canConvert<ElementUpdateData>() ||
                       value.canConvert<ElementDeserializeInformation>())
    , m_notificationPath(path)
{
    // The entry shows the creates as pending as soon as the task exists, before runCreate()
    // starts.
    if (m_tracker->entry)
        m_tracker->entry->getEntryData().serializeInformation.pendingCreates.fetchAndAddOrdered(
            m_tracker->pendingCount.loadAcquire());
}

ElementsCreateTask::~ElementsCreateTask() = default;

Notification::CreateObserver::Ptr ElementsCreateTask::getObserver()
{
    return m_observer;
}

void ElementsCreateTask::notify(const Notification::CreatePoint &point, const bool &result)
{
    m_observer->notify({point, result});
}

Notification::CreateObserver::ResultType ElementsCreateTask::runCreate()
{
    // An empty list makes the handler report the PreCreate step for the entry's paths. The uuids
    // gathered later turn the PostCreate report into one per element.
    m_createdElementUuids.clear();
    const QVariant value = getValue();
    if (!value.canConvert<ElementUpdateData>() && !value.canConvert<ElementsCreateData>() &&
        !value.canConvert<ElementDeserializeInformation>() &&
        !value.canConvert<ElementsDeserializeInformation>()) {
        MODULE_LOG().warning()
            << "ElementsCreateTask::runCreate() failed to convert the data into ElementCreateData, "
            << "ElementCreateData or ElementsCreateData, no element(s) created";
        notify(Notification::PreCreate, false);
        return m_observer->getLastValue();
    }
    // The entry found at construction is used, which the tracker keeps alive; the weak node
    // pointer is not resolved again here.
    const std::shared_ptr<Entries::Entry> entry = m_tracker->entry;
    if (!entry) {
        notify(Notification::PreCreate, false);
        return m_observer->getLastValue();
    }
    notify(Notification::PreCreate, true);
    const bool created =
        m_isSingleCreate ? createElementInHierarchy(entry) : createElementsInHierarchy(entry);
    // For a list, success means that at least one element was created, not that all were.
    notify(Notification::PostCreate, created);
    return m_observer->getLastValue();
}

bool ElementsCreateTask::createElementInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    const auto entry = std::dynamic_pointer_cast<Entries::Entry>(node);
    if (!entry) {
        MODULE_LOG().fatal()
            << "ElementsCreateTask::createElementInHierarchy() found incompatible data entry node!";
        return false;
    }
    // Replaces the path given to the constructor. It has to be set before an element is entered,
    // because findClassificationNameEntry() looks up the entry for the reference by it, and the
    // PostCreate report uses it as well.
    m_notificationPath = entry->getNodePath()->getPathFromPathElements(
        {entry->getClassification(), entry->getName()});
    const QVariant value = getValue();
    if (value.canConvert<ElementUpdateData>())
        return createAndSerializeElementInHierarchy(entry, value.value<ElementUpdateData>());
    if (value.canConvert<ElementDeserializeInformation>())
        return createAndDeserializeElementInHierarchy(entry,
                                                      value.value<ElementDeserializeInformation>());
    return false;
}

bool ElementsCreateTask::createElementsInHierarchy(
    const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    const auto entry = std::dynamic_pointer_cast<Entries::Entry>(node);
    if (!entry) {
        MODULE_LOG().fatal() << "ElementsCreateTask::createElementsInHierarchy() found "
                                "incompatible data entry node!";
        return false;
    }
    // As in the single case, the path must be in place before the first batch looks up the entry
    // for the references.
    m_notificationPath = entry->getNodePath()->getPathFromPathElements(
        {entry->getClassification(), entry->getName()});
    const QVariant value = getValue();
    int created = 0;
    int count = 0;
    if (value.canConvert<ElementsCreateData>()) {
        const ElementsCreateData list = value.value<ElementsCreateData>();
        count = list.size();
        // The elements go to the entry and its storage in batches: one storage write each.
        QVector<PreparedElement> batch;
        batch.reserve(qMin(count, ElementsCreateTaskBatchSize));
        for (int position = 0; position < count; ++position) {
            PreparedElement prepared;
            // An element that cannot be prepared is left out and takes no place in the batch; the
            // others go on. Its pending create is given back when the tracker is destroyed.
            if (prepareElement(entry, list.at(position), prepared))
                batch.append(std::move(prepared));
            // The last position flushes whatever is left, even if its own element was left out. If
            // all can be prepared, 2500 elements go in batches of 1024, 1024 and 452. An empty
            // batch is harmless, as enterElements() returns 0 for it.
            if (batch.size() == ElementsCreateTaskBatchSize || position == count - 1) {
                created += enterElements(entry, batch);
                batch.clear();
            }
        }
    } else if (value.canConvert<ElementsDeserializeInformation>()) {
        const ElementsDeserializeInformation list = value.value<ElementsDeserializeInformation>();
        count = list.size();
        // Read from the storage in batches of one entry: one storage read each.
        for (int first = 0; first < count;) {
            // The first record of a run sets the entry, the storage and the load hint for the
            // whole read.
            const ElementDeserializeInformation &head = list.at(first);
            const auto storage =
                std::dynamic_pointer_cast<Storages::Storage>(head.entry.storage.lock());
            const auto implementation = storage ? storage->getImplementation() : nullptr;
            int end = first + 1;
            // A run ends where entry, hint or storage changes, or at the batch size. Only
            // neighbours are joined: records of the entries A, A, B, A give three reads, of two,
            // one and one record. As end starts at first + 1, each round moves forward.
            while (end < count && end - first < ElementsCreateTaskBatchSize &&
                   list.at(end).entry.uuid == head.entry.uuid &&
                   list.at(end).entry.loadDataHint == head.entry.loadDataHint &&
                   list.at(end).entry.storage.lock() == head.entry.storage.lock())
                ++end;
            QVector<Storages::StorageImplementation::ElementRead> reads;
            reads.reserve(end - first);
            // Records start as not read. One that is still so after the batch read, or for which
            // no batch read took place, is passed on below with a null pointer and then read by
            // itself.
            for (int position = first; position < end; ++position)
                reads.append({list.at(position).uuid, ElementUpdateData(), false});
            if (implementation && !head.isEmpty())
                implementation->deserializeElementsForEntry(head.entry.uuid, reads,
                                                            head.entry.loadDataHint);
            for (int position = first; position < end; ++position) {
                // reads starts at zero for each run while position counts through the whole list,
                // hence the offset: with first at 1024, position 1030 belongs to reads.at(6).
                const auto &read = reads.at(position - first);
                created += createAndDeserializeElementInHierarchy(entry, list.at(position),
                                                                  read.read ? &read.data : nullptr)
                               ? 1
                               : 0;
            }
            first = end;
        }
    } else {
        return false;
    }
    // An empty list counts as success, since there was nothing to fail.
    return count == 0 || created > 0;
}

bool ElementsCreateTask::createAndSerializeElementInHierarchy(
    const std::shared_ptr<Entries::Entry> &entry, const ElementUpdateData &creationData)
{
    PreparedElement prepared;
    if (!prepareElement(entry, creationData, prepared))
        return false;
    // A single element takes the batch way with a batch of one, so locking, storing and taking
    // back are the same in both cases.
    QVector<PreparedElement> single{std::move(prepared)};
    return enterElements(entry, single) == 1;
}

// Builds one element completely, without adding it to the entry or writing to the storage, so a
// failure here leaves nothing to undo. On true, prepared holds all that enterElements() needs.
bool ElementsCreateTask::prepareElement(const std::shared_ptr<Entries::Entry> &entry,
                                        const ElementUpdateData &creationData,
                                        PreparedElement &prepared) const
{
    if (!entry) {
        MODULE_LOG().fatal() << "ElementsCreateTask::createAndSerializeElementInHierarchy() "
                                "found incompatible entry node!";
        return false;
    }
    // Worked on as a copy, since raw bytes may be added for the storage. The ElementInfo behind it
    // remains the caller's.
    ElementUpdateData data = creationData;
    const bool hasRawData = data.contains(ElementUpdateData::RawDataKey);
    const bool hasParsedValue = data.contains(ElementUpdateData::ParsedValueKey);
    // Activation and time stamp are both required, along with at least one form of the value.
    if (!data.contains(ElementUpdateData::ActivationKey) ||
        !data.contains(ElementUpdateData::TimestampKey) || !(hasRawData || hasParsedValue)) {
        MODULE_LOG().warning()
            << "ElementsCreateTask::createAndSerializeElementInHierarchy() entry uuid="
            << entry->getUuid() << " called with invalid or missing element data values";
        return false;
    }
    const std::shared_ptr<ElementInfo> info = data.getElementInfo();
    // A uuid set by the caller is kept, otherwise a new one is made. A new one is written back to
    // the caller in enterElements(), once the element has been taken.
    const QString uuid =
        info && !info->uuid.isEmpty() ? info->uuid : QUuid::createUuid().toString();

    Entries::EntrySerializeInformation entrySerialize;
    Entries::EntryDeserializeInformation entryDeserialize;
    {
        // Both descriptions are copied under one lock so that they fit together. The braces
        // release it early, so that making the element and converting its value do not hold up the
        // entry.
        Shared::Synchronization::ScopedLock lock(entry.get());
        entrySerialize = entry->getEntryData().serializeInformation;
        entryDeserialize = entry->getEntryData().deserializeInformation;
    }
    bool active = false;
    quint64 timestamp = 0;
    data.getActive(active);
    data.getTimestamp(timestamp);
    const Entries::EntryCategory category(entrySerialize.category.getCategoryType(),
                                          entrySerialize.category.getCategoryDetail());
    const ElementData elementData(ElementSerializeInformation(timestamp, active, entrySerialize),
                                  ElementDeserializeInformation{uuid, entryDeserialize});
    const Element::Ptr element =
        ElementsFactory::getInstance()->createElement(category, elementData);
    if (!element) {
        MODULE_LOG().warning() << "ElementsCreateTask::createAndSerializeElementInHierarchy() "
                                  "failed to create element for "
                               << "category=" << ConvertDataEntryCategoryToString(category)
                               << " combination not known to factory";
        return false;
    }

    const auto storage =
        std::dynamic_pointer_cast<Storages::Storage>(entryDeserialize.storage.lock());
    const auto implementation = storage ? storage->getImplementation() : nullptr;
    const auto parser = element->getElementData().getParser();
    std::shared_ptr<QVariant> parsedValue;
    // Raw data has precedence here: a parsed value that was given too is used only if the bytes
    // could not be converted. This differs from an update, where the parsed value wins.
    if (hasRawData && parser) {
        QByteArray raw;
        data.getRawData(raw);
        parsedValue = parser->convertFromRawData(raw);
    }
    if (hasParsedValue && !parsedValue) {
        QVariant value;
        data.getParsedValue(value);
        parsedValue = std::make_shared<QVariant>(value);
        // A stored element needs its raw bytes: without them nothing of the value is stored.
        if (implementation && !hasRawData) {
            // Reached only when a storage needs bytes and the caller gave none. Bytes that the
            // caller did give are stored as they are, even if the parsed value had to step in for
            // them.
            QByteArray raw;
            if (!parser || !Parsers::ConvertParsedValueToRawData(parser, parsedValue, raw)) {
                MODULE_LOG().warning()
                    << "ElementsCreateTask::createAndSerializeElementInHierarchy() failed to "
                       "convert element="
                    << uuid << " into raw data for the storage=" << storage->getName();
                return false;
            }
            data.setRawData(raw);
        }
    }
    // With this hint the element must enter loaded, so a missing value fails the creation. With
    // another hint the parsed value is not set and the element enters without it, while the raw
    // bytes in data still go to the storage.
    if (entryDeserialize.loadDataHint == LoadData) {
        if (!parsedValue) {
            MODULE_LOG().warning() << "ElementsCreateTask::createAndSerializeElementInHierarchy() "
                                      "failed to load element="
                                   << uuid << " could not retrieve the initial parsed data value";
            return false;
        }
        QWriteLocker locker(element->getElementData().getDataLock());
        element->getElementData().setParsedValue(parsedValue);
        element->getElementData().setLoadStatus(Loaded);
    }
    // Set after the value and the load status, so the strategy gets an element whose state is
    // settled.
    element->setMemoryStrategyWrapper(entry->getMemoryStrategyWrapper());

    prepared.element = element;
    prepared.uuid = uuid;
    prepared.data = data;
    prepared.info = info;
    prepared.storage = storage;
    prepared.entryUuid = entryDeserialize.uuid;
    return true;
}

// Enters a batch into the entry and its storage, then adds the references and returns how many
// elements were taken. The first element's storage and entry uuid serve the whole batch, so its
// elements must belong to one entry. An element may fail alone without stopping the others.
int ElementsCreateTask::enterElements(const std::shared_ptr<Entries::Entry> &entry,
                                      QVector<PreparedElement> &batch)
{
    if (batch.isEmpty())
        return 0;
    const auto implementation =
        batch.first().storage ? batch.first().storage->getImplementation() : nullptr;
    QVector<bool> added(batch.size(), false);
    QVector<int> refused;
    {
        // The entry takes the elements and the storage their records under one lock, so that
        // nothing sees an element that the storage refused.
        Shared::Synchronization::ScopedLock lock(entry.get());
        QVector<Storages::StorageImplementation::ElementWrite> writes;
        QVector<int> written;
        for (int i = 0; i < batch.size(); ++i) {
            const PreparedElement &prepared = batch.at(i);
            // The position is handed out by the entry as it takes the child, and only if the
            // caller asked for it.
            quint64 *index =
                prepared.info && prepared.info->indexRequested ? &prepared.info->index : nullptr;
            // addElementToEntryAsChild() locks the same entry again, so this nesting relies on a
            // lock that its holder may take twice.
            added[i] = addElementToEntryAsChild(entry, false, prepared.element, index);
            if (added[i] && implementation) {
                // written leads from a write back to its place in the batch, as the two drift
                // apart when the entry refuses an element. With element 1 of four refused, written
                // is 0, 2, 3, and writes.at(1) belongs to batch element 2.
                writes.append({prepared.uuid, prepared.data, false});
                written.append(i);
            }
        }
        Shared::Hierarchy::HierarchyNode::List nodes;
        for (const int i : qAsConst(written))
            nodes.append(batch.at(i).element);
        // Elements of an open group reach the medium with the group's other elements.
        const bool heldBack =
            !writes.isEmpty() && batch.first().storage->holdBackElementWrites(
                                     batch.at(written.first()).entryUuid, writes, nodes);
        // A single write has its own storage call, which returns the result; the batch call and
        // the holding back work on the writes themselves.
        if (!heldBack && writes.size() == 1) {
            writes[0].stored = implementation->serializeElementForEntry(
                batch.at(written.first()).entryUuid, writes.at(0).uuid, writes.at(0).data);
        } else if (!heldBack && !writes.isEmpty()) {
            implementation->serializeElementsForEntry(batch.at(written.first()).entryUuid, writes);
        }
        // Whichever way was taken, the stored flag decides: a write still marked as not stored
        // counts as refused.
        for (int w = 0; w < writes.size(); ++w) {
            if (writes.at(w).stored)
                continue;
            // The entry already has this element as a child, so it is taken back through its
            // delete flag while the entry's lock is still held.
            batch.at(written.at(w)).element->setDeleteFlag();
            added[written.at(w)] = false;
            refused.append(written.at(w));
        }
    }
    // Logged without the entry's lock: the storage's name is read under the storage node's lock,
    // which is taken before an entry's lock elsewhere (an entry added to its storage).
    for (const int i : qAsConst(refused)) {
        const PreparedElement &prepared = batch.at(i);
        MODULE_LOG().warning() << "ElementsCreateTask::createAndSerializeElementInHierarchy() "
                                  "failed to store element="
                               << prepared.uuid << " of entry=" << prepared.entryUuid
                               << " in storage=" << prepared.storage->getName();
    }
    int entered = 0;
    // Looked up once for the batch and after the entry's lock was released, so the two entries are
    // not locked together here.
    const auto classificationNameEntry = findClassificationNameEntry();
    for (int i = 0; i < batch.size(); ++i) {
        const PreparedElement &prepared = batch.at(i);
        // The reference follows only an element that the entry and its storage took.
        if (added.at(i))
            addElementToEntryAsChild(classificationNameEntry, true, prepared.element, nullptr);
        // Refused elements are counted down too: they are finished, and the entry should no longer
        // expect them.
        m_tracker->decrementPending();
        if (!added.at(i))
            continue;
        // From here on the element appears in the PostCreate report, and the caller learns its
        // uuid through the shared info.
        m_createdElementUuids.append(prepared.uuid);
        if (prepared.info)
            prepared.info->uuid = prepared.uuid;
        ++entered;
    }
    return entered;
}

// Makes an element from a stored record and enters it; nothing is written to the storage. read
// carries a record that a batch read already fetched, and null makes the method read it alone.
bool ElementsCreateTask::createAndDeserializeElementInHierarchy(
    const std::shared_ptr<Entries::Entry> &entry, const ElementDeserializeInformation &information,
    const ElementUpdateData *read)
{
    if (!entry) {
        MODULE_LOG().fatal() << "ElementsCreateTask::createAndDeserializeElementInHierarchy() "
                                "found incompatible entry node!";
        return false;
    }
    if (information.isEmpty()) {
        MODULE_LOG().warning()
            << "ElementsCreateTask::createAndDeserializeElementInHierarchy() the provided "
               "deserialize information is empty, nothing to deserialize";
        return false;
    }
    // The storage comes from the record's own description and not from the entry that receives the
    // element.
    const auto storage =
        std::dynamic_pointer_cast<Storages::Storage>(information.entry.storage.lock());
    const auto implementation = storage ? storage->getImplementation() : nullptr;
    if (!implementation) {
        MODULE_LOG().warning()
            << "ElementsCreateTask::createAndDeserializeElementInHierarchy() could not get the "
               "storage for serialization for element="
            << information.uuid;
        return false;
    }
    ElementUpdateData data;
    if (read)
        data = *read;
    else if (!implementation->deserializeElementsForEntryInternal(
                 information.entry.uuid, information.uuid, data, information.entry.loadDataHint)) {
        MODULE_LOG().warning() << "ElementsCreateTask::createAndDeserializeElementInHierarchy() "
                                  "could not deserialize element="
                               << information.uuid << " from storage=" << storage->getName();
        return false;
    }
    bool active = false;
    quint64 timestamp = 0;
    // Both values are needed to describe the element, so a record that lacks either is turned down
    // before the element is made.
    if (!data.getActive(active) || !data.getTimestamp(timestamp)) {
        MODULE_LOG().warning() << "ElementsCreateTask::createAndDeserializeElementInHierarchy() "
                                  "could not read data for element="
                               << information.uuid << " from element update data instance";
        return false;
    }
    Entries::EntrySerializeInformation entrySerialize;
    {
        // The lock covers just the copy; the element is made and its value converted without it.
        Shared::Synchronization::ScopedLock lock(entry.get());
        entrySerialize = entry->getEntryData().serializeInformation;
    }
    const Entries::EntryCategory category(entrySerialize.category.getCategoryType(),
                                          entrySerialize.category.getCategoryDetail());
    const Element::Ptr element = ElementsFactory::getInstance()->createElement(
        category,
        ElementData(ElementSerializeInformation(timestamp, active, entrySerialize), information));
    if (!element)
        return false;

    // With this hint the bytes must be there and convert, or the element is not entered at all.
    // With another hint it is entered without a value, and the bytes just read are not used.
    if (information.entry.loadDataHint == LoadData) {
        const auto parser = element->getElementData().getParser();
        QByteArray raw;
        if (!parser || !data.getRawData(raw)) {
            MODULE_LOG().warning()
                << "ElementsCreateTask::createAndDeserializeElementInHierarchy() failed to load "
                   "element="
                << information.uuid << " could not load the initial raw data value";
            return false;
        }
        const std::shared_ptr<QVariant> parsedValue =
            Parsers::ConvertRawDataOfElement(parser, information, raw);
        if (!parsedValue) {
            MODULE_LOG().warning()
                << "ElementsCreateTask::createAndDeserializeElementInHierarchy() failed to load "
                   "element="
                << information.uuid << " could not retrieve the initial parsed data value";
            return false;
        }
        QWriteLocker locker(element->getElementData().getDataLock());
        element->getElementData().setParsedValue(parsedValue);
        element->getElementData().setLoadStatus(Loaded);
    }
    element->setMemoryStrategyWrapper(entry->getMemoryStrategyWrapper());

    // The element goes in before its reference, and a refusal here skips the reference, so that
    // none points to an element the entry does not have.
    const bool added = addElementToEntryAsChild(entry, false, element, nullptr);
    // The reference follows only an element that the entry took.
    const bool referenced =
        added && addElementToEntryAsChild(findClassificationNameEntry(), true, element, nullptr);
    // Counts down whether or not the element was taken. The earlier returns do not pass here;
    // their share is given back by the tracker's destructor.
    m_tracker->decrementPending();
    // Both the element and its reference must be in place for the creation to count and for the
    // uuid to be reported.
    if (!added || !referenced)
        return false;
    m_createdElementUuids.append(element->getId());
    return true;
}

bool ElementsCreateTask::addElementToEntryAsChild(const std::shared_ptr<Entries::Entry> &entry,
                                                  const bool &asReference,
                                                  const std::shared_ptr<Element> &element,
                                                  quint64 *index)
{
    // Also covers a lookup by classification and name that found no entry: the reference is then
    // refused without a log line.
    if (!entry)
        return false;
    Shared::Synchronization::ScopedLock lock(entry.get());
    Shared::Hierarchy::HierarchyNode::Ptr child = element;
    if (asReference) {
        // The reference carries the element's uuid, so the same uuid completes the path below
        // either entry. Release is passed as the deleter, so the last shared pointer calls it
        // instead of a plain delete.
        child = std::shared_ptr<ElementReference>(
            new ElementReference(
                element->getUuid(),
                std::static_pointer_cast<Interfaces::DataElementInterface>(element)),
            &Shared::Hierarchy::HierarchyNode::Release);
    }
    if (!entry->addChild(child, index)) {
        MODULE_LOG().warning()
            << "ElementsCreateTask::addElementToEntryAsChild() failed to add element="
            << element->getUuid() << " to the entry=" << entry->getUuid()
            << " as reference=" << (asReference ? 1 : 0);
        return false;
    }
    return true;
}

std::shared_ptr<Entries::Entry> ElementsCreateTask::findClassificationNameEntry() const
{
    // The result depends on when this is called: before createElementInHierarchy() or
    // createElementsInHierarchy() has set the path, the one given to the constructor is looked up.
    return AppData::utils::FindEntryByLinkPath(m_notificationPath);
}

void ElementsCreateTask::handleCreateNotification(
    const Notification::CreateObserver::ResultType &pair,
    const Notification::CreateExaminerRegistration::Ptr &registration) const
{
    const auto entry = ElementsCreateTaskEntry(getNode());
    const auto classificationNameEntry = findClassificationNameEntry();
    // No report goes out unless the entry, the registration and the entry found by classification
    // and name are all there.
    if (!entry || !registration || !classificationNameEntry)
        return;
    const auto entryPath = entry->getNodePath();
    const auto classificationNamePath = classificationNameEntry->getNodePath();
    // No uuids yet means PreCreate or a creation that yielded nothing. The report is then about
    // the entry itself: matches on the first two paths get the entry's full path, while matches on
    // the notification path get that path.
    if (m_createdElementUuids.isEmpty()) {
        const QString entryPathText = entryPath->getFullPath();
        ElementsCreateTaskNotifyExaminers(registration, entryPathText, entryPathText, pair);
        ElementsCreateTaskNotifyExaminers(registration, classificationNamePath->getFullPath(),
                                          entryPathText, pair);
        ElementsCreateTaskNotifyExaminers(registration, m_notificationPath, m_notificationPath,
                                          pair);
        return;
    }
    // Each created element is matched under three paths but reported under one, the path below its
    // own entry. Two created elements thus lead to six lookups with two reported paths.
    for (const QString &uuid : m_createdElementUuids) {
        const QString elementPath = AppConfig::Attributes::AppendToPath(entryPath, uuid);
        ElementsCreateTaskNotifyExaminers(registration, elementPath, elementPath, pair);
        ElementsCreateTaskNotifyExaminers(
            registration, AppConfig::Attributes::AppendToPath(classificationNamePath, uuid),
            elementPath, pair);
        ElementsCreateTaskNotifyExaminers(
            registration, entryPath->getPathFromPathElements({m_notificationPath, uuid}),
            elementPath, pair);
    }
}

} // namespace Bramlet::AppData::Data::Elements
