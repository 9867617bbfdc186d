#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

namespace Bramlet::AppData::Data::Entries {

// An entry as modules hold it: a weak pointer and the entry's own lock, taken around every
// call. Once the entry is gone it answers empty values. The full form is built from a
// non-const entry, the read-only form (which refuses every change) from a const one.
class WrappedEntry : public Interfaces::DataEntryInterface,
                     private utils::WrappedTarget<Interfaces::DataEntryInterface>
{
public:
    WrappedEntry(const std::weak_ptr<Interfaces::DataEntryInterface> &target, const LockPtr &lock);
    WrappedEntry(const std::weak_ptr<const Interfaces::DataEntryInterface> &target,
                 const LockPtr &lock, utils::ReadOnlyForm);
    ~WrappedEntry() override;

    QString getName() const override;
    QString getUuid() const override;
    QString getStorageName() const override;
    std::shared_ptr<Interfaces::DataEntryCategoryInterface> getCategory() const override;
    QString getClassification() const override;
    PersistenceType getPersistence() const override;
    bool setPersistence(const PersistenceType &persistence) override;
    LoadStatus getLoadStatus() const override;
    bool isSingleElement() const override;
    quint64 getCapacity() const override;
    std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
    getManipulationInterface() const override;
    std::shared_ptr<Interfaces::DataEntryManipulationInterface> getManipulationInterface() override;
    std::shared_ptr<const Interfaces::DataEntryQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::DataEntryQueryInterface> getQueryInterface() override;
    std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface>
    getMemoryStrategyInterface() const override;
    std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface>
    getMemoryStrategyInterface() override;
};

} // namespace Bramlet::AppData::Data::Entries
