#include "StorageNameList.h"

#include "Bramlet/AppData/Storages/Storage.h"

#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

namespace Bramlet::AppData::utils {

StorageNameList::StorageNameList()
    : m_list(AppConfig::utils::RepositoryProvider::getInstance()->getInternalList(
          QStringLiteral("storages"), QStringLiteral("names")))
{}

QStringList StorageNameList::getNames() const
{
    return m_list ? m_list->getListElements() : QStringList();
}

QString StorageNameList::getStoragePath(const QString &name) const
{
    return m_list ? m_list->getListElementValue(name).toString() : QString();
}

std::shared_ptr<Storages::Storage>
StorageNameList::findStorage(const Shared::Hierarchy::HierarchyNode::Ptr &root,
                             const QString &name) const
{
    const QString path = getStoragePath(name);
    if (!root || path.isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<Storages::Storage>(root->findChildByRelativePath(path));
}

bool StorageNameList::add(const QString &name, const QVariant &link) const
{
    return m_list && m_list->addElementToList(name, link, true);
}

bool StorageNameList::remove(const QString &name) const
{
    if (!m_list || name.isEmpty())
        return false;
    QStringList names = m_list->getListElements();
    if (names.removeAll(name) == 0)
        return false;
    Notification::ThreadPool *pool =
        AppConfig::utils::RepositoryProvider::getInstance()->getThreadPool();
    pool->startUpdateTask(m_list, names.join(m_list->getListSeparator()),
                          Notification::AnyUpdatePoint);
    const auto observer = pool->startDeleteTask(m_list->findChildByRelativePath(name), name,
                                                Notification::PostDelete);
    return observer && observer->wait(-1);
}

} // namespace Bramlet::AppData::utils
