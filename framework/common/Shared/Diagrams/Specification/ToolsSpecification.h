#pragma once

#include <Shared/Diagrams/Interfaces/ToolContainerSpecificationInterface.h>
#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace Shared::Diagrams::Specification {

// The tool containers of a diagram by container id. A container once inserted is never
// replaced.
class QUENBY_EXPORT ToolsSpecification
{
public:
    using ContainerMap =
        QMap<QString, Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr>;

    ToolsSpecification();
    explicit ToolsSpecification(const ContainerMap &containers);
    ToolsSpecification(const ToolsSpecification &other);
    ToolsSpecification &operator=(const ToolsSpecification &other);
    virtual ~ToolsSpecification();

    QList<QString> getAvailableToolContainerIds() const;
    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    getToolContainerById(const QString &id) const;
    // False, changing nothing, for an empty id, a null container or an id present already.
    bool insertToolContainer(
        const QString &id,
        const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &container);
    // The container's title for its own id, or the translated "Tools".
    QString getTitleTranslationById(const QString &id, const QString &language) const;

private:
    ContainerMap m_containers;
};

using ToolsSpecificationPtr = std::shared_ptr<ToolsSpecification>;
using ToolsSpecificationConstPtr = std::shared_ptr<const ToolsSpecification>;

} // namespace Shared::Diagrams::Specification
