#include "ElementReference.h"

#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>

namespace Bramlet::AppData::Data::Elements {

ElementReference::ElementReference(const QString &name,
                                   const std::weak_ptr<Interfaces::DataElementInterface> &element)
    : Shared::Hierarchy::HierarchyNodeInstance(
          name, Core::RepositoryHierarchyThreadProvider::getInstance()->getThread())
    , AppData::utils::AppDataRepositoryEventThreadUser(this)
    , m_element(element)
    , m_constElement(element.lock())
{}

ElementReference::~ElementReference() = default;

QString ElementReference::getUuid() const
{
    const auto element = m_constElement.lock();
    return element ? element->getUuid() : QString();
}

std::shared_ptr<Interfaces::DataElementQueryInterface> ElementReference::getQueryInterface()
{
    const auto element = m_element.lock();
    return element ? element->getQueryInterface() : nullptr;
}

std::shared_ptr<const Interfaces::DataElementQueryInterface>
ElementReference::getQueryInterface() const
{
    const auto element = m_constElement.lock();
    return element ? element->getQueryInterface() : nullptr;
}

std::shared_ptr<Interfaces::DataElementManipulationInterface>
ElementReference::getManipulationInterface()
{
    const auto element = m_element.lock();
    return element ? element->getManipulationInterface() : nullptr;
}

std::shared_ptr<const Interfaces::DataElementManipulationInterface>
ElementReference::getManipulationInterface() const
{
    const auto element = m_constElement.lock();
    return element ? element->getManipulationInterface() : nullptr;
}

std::shared_ptr<Interfaces::DataElementInterface> ElementReference::getReferencedElement() const
{
    return m_element.lock();
}

} // namespace Bramlet::AppData::Data::Elements
