#include "WrappedEntry.h"

#include "Bramlet/AppData/Data/utils/WrappedEntryManipulationProvider.h"
#include "Bramlet/AppData/Data/utils/WrappedEntryMemoryStrategyProvider.h"
#include "Bramlet/AppData/Data/utils/WrappedEntryQueryProvider.h"

namespace Bramlet::AppData::Data::Entries {

namespace {

using WrappedEntryTarget = std::shared_ptr<Interfaces::DataEntryInterface>;
using WrappedEntryConstTarget = std::shared_ptr<const Interfaces::DataEntryInterface>;

// The full form of the matching wrapper around a provider; empty without provider.
template<typename Wrapper, typename Interface>
std::shared_ptr<Interface> WrappedEntryFull(const std::shared_ptr<Interface> &provider,
                                            const std::shared_ptr<QReadWriteLock> &lock)
{
    if (!provider)
        return nullptr;
    return std::make_shared<Wrapper>(provider, lock);
}

template<typename Wrapper, typename Interface>
std::shared_ptr<const Interface>
WrappedEntryReadOnly(const std::shared_ptr<const Interface> &provider,
                     const std::shared_ptr<QReadWriteLock> &lock)
{
    if (!provider)
        return nullptr;
    return std::make_shared<Wrapper>(provider, lock, utils::ReadOnlyForm());
}

} // namespace

WrappedEntry::WrappedEntry(const std::weak_ptr<Interfaces::DataEntryInterface> &target,
                           const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedEntry::WrappedEntry(const std::weak_ptr<const Interfaces::DataEntryInterface> &target,
                           const LockPtr &lock, utils::ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedEntry::~WrappedEntry() = default;

QString WrappedEntry::getName() const
{
    return readTarget(QString(),
                      [](const WrappedEntryConstTarget &target) { return target->getName(); });
}

QString WrappedEntry::getUuid() const
{
    return readTarget(QString(),
                      [](const WrappedEntryConstTarget &target) { return target->getUuid(); });
}

QString WrappedEntry::getStorageName() const
{
    return readTarget(
        QString(), [](const WrappedEntryConstTarget &target) { return target->getStorageName(); });
}

std::shared_ptr<Interfaces::DataEntryCategoryInterface> WrappedEntry::getCategory() const
{
    return readTarget(std::shared_ptr<Interfaces::DataEntryCategoryInterface>(),
                      [](const WrappedEntryConstTarget &target) { return target->getCategory(); });
}

QString WrappedEntry::getClassification() const
{
    return readTarget(QString(), [](const WrappedEntryConstTarget &target) {
        return target->getClassification();
    });
}

PersistenceType WrappedEntry::getPersistence() const
{
    return readTarget(UnknownPersistence, [](const WrappedEntryConstTarget &target) {
        return target->getPersistence();
    });
}

bool WrappedEntry::setPersistence(const PersistenceType &persistence)
{
    return writeTarget(false, [&persistence](const WrappedEntryTarget &target) {
        return target->setPersistence(persistence);
    });
}

LoadStatus WrappedEntry::getLoadStatus() const
{
    return readTarget(UnknownLoadStatus, [](const WrappedEntryConstTarget &target) {
        return target->getLoadStatus();
    });
}

bool WrappedEntry::isSingleElement() const
{
    return readTarget(
        false, [](const WrappedEntryConstTarget &target) { return target->isSingleElement(); });
}

quint64 WrappedEntry::getCapacity() const
{
    return readTarget(quint64(0),
                      [](const WrappedEntryConstTarget &target) { return target->getCapacity(); });
}

std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
WrappedEntry::getManipulationInterface() const
{
    return readTarget(std::shared_ptr<const Interfaces::DataEntryManipulationInterface>(),
                      [this](const WrappedEntryConstTarget &target) {
                          return WrappedEntryReadOnly<utils::WrappedEntryManipulationProvider>(
                              target->getManipulationInterface(), m_lock);
                      });
}

std::shared_ptr<Interfaces::DataEntryManipulationInterface> WrappedEntry::getManipulationInterface()
{
    return writeTarget(std::shared_ptr<Interfaces::DataEntryManipulationInterface>(),
                       [this](const WrappedEntryTarget &target) {
                           return WrappedEntryFull<utils::WrappedEntryManipulationProvider>(
                               target->getManipulationInterface(), m_lock);
                       });
}

std::shared_ptr<const Interfaces::DataEntryQueryInterface> WrappedEntry::getQueryInterface() const
{
    return readTarget(std::shared_ptr<const Interfaces::DataEntryQueryInterface>(),
                      [this](const WrappedEntryConstTarget &target) {
                          return WrappedEntryReadOnly<utils::WrappedEntryQueryProvider>(
                              target->getQueryInterface(), m_lock);
                      });
}

std::shared_ptr<Interfaces::DataEntryQueryInterface> WrappedEntry::getQueryInterface()
{
    return writeTarget(std::shared_ptr<Interfaces::DataEntryQueryInterface>(),
                       [this](const WrappedEntryTarget &target) {
                           return WrappedEntryFull<utils::WrappedEntryQueryProvider>(
                               target->getQueryInterface(), m_lock);
                       });
}

std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface>
WrappedEntry::getMemoryStrategyInterface() const
{
    return readTarget(std::shared_ptr<const Interfaces::DataEntryMemoryStrategyInterface>(),
                      [this](const WrappedEntryConstTarget &target) {
                          return WrappedEntryReadOnly<utils::WrappedEntryMemoryStrategyProvider>(
                              target->getMemoryStrategyInterface(), m_lock);
                      });
}

std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface>
WrappedEntry::getMemoryStrategyInterface()
{
    return writeTarget(std::shared_ptr<Interfaces::DataEntryMemoryStrategyInterface>(),
                       [this](const WrappedEntryTarget &target) {
                           return WrappedEntryFull<utils::WrappedEntryMemoryStrategyProvider>(
                               target->getMemoryStrategyInterface(), m_lock);
                       });
}

} // namespace Bramlet::AppData::Data::Entries
