#pragma once

#include "AnalysisViews.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <array>
#include <memory>

class QAbstractButton;
class QPushButton;

namespace LayoutElements::Analysis {

namespace Ui {
class DacDetailsDiagram;
}

// Capacitance, frequency, damping factor and approximated tan delta of the analysed test over
// its voltage steps: one diagram of the test summary at a time, chosen with four buttons.
class DacDetailsDiagram : public Shared::Layout::LayoutElementWidget,
                          public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacDetailsDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const Shared::Layout::Orientation &orientation);
    ~DacDetailsDiagram() override;

    // The diagrams in the order capacitance, frequency, damping, tan delta; empty until created.
    std::array<Shared::Diagrams::Interfaces::DiagramInterfacePtr, 4> getDiagrams() const
    {
        return {capacitanceDiagram, frequencyDiagram, dampingDiagram, tanDeltaDiagram};
    }

    // Checks the button alone and shows its page; nothing for another button.
    void selectView(QAbstractButton *button);

protected:
    void retranslateUi() override;

private:
    // All three in the order capacitance, frequency, damping, tan delta.
    std::array<QPushButton *, 4> buttons() const;
    std::array<QWidget *, 4> pages() const;
    std::array<Shared::Diagrams::Interfaces::DiagramInterfacePtr *, 4> diagramMembers();
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

    std::unique_ptr<Ui::DacDetailsDiagram> ui;
    ViewDiagramMonitorPtr diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr capacitanceDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr frequencyDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr dampingDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr tanDeltaDiagram;
};

} // namespace LayoutElements::Analysis
