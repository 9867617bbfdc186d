#pragma once

#include "AnalysisViews.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QPointer>

#include <memory>

class QPushButton;

namespace LayoutElements::Analysis {

namespace Ui {
class DacPatternDiagram;
}

// The phase-resolved pattern of the analysed test with its phase bands. The identifier the
// element was made under chooses the diagram: the DAC pattern gets an overflow strip above it and
// a button that puts the phase bands back to their defaults; the VLF patterns show one edge.
class DacPatternDiagram : public Shared::Layout::LayoutElementWidget,
                          public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacPatternDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const Shared::Layout::Orientation &orientation);
    ~DacPatternDiagram() override;

    void restoreRangeBandDefaultPositions();
    // The pattern diagram shown; empty until created.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr getDiagram() const { return patternDiagram; }

protected:
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    bool isDacPattern() const;
    QString specificationId() const;
    void linkEvaluationAttributes(const QString &instanceId);
    static void writeRulerPosition(const QString &bandPath, const QString &rulerKey, double value);
    void alignOverflowStrip();

    std::unique_ptr<Ui::DacPatternDiagram> ui;
    ViewDiagramMonitorPtr diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr patternDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr overflowDiagram;
    QPointer<QPushButton> restoreButton;
};

} // namespace LayoutElements::Analysis
