#include "Entry.h"

#include "Bramlet/AppData/Data/utils/EntryManipulationProvider.h"
#include "Bramlet/AppData/Data/utils/EntryMemoryStrategyProvider.h"
#include "Bramlet/AppData/Data/utils/EntryQueryProvider.h"
#include "Bramlet/AppData/utils/LoadStatusAttribute.h"
#include "Bramlet/AppData/utils/ReleaseInOwnThread.h"
#include "Bramlet/Core/RepositoryHierarchyThreadProvider.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::Data::Entries {

Entry::Entry(const EntrySerializeInformation &serializeInformation,
             const EntryDeserializeInformation &deserializeInformation)
    // Made on pool threads in great numbers: straight into the repository thread.
    : Shared::Hierarchy::HierarchyNodeInstance(
          deserializeInformation.uuid,
          Core::RepositoryHierarchyThreadProvider::getInstance()->getThread())
    , utils::EntryProvider(this, EntryData(serializeInformation, deserializeInformation))
    , AppData::utils::AppDataRepositoryEventThreadUser(this)
    , m_queryProvider(std::make_shared<utils::EntryQueryProvider>(this))
    , m_manipulationProvider(new utils::EntryManipulationProvider(this),
                             &AppData::utils::ReleaseInOwnThread)
    , m_memoryStrategyProvider(std::make_shared<utils::EntryMemoryStrategyProvider>(this))
    , m_entryLock(std::make_shared<QReadWriteLock>(QReadWriteLock::Recursive))
{}

Entry::~Entry() = default;

std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
Entry::getManipulationInterface() const
{
    return shareProvider<const Interfaces::DataEntryManipulationInterface>(
        m_manipulationProvider.get());
}

std::shared_ptr<Interfaces::DataEntryManipulationInterface> Entry::getManipulationInterface()
{
    return shareProvider<Interfaces::DataEntryManipulationInterface>(m_manipulationProvider.get());
}

std::shared_ptr<const Interfaces::DataEntryQueryInterface> Entry::getQueryInterface() const
{
    return shareProvider<const Interfaces::DataEntryQueryInterface>(m_queryProvider.get());
}

std::shared_ptr<Interfaces::DataEntryQueryInterface> Entry::getQueryInterface()
{
    return shareProvider<Interfaces::DataEntryQueryInterface>(m_queryProvider.get());
}

std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface>
Entry::getMemoryStrategyInterface() const
{
    return shareProvider<const Interfaces::DataEntryMemoryStrategyInterface>(
        m_memoryStrategyProvider.get());
}

std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface> Entry::getMemoryStrategyInterface()
{
    return shareProvider<Interfaces::DataEntryMemoryStrategyInterface>(
        m_memoryStrategyProvider.get());
}

bool Entry::setLoadStatus(const LoadStatus &status)
{
    const AppData::utils::LoadStatusAttribute attribute(getNodePath()->getFullPath());
    {
        Shared::Synchronization::ScopedLock lock(this);
        attribute.ensureExists(getLoadStatus());
    }
    if (!EntryProvider::setLoadStatus(status))
        return false;
    Shared::Synchronization::ScopedLock lock(this);
    return attribute.write(status);
}

bool Entry::addChild(const Shared::Hierarchy::HierarchyNode::Ptr &child, quint64 *index)
{
    Shared::Synchronization::ScopedLock lock(this);
    const quint64 capacity = getEntryData().serializeInformation.capacity;
    bool added = false;
    if (capacity != 0 && getNumberOfChildren() >= capacity) {
        MODULE_LOG().warning() << "Entry::addChild() entry=" << getUuid()
                               << " is full with capacity=" << capacity
                               << ", child=" << (child ? child->getId() : QString()) << " refused";
    } else {
        added = HierarchyNodeInstance::addChild(child, index);
    }
    if (added && child->getParent().get() != static_cast<Shared::Hierarchy::HierarchyNode *>(this))
        ++getEntryData().serializeInformation.overwriteCounter;
    if (!added && index)
        *index = 0;
    return added;
}

std::shared_ptr<QReadWriteLock> Entry::getEntryLock() const
{
    return m_entryLock;
}

std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> Entry::getMemoryStrategyWrapper() const
{
    return m_memoryStrategyProvider->getMemoryStrategyWrapper();
}

} // namespace Bramlet::AppData::Data::Entries
