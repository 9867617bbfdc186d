#pragma once

#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/Notification/CreateTask.h>
#include <Shared/Hierarchy/HierarchyNode.h>

#include <QAtomicInteger>
#include <QStringList>
#include <QVector>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::Storages {
class Storage;
}

namespace Bramlet::AppData::Data::Elements {

class Element;
struct ElementDeserializeInformation;

// Adds elements to one entry: new ones from creation data, written to the entry's storage,
// or stored ones loaded back by their uuids. Each element is also referenced below the
// classification-name entry of its entry.
class ElementsCreateTask : public Notification::CreateTask
{
public:
    // Keeps the entry's count of creations under way raised for the elements still to come.
    struct PendingCreateCounterTracker
    {
        PendingCreateCounterTracker(const qint32 &count,
                                    const std::shared_ptr<Entries::Entry> &entry);
        virtual ~PendingCreateCounterTracker();
        void decrementPending();

        QAtomicInteger<qint32> pendingCount;
        const std::shared_ptr<Entries::Entry> entry;
    };

    ElementsCreateTask(const Notification::CreateExaminerRegistration::Ptr &registration,
                       const NodeWeakPtr &node, const QString &path, const QVariant &value,
                       const Notification::CreatePoint &waitPoint);
    ~ElementsCreateTask() override;

    Notification::CreateObserver::ResultType runCreate() override;
    Notification::CreateObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::CreateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    bool createElementInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &node);
    bool createElementsInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &node);
    bool createAndSerializeElementInHierarchy(const std::shared_ptr<Entries::Entry> &entry,
                                              const ElementUpdateData &data);
    // Reads the element from its storage unless its record is given (already read).
    bool createAndDeserializeElementInHierarchy(const std::shared_ptr<Entries::Entry> &entry,
                                                const ElementDeserializeInformation &information,
                                                const ElementUpdateData *read = nullptr);
    bool addElementToEntryAsChild(const std::shared_ptr<Entries::Entry> &entry,
                                  const bool &asReference, const std::shared_ptr<Element> &element,
                                  quint64 *index);

private:
    // A new element made ready for its entry, before the entry and its storage take it.
    struct PreparedElement
    {
        std::shared_ptr<Element> element;
        QString uuid;
        QString entryUuid;
        ElementUpdateData data;
        std::shared_ptr<ElementInfo> info;
        std::shared_ptr<Storages::Storage> storage;
    };

    bool prepareElement(const std::shared_ptr<Entries::Entry> &entry,
                        const ElementUpdateData &creationData, PreparedElement &prepared) const;
    // Hands the prepared elements to the entry and its storage; returns how many both took.
    int enterElements(const std::shared_ptr<Entries::Entry> &entry,
                      QVector<PreparedElement> &batch);
    void handleCreateNotification(
        const Notification::CreateObserver::ResultType &pair,
        const Notification::CreateExaminerRegistration::Ptr &registration) const;
    std::shared_ptr<Entries::Entry> findClassificationNameEntry() const;
    void notify(const Notification::CreatePoint &point, const bool &result);

    const std::shared_ptr<PendingCreateCounterTracker> m_tracker;
    const Notification::CreatePoint m_waitPoint;
    const Notification::CreateObserver::Ptr m_observer;
    const bool m_isSingleCreate;
    QString m_notificationPath;
    QStringList m_createdElementUuids;
};

} // namespace Bramlet::AppData::Data::Elements
