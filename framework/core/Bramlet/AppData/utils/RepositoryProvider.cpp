#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateTask.h"
#include "Bramlet/AppData/Data/Elements/ElementsCreateTask.h"
#include "Bramlet/AppData/Data/Elements/ElementsDeleteTask.h"

#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include <QThread>

namespace Bramlet::AppData::utils {

RepositoryProvider::RepositoryProvider()
    : m_threadPool(std::make_unique<Notification::ThreadPool>(
          QStringLiteral("AppDataRepository"),
          [this](const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                 const QVariant &value, const Notification::CreatePoint &point) {
              return createCreateTask(node, path, value, point);
          },
          [this](const Notification::ThreadPool::NodeWeakPtr &node, const QVariant &value,
                 const Notification::UpdatePoint &point) {
              return createUpdateTask(node, value, point);
          },
          [this](const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                 const Notification::DeletePoint &point) {
              return createDeleteTask(node, path, point);
          },
          QThread::idealThreadCount(), 1))
{}

RepositoryProvider::~RepositoryProvider() = default;

RepositoryProvider *RepositoryProvider::getInstance()
{
    return Shared::Singleton<RepositoryProvider>::getInstance();
}

void RepositoryProvider::initialize(const bool &reset)
{
    if (reset) {
        m_threadPool->disableTaskProcessing();
        m_threadPool->clear();
        m_threadPool->waitForDone(-1);
    }
    const Shared::Hierarchy::HierarchyNode::Ptr root(new Shared::Hierarchy::HierarchyNodeInstance(),
                                                     &Shared::Hierarchy::HierarchyNode::Release);
    AppConfig::utils::AppConfigRepositoryEventThreadUser::MoveToRepositoryThread(root.get());
    {
        QMutexLocker locker(&m_mutex);
        m_root = root;
        m_notificationProvider = std::make_shared<Notification::utils::NotificationProvider>();
    }
    if (!reset)
        m_threadPool->enableTaskProcessing();
}

Shared::Hierarchy::HierarchyNode::Ptr RepositoryProvider::getRootNode() const
{
    QMutexLocker locker(&m_mutex);
    return m_root;
}

Notification::ThreadPool *RepositoryProvider::getThreadPool() const
{
    return m_threadPool.get();
}

std::shared_ptr<Notification::utils::NotificationProvider>
RepositoryProvider::getNotificationProvider() const
{
    QMutexLocker locker(&m_mutex);
    return m_notificationProvider;
}

std::unique_ptr<Notification::CreateTask>
RepositoryProvider::createCreateTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QString &path, const QVariant &value,
                                     const Notification::CreatePoint &point) const
{
    using namespace Data::Elements;
    const auto notifications = getNotificationProvider();
    if (notifications &&
        (value.canConvert<ElementDeserializeInformation>() ||
         value.canConvert<ElementsDeserializeInformation>() ||
         value.canConvert<ElementUpdateData>() || value.canConvert<ElementsCreateData>())) {
        return std::make_unique<ElementsCreateTask>(notifications->getCreateRegistration(), node,
                                                    path, value, point);
    }
    return nullptr;
}

std::unique_ptr<Notification::UpdateTask>
RepositoryProvider::createUpdateTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QVariant &value,
                                     const Notification::UpdatePoint &point) const
{
    const auto notifications = getNotificationProvider();
    if (!notifications || !value.canConvert<Data::Elements::ElementUpdateData>())
        return nullptr;
    return std::make_unique<Data::Elements::ElementUpdateTask>(
        notifications->getUpdateRegistration(), node, value, point);
}

std::unique_ptr<Notification::DeleteTask>
RepositoryProvider::createDeleteTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QString &path,
                                     const Notification::DeletePoint &point) const
{
    const auto notifications = getNotificationProvider();
    const auto element = std::dynamic_pointer_cast<Data::Elements::Element>(node.lock());
    if (!notifications || !element)
        return nullptr;
    QVariant value;
    {
        QReadLocker locker(element->getElementData().getDataLock());
        value = QVariant::fromValue(element->getElementData());
    }
    return std::make_unique<Data::Elements::ElementsDeleteTask>(
        notifications->getDeleteRegistration(), node, path, point, value);
}

} // namespace Bramlet::AppData::utils
