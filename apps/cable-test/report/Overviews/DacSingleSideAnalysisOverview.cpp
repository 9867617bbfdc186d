#include "DacSingleSideAnalysisOverview.h"
#include "ui_DacSingleSideAnalysisOverview.h"

#include "OverviewChildren.h"

#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>
#include <LayoutElements/Analysis/Shots/DacShotList.h>
#include <LayoutElements/Analysis/Shots/DacShotResultsWidget.h>
#include <LayoutElements/Analysis/Views/DacCableTdrCalibrations.h>
#include <LayoutElements/Analysis/Views/DacDetailsDiagram.h>
#include <LayoutElements/Analysis/Views/DacPatternDiagram.h>
#include <LayoutElements/Analysis/Views/DacPulsesDiagram.h>
#include <LayoutElements/CableCoreNameSelection.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacSingleSideAnalysisOverview>
    SingleSideOverviewRegistration({QStringLiteral("DacSingleSideAnalysisOverview")});

} // namespace

DacSingleSideAnalysisOverview::DacSingleSideAnalysisOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisOverview(context, orientation)
    , ui(std::make_unique<Ui::DacSingleSideAnalysisOverview>())
{
    ui->setupUi(this);
    QList<NavigationButton> navigation = SharedNavigationOf(*ui);
    navigation.insert(6, {ui->btnDetails, {QStringLiteral("details"), ui->detailsPage, false}});
    setupForm(PartsOf(*ui), navigation);
}

DacSingleSideAnalysisOverview::~DacSingleSideAnalysisOverview() = default;

void DacSingleSideAnalysisOverview::retranslateUi()
{
    if (ui)
        ui->retranslateUi(this);
}

void DacSingleSideAnalysisOverview::createChildren(
    const LayoutElementCreator &creator, ReportGeneration::ReportInformationSource &source)
{
    creator.create<DacShotResultsWidget>(ui->layoutShotResults,
                                         QStringLiteral("DacShotResultsWidget"));
    creator.create<CableCoreNameSelection>(ui->layoutCableCores,
                                           QStringLiteral("CableCoreNameSelectionAnalysis"));
    creator.create<DacPatternDiagram>(ui->layoutPattern, QStringLiteral("DacPatternDiagram"));
    creator.create<DacPulsesDiagram>(ui->layoutPulses, QStringLiteral("DacPulsesDiagram"));
    auto *reflection = creator.create<DacReflectionDiagram>(ui->verticalLayoutReflectionResults,
                                                            QStringLiteral("DacReflectionDiagram"));
    creator.create<DacCableTdrCalibrations>(ui->layoutTdr,
                                            QStringLiteral("DacCableTdrCalibrations"));
    creator.create<DacShotList>(ui->layoutShotList, QStringLiteral("DacShotList"));
    auto *overview =
        creator.create<DacTestOverview>(ui->layoutOverview, QStringLiteral("DacTestOverview"));
    creator.create<DacDetailsDiagram>(ui->layoutDetails, QStringLiteral("DacDetailsDiagram"));
    if (reflection)
        connect(this, &AnalysisOverview::analysisFinished, reflection,
                &DacReflectionDiagram::onAnalysisFinished);

    AddCableTopologyProvider(source, overview);
}

} // namespace LayoutElements::Analysis
