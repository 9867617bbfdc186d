#pragma once

#include "AnalysisDiagramElement.h"

class QwtPlotCurve;

namespace LayoutElements::Analysis {

// The located reflections of an analysed test per cable core over the cable length. A Ctrl + left
// click on a point writes "<index>:<core>" to the instance's "manual_reflection_selection_index".
class DacLocationMappingDiagram : public AnalysisDiagramElement
{
    Q_OBJECT

public:
    DacLocationMappingDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const Shared::Layout::Orientation &orientation);
    ~DacLocationMappingDiagram() override;

protected Q_SLOTS:
    void initializeUi() override;
    void onManualPointSelected(QwtPlotCurve *curve, int index);
    void onCableModified(QString cableUuid);

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) override;
};

} // namespace LayoutElements::Analysis
