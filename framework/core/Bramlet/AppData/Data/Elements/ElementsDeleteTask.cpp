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
    , m_observer(Notification::MakeTaskObserver<Notification::DeleteObserver>(
          waitPoint, [this, registration](const Notification::DeleteObserver::ResultType &pair) {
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
    if (const auto reference = findReference())
        reference->setDeleteFlag();
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    const auto node = root ? root->findChildByRelativePath(getPath()) : nullptr;
    if (node && node != root)
        node->setDeleteFlag();
    m_observer->notify({Notification::PostDelete, true});
    return m_observer->getLastValue();
}

ElementData ElementsDeleteTask::elementData() const
{
    const QVariant value = getValue();
    return value.canConvert<ElementData>() ? value.value<ElementData>() : ElementData();
}

QString ElementsDeleteTask::classificationNameEntryPath() const
{
    const ElementData data = elementData();
    const Entries::EntrySerializeInformation &entry = data.getSerializeInformation().entry;
    const auto classificationNameEntry = AppData::utils::FindEntryByLinkPath(
        AppData::utils::ClassificationNamePath(entry.classification, entry.name));
    if (!classificationNameEntry)
        return QString();
    const auto reference = std::dynamic_pointer_cast<ElementReference>(
        classificationNameEntry->findChildByRelativePath(data.getDeserializeInformation().uuid));
    if (!reference)
        return QString();
    const auto element =
        std::dynamic_pointer_cast<Interfaces::DataElementInterface>(getNode().lock());
    if (reference->getReferencedElement() != element)
        return QString();
    return classificationNameEntry->getNodePath()->getFullPath();
}

Shared::Hierarchy::HierarchyNode::Ptr ElementsDeleteTask::findReference() const
{
    const QString uuid = elementData().getDeserializeInformation().uuid;
    if (uuid.isEmpty())
        return nullptr;
    const QString entryPath = classificationNameEntryPath();
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    if (entryPath.isEmpty() || !root)
        return nullptr;
    return root->findChildByRelativePath(
        root->getNodePath()->getPathFromPathElements({entryPath, uuid}));
}

} // namespace Bramlet::AppData::Data::Elements
