#pragma once

#include "AnalysisOverview.h"

namespace LayoutElements::Analysis {

// Frames the analysis of one opened DAC or double-sided test.
class DacSingleSideAnalysisOverview : public AnalysisOverview
{
    Q_OBJECT

public:
    DacSingleSideAnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Shared::Layout::Orientation &orientation);
    ~DacSingleSideAnalysisOverview() override;

protected:
    void createChildren(const LayoutElementCreator &creator,
                        ReportGeneration::ReportInformationSource &source) override;
};

} // namespace LayoutElements::Analysis
