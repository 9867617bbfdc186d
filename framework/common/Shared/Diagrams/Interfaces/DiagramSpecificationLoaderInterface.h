#pragma once

#include <Shared/Export.h>

#include <QByteArray>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace Shared::Diagrams::Specification {
class DiagramSpecification;
}

namespace Shared::Diagrams::Interfaces {

// Loads diagram specification files and converts a stored specification on request.
class QUENBY_EXPORT DiagramSpecificationLoaderInterface
{
public:
    DiagramSpecificationLoaderInterface();
    DiagramSpecificationLoaderInterface(const DiagramSpecificationLoaderInterface &other);
    DiagramSpecificationLoaderInterface &
    operator=(const DiagramSpecificationLoaderInterface &other);

    // False for an empty id.
    virtual bool isSpecificationAvailable(const QString &specificationId) = 0;
    // The stored specification with the variables replaced; empty if unavailable.
    virtual std::shared_ptr<const Shared::Diagrams::Specification::DiagramSpecification>
    getSpecification(const QString &specificationId, const QMap<QString, QString> &variables) = 0;
    // The files "*.<extension>" of the directories ("diagram" for an empty extension); each of
    // these returns the ids loaded.
    virtual QStringList loadSpecificationsFromDirectories(const QStringList &directories,
                                                          const QString &extension) = 0;
    virtual QStringList loadSpecificationsFromFile(const QFileInfo &file) = 0;
    virtual QStringList loadSpecificationsFromData(const QByteArray &data) = 0;

protected:
    virtual ~DiagramSpecificationLoaderInterface() = 0;
};

using DiagramSpecificationLoaderInterfacePtr = std::shared_ptr<DiagramSpecificationLoaderInterface>;
using DiagramSpecificationLoaderInterfaceConstPtr =
    std::shared_ptr<const DiagramSpecificationLoaderInterface>;

} // namespace Shared::Diagrams::Interfaces
