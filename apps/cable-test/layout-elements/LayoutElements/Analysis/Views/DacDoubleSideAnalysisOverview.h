#pragma once

#include "AnalysisViews.h"

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <memory>

namespace LayoutElements::Analysis {

namespace Ui {
class DacDoubleSideAnalysisOverview;
}

// The double-side location mapping: the reflections that the reflection views of the near and
// the far end published in the shared data-source entry, over the cable length chosen from the
// lengths found there. It works on the module's GUI context, not on one analysed test.
class DacDoubleSideAnalysisOverview : public Shared::Layout::LayoutElementWidget,
                                      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacDoubleSideAnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Shared::Layout::Orientation &orientation);
    ~DacDoubleSideAnalysisOverview() override;

protected Q_SLOTS:
    void initializeUi() override;
    void on_btnClearDiagram_clicked();
    void onCableLengthElementsRefresh();
    void on_cbAvailableCableLength_currentIndexChanged(int index);

protected:
    void retranslateUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

    std::unique_ptr<Ui::DacDoubleSideAnalysisOverview> ui;
    QString instanceId;
    QString simpleModePath;
    std::shared_ptr<Utilities::NotificationWrapper> simpleModeWatcher;
    ViewDiagramMonitorPtr diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    std::shared_ptr<Utilities::DataEntryMonitor> entryMonitor;
};

} // namespace LayoutElements::Analysis
