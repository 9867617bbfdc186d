#pragma once

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Diagrams/Interfaces/DiagramSpecificationLoaderInterface.h>
#include <Shared/Export.h>

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace Shared::Diagrams::Interfaces {

// Creates diagrams by specification id; published in the configuration by the diagram module.
//
// Callers may call slot 1 isSpecificationAvailable, hasSpecification or
// isSpecificationRegistered; they mean the same slot.
class QUENBY_EXPORT DiagramRepositoryInterface
{
public:
    DiagramRepositoryInterface();
    DiagramRepositoryInterface(const DiagramRepositoryInterface &other);
    DiagramRepositoryInterface &operator=(const DiagramRepositoryInterface &other);

    // Empty when the specification is not available or cannot be read. The variables (name to
    // replacement text) go to the loader's getSpecification.
    virtual DiagramInterfacePtr createDiagram(QWidget *parent, const QString &specificationId,
                                              const QString &instanceId,
                                              const QMap<QString, QString> &variables) = 0;
    virtual bool isSpecificationAvailable(const QString &specificationId) = 0;
    virtual QStringList getSpecificationIds() = 0;
    virtual DiagramSpecificationLoaderInterfacePtr getSpecificationLoader() = 0;

protected:
    virtual ~DiagramRepositoryInterface() = 0;
};

using DiagramRepositoryInterfacePtr = std::shared_ptr<DiagramRepositoryInterface>;
using DiagramRepositoryInterfaceConstPtr = std::shared_ptr<const DiagramRepositoryInterface>;

} // namespace Shared::Diagrams::Interfaces

Q_DECLARE_METATYPE(Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr)
