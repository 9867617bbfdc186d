/*
 * Declares the single-side variant of the analysis overview, which adds its own form and children
 * to the behaviour inherited from the base class.
 */
#pragma once

#include "AnalysisOverview.h"

#include <memory>

namespace LayoutElements::Analysis {

namespace Ui {
class DacSingleSideAnalysisOverview;
}

// Frames the analysis of one opened DAC or double-sided test.
class DacSingleSideAnalysisOverview : public AnalysisOverview
{
    Q_OBJECT

public:
    DacSingleSideAnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Shared::Layout::Orientation &orientation);
    ~DacSingleSideAnalysisOverview() override;

protected:
    void retranslateUi() override;
    void createChildren(const LayoutElementCreator &creator,
                        ReportGeneration::ReportInformationSource &source) override;

private:
    // Owned here, while the widgets it points to are children of this element and are deleted by
    // Qt.
    std::unique_ptr<Ui::DacSingleSideAnalysisOverview> ui;
};

} // namespace LayoutElements::Analysis
