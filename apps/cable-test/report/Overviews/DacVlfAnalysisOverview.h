#pragma once

#include "AnalysisOverview.h"

namespace LayoutElements::Analysis {

// Frames the analysis of one opened VLF test: a trend page instead of the details, the falling
// and the rising edge patterns.
class DacVlfAnalysisOverview : public AnalysisOverview
{
    Q_OBJECT

public:
    DacVlfAnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const Shared::Layout::Orientation &orientation);
    ~DacVlfAnalysisOverview() override;

protected:
    void createChildren(const LayoutElementCreator &creator,
                        ReportGeneration::ReportInformationSource &source) override;
};

} // namespace LayoutElements::Analysis
