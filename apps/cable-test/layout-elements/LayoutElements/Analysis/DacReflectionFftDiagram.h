#pragma once

#include "AnalysisDiagramElement.h"

namespace LayoutElements::Analysis {

// The spectrum of the selected reflection window, created when the element is first shown.
class DacReflectionFftDiagram : public AnalysisDiagramElement
{
    Q_OBJECT

public:
    DacReflectionFftDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation);
    ~DacReflectionFftDiagram() override;

protected Q_SLOTS:
    void initializeUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) override;
};

} // namespace LayoutElements::Analysis
