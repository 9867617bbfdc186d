/*
 * Maps container ids to tool containers, filled at once through the constructor or one by one
 * through insertToolContainer(). The map holds pointers, so copies of this object refer to the
 * same containers, while an insertion into one copy does not show in the others.
 */
#include "Shared/Diagrams/Specification/ToolsSpecification.h"

#include <QObject>

namespace Shared::Diagrams::Specification {

ToolsSpecification::ToolsSpecification() = default;

// Takes the map as it is, without the checks of insertToolContainer(), so an id may be listed here
// and still have a null container.
ToolsSpecification::ToolsSpecification(const ContainerMap &containers) : m_containers(containers)
{}

ToolsSpecification::ToolsSpecification(const ToolsSpecification &other) = default;
ToolsSpecification &ToolsSpecification::operator=(const ToolsSpecification &other) = default;
ToolsSpecification::~ToolsSpecification() = default;

QList<QString> ToolsSpecification::getAvailableToolContainerIds() const
{
    return m_containers.keys();
}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
ToolsSpecification::getToolContainerById(const QString &id) const
{
    return m_containers.value(id);
}

bool ToolsSpecification::insertToolContainer(
    const QString &id,
    const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &container)
{
    if (!container || id.isEmpty() || m_containers.contains(id))
        return false;
    m_containers.insert(id, container);
    return true;
}

// The container id is used as a tool id inside the container. A ToolContainerSpecificiation
// without such a tool answers with the id itself, so "Tools" appears only when the container is
// missing or null. That text follows the translators installed in the application, not the
// language parameter.
QString ToolsSpecification::getTitleTranslationById(const QString &id,
                                                    const QString &language) const
{
    const auto container = m_containers.value(id);
    if (container)
        return container->getTitleByLanguage(id, language);
    return QObject::tr("Tools");
}

} // namespace Shared::Diagrams::Specification
