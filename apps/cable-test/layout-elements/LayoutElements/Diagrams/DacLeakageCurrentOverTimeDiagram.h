#pragma once

#include "OverTimeDiagramForm.h"

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace LayoutElements::Diagrams {

// The leakage current of a leakage-current measurement over time: the whole measurement and
// the latest values.
class DacLeakageCurrentOverTimeDiagram : public Shared::Layout::LayoutElementWidget,
                                         public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacLeakageCurrentOverTimeDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation);
    ~DacLeakageCurrentOverTimeDiagram() override;

protected:
    void retranslateUi() override;

private:
    void createDiagrams(const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

    std::unique_ptr<OverTimeDiagramForm> ui;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr detailedDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr overviewDiagram;
};

} // namespace LayoutElements::Diagrams
