#pragma once

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

namespace Bramlet::AppData::Data::Elements {

// Stands for an element below the classification-name entry of the element's entry. It never
// keeps its element alive; once the element is gone it answers empty values.
class ElementReference : public Interfaces::DataElementInterface,
                         public Shared::Hierarchy::HierarchyNodeInstance,
                         public AppData::utils::AppDataRepositoryEventThreadUser
{
public:
    ElementReference(const QString &name,
                     const std::weak_ptr<Interfaces::DataElementInterface> &element);

    QString getUuid() const override;
    std::shared_ptr<Interfaces::DataElementQueryInterface> getQueryInterface() override;
    std::shared_ptr<const Interfaces::DataElementQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::DataElementManipulationInterface>
    getManipulationInterface() override;
    std::shared_ptr<const Interfaces::DataElementManipulationInterface>
    getManipulationInterface() const override;

    // The referenced element, empty once it is gone.
    std::shared_ptr<Interfaces::DataElementInterface> getReferencedElement() const;

protected:
    ~ElementReference() override;

private:
    const std::weak_ptr<Interfaces::DataElementInterface> m_element;
    const std::weak_ptr<const Interfaces::DataElementInterface> m_constElement;
};

} // namespace Bramlet::AppData::Data::Elements
