#include "Bramlet/AppData/Data/Entries/Entry.h"

#include "Bramlet/AppData/Data/utils/EntryMemoryStrategyProvider.h"
#include "Bramlet/AppData/Data/utils/EntryQueryProvider.h"
#include "Bramlet/AppData/utils/LoadStatusAttribute.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::Data::Entries {

Entry::Entry(const EntrySerializeInformation &serializeInformation,
             const EntryDeserializeInformation &deserializeInformation)
    : Shared::Hierarchy::HierarchyNodeInstance(deserializeInformation.uuid)
    , utils::EntryProvider(this, EntryData(serializeInformation, deserializeInformation))
    , AppData::utils::AppDataRepositoryEventThreadUser(this)
    , m_queryProvider(std::make_shared<utils::EntryQueryProvider>(this))
    , m_memoryStrategyProvider(std::make_shared<utils::EntryMemoryStrategyProvider>(this))
    , m_entryLock(std::make_shared<QReadWriteLock>(QReadWriteLock::Recursive))
{}

Entry::~Entry() = default;

std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
Entry::getManipulationInterface() const
{
    return nullptr;
}

std::shared_ptr<Interfaces::DataEntryManipulationInterface> Entry::getManipulationInterface()
{
    return nullptr;
}

std::shared_ptr<const Interfaces::DataEntryQueryInterface> Entry::getQueryInterface() const
{
    return m_queryProvider;
}

std::shared_ptr<Interfaces::DataEntryQueryInterface> Entry::getQueryInterface()
{
    return m_queryProvider;
}

std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface>
Entry::getMemoryStrategyInterface() const
{
    return m_memoryStrategyProvider;
}

std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface> Entry::getMemoryStrategyInterface()
{
    return m_memoryStrategyProvider;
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
