/*
 * Carries out one change set on one element and reports how far it got. runUpdate() checks the
 * value and the node; updateElement() then prepares the changes, writes them to the storage and
 * applies them in memory, all under the element's data lock. Reports go through notify() to the
 * observer, whose handler passes them on to the examiners that match one of the element's paths.
 * runUpdate() returns the observer's last value, so the last report decides the result.
 */
#include "ElementUpdateTask.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"

#include <Shared/Logging/Log.h>

#include <limits>
#include <optional>

namespace Bramlet::AppData::Data::Elements {

namespace {

// Queues the update handlers of the examiners that match a path, reporting another path.
void ElementUpdateTaskNotifyExaminers(
    const Notification::UpdateExaminerRegistration::Ptr &registration, const QString &matchedPath,
    const QString &reportedPath, const Notification::UpdateObserver::ResultType &pair,
    const QVariant &newValue)
{
    // The lookup runs anew for each matched path, so an examiner whose pattern fits two paths of
    // an element is called for both.
    const auto examiners = registration->getMatchingExaminers(
        matchedPath, pair.first, Notification::UpdateExaminerRegistration::MatchPatterns);
    for (const auto &examiner : examiners) {
        for (const auto &connection : examiner->getConnections())
            connection->notifyUpdate(reportedPath, pair.first, pair.second, QVariant(), newValue);
    }
}

} // namespace

ElementUpdateTask::ElementUpdateTask(
    const Notification::UpdateExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QVariant &value, const Notification::UpdatePoint &waitPoint)
    : Notification::UpdateTask(node, value)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::UpdateObserver>(
          this, [this, registration](const Notification::UpdateObserver::ResultType &pair) {
              // The lambda keeps its own copy of the registration pointer, which the task does not
              // store. It also captures this, so it must not run after the task is gone.
              handleUpdateNotification(pair, registration);
          }))
{}

ElementUpdateTask::~ElementUpdateTask() = default;

Notification::UpdateObserver::Ptr ElementUpdateTask::getObserver()
{
    return m_observer;
}

void ElementUpdateTask::notify(const Notification::UpdatePoint &point,
                               const Notification::UpdateResult &result)
{
    m_observer->notify({point, result});
}

Notification::UpdateObserver::ResultType ElementUpdateTask::runUpdate()
{
    const QVariant value = getValue();
    if (!value.canConvert<ElementUpdateData>()) {
        notify(Notification::PreCheck, Notification::UpdateRejected);
        return m_observer->getLastValue();
    }
    notify(Notification::PreCheck, Notification::UpdateSucceeded);

    // The node is held weakly: a waiting task does not keep its element alive, and an element that
    // is gone by now ends as not processed.
    const auto node = getNode().lock();
    if (!node) {
        notify(Notification::PreCheck, Notification::UpdateNotProcessed);
        return m_observer->getLastValue();
    }
    const auto element = std::dynamic_pointer_cast<Element>(node);
    if (!element) {
        notify(Notification::PreUpdate, Notification::UpdateNotProcessed);
        return m_observer->getLastValue();
    }
    // A copy, because updateElement() may add raw bytes to it. Its ElementInfo is still the
    // caller's.
    ElementUpdateData changes = value.value<ElementUpdateData>();
    // On false, updateElement() has already reported the error, and that report stays the last
    // value.
    if (updateElement(*element, changes))
        notify(Notification::PostUpdate, Notification::UpdateSucceeded);
    return m_observer->getLastValue();
}

bool ElementUpdateTask::updateElement(Element &element, ElementUpdateData &changes)
{
    ElementData &data = element.getElementData();
    // Held until the return, so that whoever takes this lock sees the element either before or
    // after the whole change. The reports sent from this method go out while it is held.
    QWriteLocker locker(data.getDataLock());
    const auto storage = std::dynamic_pointer_cast<Storages::Storage>(
        data.getDeserializeInformation().entry.storage.lock());
    const auto parser = data.getParser();

    // Prepare every change first: nothing changes in memory before the storage took them.
    std::optional<bool> active;
    std::optional<quint64> timestamp;
    bool valueChanged = false;
    std::shared_ptr<QVariant> newValue;
    // Keys come in ascending order, and keys() returns a list of its own, so setRawData() may
    // change the map inside the loop. With both raw data and a parsed value given, raw data is
    // handled first and the parsed value then replaces newValue; with a storage, the bytes made
    // from the parsed value also replace the given ones.
    for (const int key : changes.keys()) {
        if (key == ElementUpdateData::ActivationKey) {
            bool flag = false;
            changes.getActive(flag);
            active = flag;
        } else if (key == ElementUpdateData::TimestampKey) {
            quint64 stamp = 0;
            changes.getTimestamp(stamp);
            timestamp = stamp;
        } else if (key == ElementUpdateData::RawDataKey ||
                   key == ElementUpdateData::ParsedValueKey) {
            // Data in any other load state cannot be replaced. Returning here leaves the storage
            // and the element as they were, even if earlier keys were accepted.
            if (data.getLoadStatus() != Loaded && data.getLoadStatus() != NotLoaded) {
                MODULE_LOG().warning()
                    << "ElementUpdateTask::runUpdate::rawDataUpdate updating data for element="
                    << element.getUuid() << " failed, old data not unloaded";
                notify(Notification::PreUpdate, Notification::UpdateError);
                return false;
            }
            valueChanged = true;
            if (key == ElementUpdateData::RawDataKey) {
                QByteArray raw;
                changes.getRawData(raw);
                // Without a parser newValue stays null and this is no error: the bytes still go to
                // a storage if there is one, and below the old value is unloaded with nothing put
                // in its place.
                newValue = parser ? parser->convertFromRawData(raw) : nullptr;
                if (parser && !newValue) {
                    notify(Notification::PreUpdate, Notification::UpdateError);
                    return false;
                }
            } else {
                QVariant parsedValue;
                changes.getParsedValue(parsedValue);
                newValue = std::make_shared<QVariant>(parsedValue);
                // A stored element keeps raw bytes: without them the storage would diverge.
                QByteArray raw;
                if (storage &&
                    (!parser || !Parsers::ConvertParsedValueToRawData(parser, newValue, raw))) {
                    notify(Notification::PreUpdate, Notification::UpdateError);
                    return false;
                }
                if (storage)
                    changes.setRawData(raw);
            }
        }
        // Sent once per key, before anything is written. A change set with a time stamp and
        // unreadable raw bytes therefore reports a PreUpdate success first and a PreUpdate error
        // after it.
        notify(Notification::PreUpdate, Notification::UpdateSucceeded);
    }

    // The storage keeps activation, time stamp and raw bytes, not the parsed value.
    ElementUpdateData storedChanges(changes.getElementInfo());
    if (active)
        storedChanges.setActive(*active);
    if (timestamp)
        storedChanges.setTimestamp(*timestamp);
    if (changes.contains(ElementUpdateData::RawDataKey))
        storedChanges.setRawData(changes.value(ElementUpdateData::RawDataKey));
    // An element without a storage skips the write and changes in memory alone. With one, a
    // refused write returns before the first assignment below, so memory and storage still agree.
    const auto implementation = storage ? storage->getImplementation() : nullptr;
    if (implementation &&
        !implementation->updateElementForEntry(data.getDeserializeInformation().entry.uuid,
                                               element.getUuid(), storedChanges)) {
        notify(Notification::PostUpdate, Notification::UpdateError);
        return false;
    }

    if (active)
        data.getSerializeInformation().active = *active;
    if (timestamp)
        data.getSerializeInformation().timestamp = *timestamp;
    if (valueChanged) {
        // The old value has to go before the new one is set; in the opposite order the unload
        // would hit the new value.
        element.getManipulationInterface()->performCommand(Unload);
        if (newValue) {
            data.setParsedValue(newValue);
            data.setLoadStatus(Loaded);
            // Unloading cut the element off its memory strategy; a loaded element follows it.
            if (const auto wrapper = data.getStrategyWrapper())
                element.setMemoryStrategyWrapper(wrapper);
        }
    }

    if (const auto info = changes.getElementInfo()) {
        info->uuid = element.getUuid();
        if (info->indexRequested) {
            // The largest quint64 stands for "no position": it remains when the element has no
            // parent or is not among the parent's children. Otherwise the index counts from zero,
            // so the third child gets 2.
            quint64 index = std::numeric_limits<quint64>::max();
            if (const auto parent = element.getParent()) {
                const auto siblings = parent->getChildren(false);
                for (int position = 0; position < siblings.size(); ++position) {
                    if (siblings.at(position).get() == &element) {
                        index = static_cast<quint64>(position);
                        break;
                    }
                }
            }
            info->index = index;
        }
    }
    return true;
}

void ElementUpdateTask::handleUpdateNotification(
    const Notification::UpdateObserver::ResultType &pair,
    const Notification::UpdateExaminerRegistration::Ptr &registration) const
{
    const auto element = std::dynamic_pointer_cast<Element>(getNode().lock());
    // The entry that holds the element.
    const auto entry =
        element ? std::dynamic_pointer_cast<Entries::Entry>(element->getParent()) : nullptr;
    // Without a parent entry there is no classification and name to build the other paths from, so
    // no examiner is told, not even one that matches the element's own path.
    if (!entry || !registration)
        return;
    // This is the variant the task was made with, so examiners receive the change set and not the
    // element's parsed value.
    const QVariant newValue = getValue();
    const QString uuid = element->getUuid();
    const QString elementPath = element->getNodePath()->getFullPath();
    if (!elementPath.isEmpty())
        ElementUpdateTaskNotifyExaminers(registration, elementPath, elementPath, pair, newValue);

    const QString classification = entry->getClassification();
    const QString name = entry->getName();
    const auto entryPath = entry->getNodePath();
    // The same element can be addressed by classification, name and uuid. Examiners that match
    // this path are still given the element's own path, if it has one, so that they see one path
    // whichever way they matched.
    const QString aliasPath = entryPath->getPathFromPathElements({classification, name, uuid});
    if (!aliasPath.isEmpty()) {
        ElementUpdateTaskNotifyExaminers(registration, aliasPath,
                                         elementPath.isEmpty() ? aliasPath : elementPath, pair,
                                         newValue);
    }

    const auto classificationNameEntry = AppData::utils::FindEntryByLinkPath(
        entryPath->getPathFromPathElements({classification, name}));
    // The link may lead to no entry; then the element has no reference path and this last round is
    // left out.
    if (classificationNameEntry) {
        const QString referencePath =
            classificationNameEntry->getNodePath()->getPathFromPathElements(
                {classificationNameEntry->getNodePath()->getFullPath(), uuid});
        ElementUpdateTaskNotifyExaminers(registration, referencePath,
                                         elementPath.isEmpty() ? referencePath : elementPath, pair,
                                         newValue);
    }
}

} // namespace Bramlet::AppData::Data::Elements
