#pragma once

#include "DiagramSpecificationLoader.h"

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>

#include <Utilities/GuiContextVisitor.h>

// Builds diagram widgets from the specifications its loader recorded. Created diagrams belong to
// their callers; each is deleted later by the event loop once its last owner lets go.
class DiagramRepositoryProvider : public Utilities::GuiContextVisitor,
                                  public Shared::Diagrams::Interfaces::DiagramRepositoryInterface
{
public:
    explicit DiagramRepositoryProvider(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DiagramRepositoryProvider() override;

    // GUI thread only. Empty for an unknown id.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr
    createDiagram(QWidget *parent, const QString &specificationId, const QString &instanceId,
                  const QMap<QString, QString> &variables) override;
    bool isSpecificationAvailable(const QString &specificationId) override;
    QStringList getSpecificationIds() override;
    Shared::Diagrams::Interfaces::DiagramSpecificationLoaderInterfacePtr
    getSpecificationLoader() override;

private:
    std::shared_ptr<DiagramSpecificationLoader> m_loader;
};
