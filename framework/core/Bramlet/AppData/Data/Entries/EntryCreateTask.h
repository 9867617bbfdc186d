#pragma once

#include <Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h>
#include <Bramlet/AppData/Data/Entries/EntryInfo.h>
#include <Bramlet/Notification/CreateTask.h>
#include <Shared/Hierarchy/HierarchyNode.h>

#include <QMutex>
#include <QStringList>

namespace Bramlet::AppData::Data::Entries {

class Entry;

// Makes new entries from their description, writing persistent ones into their storage, or
// loads stored entries back; hangs each into the tree, links it below its classification and
// name, installs its memory strategy and starts loading or copying its elements. The node is
// the data repository's root.
class EntryCreateTask : public Notification::CreateTask
{
public:
    EntryCreateTask(const Notification::CreateExaminerRegistration::Ptr &registration,
                    const NodeWeakPtr &node, const QString &path, const QVariant &data,
                    const Notification::CreatePoint &waitPoint);
    ~EntryCreateTask() override;

    Notification::CreateObserver::ResultType runCreate() override;
    Notification::CreateObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::CreateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    bool createEntriesInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &root);
    // A new entry; an empty uuid is replaced by the generated one.
    bool createAndSerializeEntryInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &root,
                                            const EntrySerializeInformation &description,
                                            QString &uuid);
    bool createAndDeserializeEntryInHierarchy(const EntryDeserializeInformation &information);
    bool createEntryInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &parent,
                                const std::shared_ptr<Entry> &entry);
    // The classification-name entry that now stands for the entry; empty on failure.
    std::shared_ptr<Entry> createEntryForClassificationAndName(const std::shared_ptr<Entry> &entry);
    bool deserializeEntry(const std::shared_ptr<Entry> &entry,
                          const EntryDeserializeInformation &information);
    bool installMemoryStrategy(const std::shared_ptr<Entry> &entry);
    bool copySourceElements(const std::shared_ptr<EntryInfo> &info);

    // Serialises every change of the classification-name links (creation and deletion).
    static QMutex *GetClassificationNameLinkMutex();
    // Waits until the element load and copy jobs of all entry create tasks have ended (the
    // time-out in milliseconds, -1 without limit); the repository waits for them when it
    // stops, because they still write load statuses.
    static bool WaitForElementJobs(const int &timeoutMs);

private:
    void handleCreateNotification(
        const Notification::CreateObserver::ResultType &pair,
        const Notification::CreateExaminerRegistration::Ptr &registration) const;
    void notify(const Notification::CreatePoint &point, const bool &result);
    // Takes a new entry whose creation failed out of the tree and its record out of the storage.
    void discardEntry(const std::shared_ptr<Entry> &entry);

    const Notification::CreatePoint m_waitPoint;
    const Notification::CreateObserver::Ptr m_observer;
    QStringList m_createdPaths;
};

} // namespace Bramlet::AppData::Data::Entries
