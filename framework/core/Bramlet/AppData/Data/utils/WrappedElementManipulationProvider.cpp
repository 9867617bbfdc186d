#include "WrappedElementManipulationProvider.h"

#include "Bramlet/AppData/Data/utils/ElementManipulationProvider.h"

namespace Bramlet::AppData::Data::utils {

WrappedElementManipulationProvider::WrappedElementManipulationProvider(
    const std::weak_ptr<Interfaces::DataElementManipulationInterface> &target, const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedElementManipulationProvider::WrappedElementManipulationProvider(
    const std::weak_ptr<const Interfaces::DataElementManipulationInterface> &target,
    const LockPtr &lock, ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedElementManipulationProvider::~WrappedElementManipulationProvider() = default;

bool WrappedElementManipulationProvider::change(const Notification::UpdatePoint &point,
                                                const Start &start, const Direct &direct)
{
    Notification::UpdateObserver::Ptr observer;
    {
        QWriteLocker locker(m_lock.get());
        const auto target = m_writing.lock();
        if (!target)
            return false;
        const auto provider = std::dynamic_pointer_cast<ElementManipulationProvider>(target);
        if (!provider)
            return direct(*target);
        observer = start(*provider);
    }
    // A change that started no task did not happen, also for a caller that does not wait.
    if (!observer)
        return false;
    if (point == Notification::AnyUpdatePoint)
        return true;
    return ElementManipulationProvider::WaitForUpdate(observer);
}

bool WrappedElementManipulationProvider::setActive(const bool &active,
                                                   const Notification::UpdatePoint &point)
{
    return change(
        point,
        [&](ElementManipulationProvider &provider) {
            return provider.startSetActive(active, point);
        },
        [&](Interfaces::DataElementManipulationInterface &target) {
            return target.setActive(active, point);
        });
}

bool WrappedElementManipulationProvider::setTimestamp(const quint64 &timestamp,
                                                      const Notification::UpdatePoint &point)
{
    return change(
        point,
        [&](ElementManipulationProvider &provider) {
            return provider.startSetTimestamp(timestamp, point);
        },
        [&](Interfaces::DataElementManipulationInterface &target) {
            return target.setTimestamp(timestamp, point);
        });
}

bool WrappedElementManipulationProvider::setData(const ElementDataType &type, const QVariant &value,
                                                 const Notification::UpdatePoint &point)
{
    return change(
        point,
        [&](ElementManipulationProvider &provider) {
            return provider.startSetData(type, value, point);
        },
        [&](Interfaces::DataElementManipulationInterface &target) {
            return target.setData(type, value, point);
        });
}

bool WrappedElementManipulationProvider::updateElement(const ElementDataType &type,
                                                       const QVariant &value,
                                                       const quint64 &timestamp, const bool &active,
                                                       const Notification::UpdatePoint &point)
{
    return change(
        point,
        [&](ElementManipulationProvider &provider) {
            return provider.startUpdateElement(type, value, timestamp, active, point);
        },
        [&](Interfaces::DataElementManipulationInterface &target) {
            return target.updateElement(type, value, timestamp, active, point);
        });
}

bool WrappedElementManipulationProvider::performCommand(const ElementCommand &command)
{
    return changeTargetData(
        false,
        [&command](const std::shared_ptr<Interfaces::DataElementManipulationInterface> &target) {
            return target->performCommand(command);
        });
}

} // namespace Bramlet::AppData::Data::utils
