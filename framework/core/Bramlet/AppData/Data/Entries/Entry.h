#pragma once

#include <Bramlet/AppData/Data/utils/EntryProvider.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include <QReadWriteLock>

namespace Bramlet::AppData::Data::utils {
class EntryQueryProvider;
class EntryManipulationProvider;
class EntryMemoryStrategyProvider;
} // namespace Bramlet::AppData::Data::utils

namespace Bramlet::AppData::MemoryStrategy {
class MemoryStrategyWrapper;
}

namespace Bramlet::AppData::Data::Entries {

// An ordinary data entry: a node whose id is its uuid and whose children are its elements.
class Entry : public Shared::Hierarchy::HierarchyNodeInstance,
              public utils::EntryProvider,
              public AppData::utils::AppDataRepositoryEventThreadUser
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<Entry>;
    using ConstPtr = std::shared_ptr<const Entry>;

    Entry(const EntrySerializeInformation &serializeInformation,
          const EntryDeserializeInformation &deserializeInformation);

    // The node's children by position and id, for the entry's providers.
    using HierarchyNodeInstance::getChildById;
    using HierarchyNodeInstance::getChildByIndex;

    // The providers handed out share the entry's ownership; they are empty while no shared
    // pointer owns the entry.
    std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
    getManipulationInterface() const override;
    std::shared_ptr<Interfaces::DataEntryManipulationInterface> getManipulationInterface() override;
    std::shared_ptr<const Interfaces::DataEntryQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::DataEntryQueryInterface> getQueryInterface() override;
    std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface>
    getMemoryStrategyInterface() const override;
    std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface>
    getMemoryStrategyInterface() override;

    // Also mirrors the status into the configuration repository; false when that fails.
    bool setLoadStatus(const LoadStatus &status) override;
    // Refuses a child beyond the entry's capacity.
    bool addChild(const Shared::Hierarchy::HierarchyNode::Ptr &child, quint64 *index) override;

    // The lock that the entry's wrapped forms take around every call.
    std::shared_ptr<QReadWriteLock> getEntryLock() const;
    // The strategy wrapper that every element of the entry follows.
    std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> getMemoryStrategyWrapper() const;

protected:
    ~Entry() override;

    // The provider as a pointer that shares the entry's ownership.
    template<typename Interface> std::shared_ptr<Interface> shareProvider(Interface *provider) const
    {
        const auto owner = weak_from_this().lock();
        return owner ? std::shared_ptr<Interface>(owner, provider) : nullptr;
    }

private:
    const std::shared_ptr<utils::EntryQueryProvider> m_queryProvider;
    const std::shared_ptr<utils::EntryManipulationProvider> m_manipulationProvider;
    const std::shared_ptr<utils::EntryMemoryStrategyProvider> m_memoryStrategyProvider;
    const std::shared_ptr<QReadWriteLock> m_entryLock;
};

} // namespace Bramlet::AppData::Data::Entries
