/*
 * Deletes an element by flagging nodes in the tree: first its reference below the
 * classification-name entry, then the node at the task's path, after which PostDelete goes to the
 * observer. The task's value supplies the uuid and the entry's classification and name, while the
 * task's node supplies the element that the reference must refer to. Whatever cannot be found is
 * passed over, so the task still ends with PostDelete and true.
 */
#include "ElementsDeleteTask.h"

#include "Bramlet/AppData/Data/Elements/ElementData.h"
#include "Bramlet/AppData/Data/Elements/ElementReference.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

namespace Bramlet::AppData::Data::Elements {

ElementsDeleteTask::ElementsDeleteTask(
    const Notification::DeleteExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QString &path, const Notification::DeletePoint &waitPoint, const QVariant &value)
    : Notification::DeleteTask(node, path, value)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::DeleteObserver>(
          this, [this, registration](const Notification::DeleteObserver::ResultType &pair) {
              // The lambda captures its own copy of the registration, because notifications arrive
              // after the constructor's parameter is gone.
              handleDeleteNotification(pair, registration);
          }))
{}

ElementsDeleteTask::~ElementsDeleteTask() = default;

Notification::DeleteObserver::Ptr ElementsDeleteTask::getObserver()
{
    return m_observer;
}

Notification::DeleteObserver::ResultType ElementsDeleteTask::runDelete()
{
    const ElementData data = elementData();
    const Entries::EntrySerializeInformation &entry = data.getSerializeInformation().entry;
    // getNode() is locked here because the task holds its node weakly; once the element is gone
    // this passes null, which matches only a reference that refers to nothing.
    FlagReferenceDeleted(
        AppData::utils::FindEntryByLinkPath(
            AppData::utils::ClassificationNamePath(entry.classification, entry.name)),
        data.getDeserializeInformation().uuid,
        std::dynamic_pointer_cast<Interfaces::DataElementInterface>(getNode().lock()));
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    const auto node = root ? root->findChildByRelativePath(getPath()) : nullptr;
    // A path that resolves to the root itself flags nothing, so a task can't mark the whole tree
    // deleted.
    if (node && node != root)
        node->setDeleteFlag();
    m_observer->notify({Notification::PostDelete, true});
    return m_observer->getLastValue();
}

Shared::Hierarchy::HierarchyNode::Ptr ElementsDeleteTask::FlagReferenceDeleted(
    const Shared::Hierarchy::HierarchyNode::Ptr &classificationNameEntry, const QString &uuid,
    const std::shared_ptr<Interfaces::DataElementInterface> &element)
{
    if (!classificationNameEntry || uuid.isEmpty())
        return nullptr;
    const auto reference = std::dynamic_pointer_cast<ElementReference>(
        classificationNameEntry->findChildByRelativePath(uuid));
    // Elements are compared by pointer, so a reference with the same uuid that refers to a
    // different element stays.
    if (!reference || reference->getReferencedElement() != element)
        return nullptr;
    reference->setDeleteFlag();
    return reference;
}

ElementData ElementsDeleteTask::elementData() const
{
    const QVariant value = getValue();
    return value.canConvert<ElementData>() ? value.value<ElementData>() : ElementData();
}

} // namespace Bramlet::AppData::Data::Elements
