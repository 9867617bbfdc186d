#pragma once

#include "AnalysisDiagramElement.h"

namespace LayoutElements::Analysis {

// The histogram of the reflection locations along the cable; its distance axis ends 10 % beyond
// the cable length.
class DacReflectionHistogramDiagram : public AnalysisDiagramElement
{
    Q_OBJECT

public:
    DacReflectionHistogramDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Shared::Layout::Orientation &orientation);
    ~DacReflectionHistogramDiagram() override;

protected Q_SLOTS:
    void initializeUi() override;
    void onCableModified(QString cableUuid);

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) override;
};

} // namespace LayoutElements::Analysis
