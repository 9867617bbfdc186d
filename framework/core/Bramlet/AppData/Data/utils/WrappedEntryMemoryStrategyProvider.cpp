#include "WrappedEntryMemoryStrategyProvider.h"

namespace Bramlet::AppData::Data::utils {

using WrappedEntryMemoryStrategyTarget =
    std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface>;

WrappedEntryMemoryStrategyProvider::WrappedEntryMemoryStrategyProvider(
    const std::weak_ptr<Interfaces::DataEntryMemoryStrategyInterface> &target, const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedEntryMemoryStrategyProvider::WrappedEntryMemoryStrategyProvider(
    const std::weak_ptr<const Interfaces::DataEntryMemoryStrategyInterface> &target,
    const LockPtr &lock, ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedEntryMemoryStrategyProvider::~WrappedEntryMemoryStrategyProvider() = default;

bool WrappedEntryMemoryStrategyProvider::installMemoryStrategy(const QString &type,
                                                               const QString &parameters)
{
    return writeTarget(false, [&](const WrappedEntryMemoryStrategyTarget &target) {
        return target->installMemoryStrategy(type, parameters);
    });
}

bool WrappedEntryMemoryStrategyProvider::uninstallMemoryStrategy()
{
    return writeTarget(false, [](const WrappedEntryMemoryStrategyTarget &target) {
        return target->uninstallMemoryStrategy();
    });
}

bool WrappedEntryMemoryStrategyProvider::configureMemoryStrategy(const QString &parameters)
{
    return writeTarget(false, [&](const WrappedEntryMemoryStrategyTarget &target) {
        return target->configureMemoryStrategy(parameters);
    });
}

bool WrappedEntryMemoryStrategyProvider::hasMemoryStrategy(QString *type) const
{
    return readTarget(
        false,
        [type](const std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface> &target) {
            return target->hasMemoryStrategy(type);
        });
}

} // namespace Bramlet::AppData::Data::utils
