#pragma once

#include "AnalysisViews.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Test/DacResultV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace LayoutElements::Analysis {

namespace Ui {
class DacPulsesDiagram;
}

// The PD pulses of the selected shot over the phase with its voltage, and the shot's results
// below. A selected shot whose result is not there yet waits until the result arrives.
class DacPulsesDiagram : public Shared::Layout::LayoutElementWidget,
                         public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacPulsesDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);
    ~DacPulsesDiagram() override;

    // The diagram shown; empty until created.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr getDiagram() const { return diagram; }

protected Q_SLOTS:
    void initializeUi() override;
    void onResultAdded(QString shotUuid, QString resultUuid);
    void onNewShotUuidSelected(QString shotUuid);

protected:
    void retranslateUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void refreshInformation(const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result);
    void showShotPulses(const QString &shotUuid);
    void clearPulses();
    void publish(const QVariant &period);

    std::unique_ptr<Ui::DacPulsesDiagram> ui;
    ViewDiagramMonitorPtr diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    QString pendingShotUuid;
};

} // namespace LayoutElements::Analysis
