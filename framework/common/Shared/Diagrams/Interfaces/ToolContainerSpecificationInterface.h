#pragma once

#include <Shared/Diagrams/Interfaces/ToolSpecificationInterface.h>
#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::Diagrams::Interfaces {

// The tools of one kind of a diagram, read from one tool key of the diagram file. Tools are
// keyed by their instance identification.
class QUENBY_EXPORT ToolContainerSpecificationInterface
{
public:
    ToolContainerSpecificationInterface();
    ToolContainerSpecificationInterface(const ToolContainerSpecificationInterface &other);
    ToolContainerSpecificationInterface &
    operator=(const ToolContainerSpecificationInterface &other);

    // Adds the other's tools this container does not hold yet; returns their identifications.
    virtual QStringList
    mergeToolContainer(const std::shared_ptr<const ToolContainerSpecificationInterface> &other) = 0;
    // Removes the tools the other holds; returns their identifications.
    virtual QStringList subtractToolContainer(
        const std::shared_ptr<const ToolContainerSpecificationInterface> &other) = 0;
    virtual QString getTitleByLanguage(const QString &id, const QString &language) const = 0;
    virtual QList<ToolSpecificationInterfaceConstPtr> getToolSpecifications() const = 0;
    virtual ToolSpecificationInterfaceConstPtr
    getToolSpecificationById(const QString &id) const = 0;
    // Key and language to text.
    virtual std::function<QString(const QString &, const QString &)>
    getTranslatorById(const QString &id) const = 0;
    virtual QMap<QString, QString> getTranslationDefinitionsById(const QString &id) const = 0;
    virtual QStringList getToolIds() const = 0;

protected:
    virtual ~ToolContainerSpecificationInterface() = 0;
};

using ToolContainerSpecificationInterfacePtr = std::shared_ptr<ToolContainerSpecificationInterface>;
using ToolContainerSpecificationInterfaceConstPtr =
    std::shared_ptr<const ToolContainerSpecificationInterface>;

} // namespace Shared::Diagrams::Interfaces
