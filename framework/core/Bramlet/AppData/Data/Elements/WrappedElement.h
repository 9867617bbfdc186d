#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>

namespace Bramlet::AppData::Data::Elements {

// An element as modules hold it: a weak pointer under its entry's lock. Its accessors hand out
// wrapped providers, which answer fixed values once the element is gone.
class WrappedElement : public Interfaces::DataElementInterface,
                       private utils::WrappedTarget<Interfaces::DataElementInterface>
{
public:
    WrappedElement(const std::weak_ptr<Interfaces::DataElementInterface> &target,
                   const LockPtr &lock);
    WrappedElement(const std::weak_ptr<const Interfaces::DataElementInterface> &target,
                   const LockPtr &lock, utils::ReadOnlyForm);
    ~WrappedElement() override;

    QString getUuid() const override;
    std::shared_ptr<Interfaces::DataElementQueryInterface> getQueryInterface() override;
    std::shared_ptr<const Interfaces::DataElementQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::DataElementManipulationInterface>
    getManipulationInterface() override;
    std::shared_ptr<const Interfaces::DataElementManipulationInterface>
    getManipulationInterface() const override;
};

} // namespace Bramlet::AppData::Data::Elements
