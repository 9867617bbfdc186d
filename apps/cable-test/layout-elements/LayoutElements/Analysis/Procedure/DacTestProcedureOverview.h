#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QHash>

#include <memory>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace LayoutElements::Analysis {

// One diagram of the test procedure per core of the analysed cable: the target voltage of each
// step relative to U0 and the maximum charge per step. Only the selected core's diagram shows
// while a core is selected. Without an analysis context only the heading shows.
class DacTestProcedureOverview : public Shared::Layout::LayoutElementWidget,
                                 public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacTestProcedureOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation);
    ~DacTestProcedureOverview() override;

    // The diagram of each core by core name.
    QHash<QString, Shared::Diagrams::Interfaces::DiagramInterfacePtr> getDiagrams() const;

protected:
    void retranslateUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void onCableCoreNameChanged(const QString &coreName);

    QGridLayout *gridLayoutContent = nullptr;
    QLabel *labelProcedureOverview = nullptr;
    QVBoxLayout *verticalLayoutProcedureOverview = nullptr;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramRepositoryMonitor;
    QHash<QString, Shared::Diagrams::Interfaces::DiagramInterfacePtr> diagrams;
};

} // namespace LayoutElements::Analysis
