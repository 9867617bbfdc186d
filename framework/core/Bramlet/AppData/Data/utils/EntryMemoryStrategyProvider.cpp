#include "EntryMemoryStrategyProvider.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h"
#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h"
#include "Bramlet/AppData/utils/ReleaseInOwnThread.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/HierarchyListPattern.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/Logging/Log.h>

#include <QUuid>

namespace Bramlet::AppData::Data::utils {

EntryMemoryStrategyProvider::EntryMemoryStrategyProvider(Entries::Entry *entry)
    : m_entry(entry)
    , m_wrapper(new MemoryStrategy::MemoryStrategyWrapper(), &AppData::utils::ReleaseInOwnThread)
{
    if (!QObject::connect(entry, &Shared::Hierarchy::HierarchyNodeInstance::notifyChildAdded,
                          m_wrapper.get(), &MemoryStrategy::MemoryStrategy::onNotifyElementAdded)) {
        MODULE_LOG().fatal() << "EntryMemoryStrategyProvider::EntryMemoryStrategyProvider() "
                                "failed to connect signals"
                             << " for entry=" << entry->getUuid();
    }
}

// The wrapper goes in its own thread, perhaps while the entry is still being destroyed in this
// one: the entry is disconnected first, so that the wrapper's end does not touch it.
EntryMemoryStrategyProvider::~EntryMemoryStrategyProvider()
{
    QObject::disconnect(m_entry, nullptr, m_wrapper.get(), nullptr);
}

bool EntryMemoryStrategyProvider::installMemoryStrategy(const QString &type,
                                                        const QString &parameters)
{
    QMutexLocker locker(&m_mutex);
    auto *repository = MemoryStrategy::MemoryStrategyRepository::getInstance();
    if (!repository->isProductRegistered(type)) {
        MODULE_LOG().warning() << "EntryMemoryStrategyProvider::installMemoryStrategy() installing "
                                  "memory strategy="
                               << type << " for entry=" << m_entry->getUuid()
                               << " failed, no such memory strategy type registered!";
        return false;
    }
    const auto installed = m_wrapper->getStrategy();
    if (installed && installed->getType() == type)
        return true;

    const auto entry = std::dynamic_pointer_cast<const Entries::Entry>(
        static_cast<const Entries::Entry *>(m_entry)->self());
    const QString id = QUuid::createUuid().toString();
    const auto strategy = repository->create(type, id, parameters, entry);
    if (!m_wrapper->setStrategy(strategy))
        return false;

    const auto list = AppConfig::utils::RepositoryProvider::getInstance()->getInternalList(
        QStringLiteral("memory_strategy"), QStringLiteral("names"));
    if (strategy && list) {
        list->addElementToList(
            strategy->getId(),
            QVariant::fromValue(Shared::Hierarchy::HierarchyStringPathLink(m_entry->getNodePath())),
            true);
    }
    return true;
}

bool EntryMemoryStrategyProvider::uninstallMemoryStrategy()
{
    QMutexLocker locker(&m_mutex);
    m_wrapper->setStrategy(nullptr);
    return true;
}

bool EntryMemoryStrategyProvider::configureMemoryStrategy(const QString &parameters)
{
    QMutexLocker locker(&m_mutex);
    const auto strategy = m_wrapper->getStrategy();
    return strategy && strategy->setParameters(parameters);
}

bool EntryMemoryStrategyProvider::hasMemoryStrategy(QString *type) const
{
    QMutexLocker locker(&m_mutex);
    const auto strategy = m_wrapper->getStrategy();
    if (type)
        *type = strategy ? strategy->getType() : QString();
    return static_cast<bool>(strategy);
}

std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper>
EntryMemoryStrategyProvider::getMemoryStrategyWrapper() const
{
    return m_wrapper;
}

} // namespace Bramlet::AppData::Data::utils
