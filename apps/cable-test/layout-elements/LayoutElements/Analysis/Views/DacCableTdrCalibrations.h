#pragma once

#include "AnalysisViews.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QHash>

#include <memory>

class QListWidgetItem;

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace LayoutElements::Analysis {

namespace Ui {
class DacCableTdrCalibrations;
}

// The TDR calibrations the analysed cable refers to, the newest selected: the cable's length and
// velocity, the selected calibration's gain and saturation, and its diagram, whose length axis
// follows the calibration's samples. The selection is published as the analysis attribute
// "selected_tdr_calibration_uuid".
class DacCableTdrCalibrations : public Shared::Layout::LayoutElementWidget,
                                public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacCableTdrCalibrations(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation);
    ~DacCableTdrCalibrations() override;

    // The diagram shown; empty until created.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr getDiagram() const { return diagram; }

protected Q_SLOTS:
    void initializeUi() override;
    void on_lwTdrCalibrations_currentItemChanged(QListWidgetItem *current,
                                                 QListWidgetItem *previous);
    void on_lwTdrCalibrations_itemClicked(QListWidgetItem *item);

protected:
    void retranslateUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void updateDiagramAxes(
        const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration);
    QString selectedCalibrationPath() const;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;
    // Lists the calibrations of the elements found for the uuids, the newest current.
    void listCalibrations(const QStringList &uuids, const QList<ElementPtr> &elements);

    QString instanceId;
    std::unique_ptr<Ui::DacCableTdrCalibrations> ui;
    ViewDiagramMonitorPtr diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    double cableVelocity = 0.0;
    // The listed calibrations by uuid, and the initialisation whose await lists them.
    QHash<QString, CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr> calibrations;
    int listRound = 0;
};

} // namespace LayoutElements::Analysis
