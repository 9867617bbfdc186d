#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Analysis {

namespace Ui {
class DacShotResultsWidget;
}

// The periods of the shot selected in the analysis as a diagram that follows the selection by
// itself, and below it the shot's result values.
class DacShotResultsWidget : public Shared::Layout::LayoutElementWidget,
                             public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacShotResultsWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation);
    ~DacShotResultsWidget() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

    std::unique_ptr<Ui::DacShotResultsWidget> ui;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramRepositoryMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    std::shared_ptr<Utilities::NotificationWrapper> axisScalingWrapper;
};

} // namespace LayoutElements::Analysis
