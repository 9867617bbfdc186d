#pragma once

#include "AnalysisOverview.h"

#include <memory>

namespace LayoutElements::Analysis {

namespace Ui {
class DacVlfAnalysisOverview;
}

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
    void retranslateUi() override;
    void createChildren(const LayoutElementCreator &creator,
                        ReportGeneration::ReportInformationSource &source) override;

private:
    std::unique_ptr<Ui::DacVlfAnalysisOverview> ui;
};

} // namespace LayoutElements::Analysis
