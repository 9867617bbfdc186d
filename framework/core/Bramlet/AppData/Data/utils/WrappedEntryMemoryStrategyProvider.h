#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>

namespace Bramlet::AppData::Data::utils {

// The entry memory-strategy interface as modules hold it.
class WrappedEntryMemoryStrategyProvider
    : public Interfaces::DataEntryMemoryStrategyInterface,
      private WrappedTarget<Interfaces::DataEntryMemoryStrategyInterface>
{
public:
    WrappedEntryMemoryStrategyProvider(
        const std::weak_ptr<Interfaces::DataEntryMemoryStrategyInterface> &target,
        const LockPtr &lock);
    WrappedEntryMemoryStrategyProvider(
        const std::weak_ptr<const Interfaces::DataEntryMemoryStrategyInterface> &target,
        const LockPtr &lock, ReadOnlyForm);
    ~WrappedEntryMemoryStrategyProvider() override;

    bool installMemoryStrategy(const QString &type, const QString &parameters) override;
    bool uninstallMemoryStrategy() override;
    bool configureMemoryStrategy(const QString &parameters) override;
    bool hasMemoryStrategy(QString *type = nullptr) const override;
};

} // namespace Bramlet::AppData::Data::utils
