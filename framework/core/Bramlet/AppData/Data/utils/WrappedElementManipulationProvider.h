#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/Notification/Observer.h>

#include <functional>

namespace Bramlet::AppData::Data::utils {

class ElementManipulationProvider;

// The element manipulation interface as modules hold it. A change starts its update task under
// the entry's write lock and waits for it only after releasing the lock. The read-only form
// and a wrapper whose element is gone answer every operation with false.
class WrappedElementManipulationProvider
    : public Interfaces::DataElementManipulationInterface,
      private WrappedTarget<Interfaces::DataElementManipulationInterface>
{
public:
    WrappedElementManipulationProvider(
        const std::weak_ptr<Interfaces::DataElementManipulationInterface> &target,
        const LockPtr &lock);
    WrappedElementManipulationProvider(
        const std::weak_ptr<const Interfaces::DataElementManipulationInterface> &target,
        const LockPtr &lock, ReadOnlyForm);
    ~WrappedElementManipulationProvider() override;

    bool setActive(const bool &active, const Notification::UpdatePoint &point) override;
    bool setTimestamp(const quint64 &timestamp, const Notification::UpdatePoint &point) override;
    bool setData(const ElementDataType &type, const QVariant &value,
                 const Notification::UpdatePoint &point) override;
    bool updateElement(const ElementDataType &type, const QVariant &value, const quint64 &timestamp,
                       const bool &active, const Notification::UpdatePoint &point) override;
    bool performCommand(const ElementCommand &command) override;

private:
    using Start = std::function<Notification::UpdateObserver::Ptr(ElementManipulationProvider &)>;
    using Direct = std::function<bool(Interfaces::DataElementManipulationInterface &)>;

    // Starts the change through the element's own provider and waits as the point asks; any
    // other target takes the call itself under the lock.
    bool change(const Notification::UpdatePoint &point, const Start &start, const Direct &direct);
};

} // namespace Bramlet::AppData::Data::utils
