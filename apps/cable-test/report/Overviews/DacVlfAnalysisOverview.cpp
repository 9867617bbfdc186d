/*
 * Builds the form for a VLF analysis, fills its pages and offers the trend diagrams and the cable
 * topology to the report. The constructor sets up the form and passes its parts to the base class;
 * createChildren later fills the layouts of that same form. Pattern, pulse, calibration and
 * reflection elements are shown on screen but get no report provider here.
 */
#include "DacVlfAnalysisOverview.h"
#include "ui_DacVlfAnalysisOverview.h"

#include "OverviewChildren.h"

#include <LayoutElements/Analysis/Procedure/DacVlfDiagram.h>
#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>
#include <LayoutElements/Analysis/Shots/DacShotList.h>
#include <LayoutElements/Analysis/Shots/DacShotResultsWidget.h>
#include <LayoutElements/Analysis/Views/DacCableTdrCalibrations.h>
#include <LayoutElements/Analysis/Views/DacPatternDiagram.h>
#include <LayoutElements/Analysis/Views/DacPulsesDiagram.h>
#include <LayoutElements/CableCoreNameSelection.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacVlfAnalysisOverview>
    VlfOverviewRegistration({QStringLiteral("DacVlfAnalysisOverview")});

} // namespace

DacVlfAnalysisOverview::DacVlfAnalysisOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisOverview(context, orientation), ui(std::make_unique<Ui::DacVlfAnalysisOverview>())
{
    // Fills in the widget pointers that the next calls copy out of the form.
    ui->setupUi(this);
    QList<NavigationButton> navigation = SharedNavigationOf(*ui);
    // Position 5 of the shared list is the reflections entry, so the trend lands between pulses
    // and reflections, and the reflections and report move to 6 and 7.
    navigation.insert(5, {ui->btnTrend, {QStringLiteral("trend"), ui->trendPage, false}});
    setupForm(PartsOf(*ui), navigation);
}

DacVlfAnalysisOverview::~DacVlfAnalysisOverview() = default;

void DacVlfAnalysisOverview::retranslateUi()
{
    // Without a form there are no texts to translate, so the call does nothing.
    if (ui)
        ui->retranslateUi(this);
}

void DacVlfAnalysisOverview::createChildren(const LayoutElementCreator &creator,
                                            ReportGeneration::ReportInformationSource &source)
{
    creator.create<DacShotResultsWidget>(ui->layoutShotResults,
                                         QStringLiteral("DacShotResultsWidget"));
    creator.create<CableCoreNameSelection>(ui->layoutCableCores,
                                           QStringLiteral("CableCoreNameSelectionAnalysis"));
    auto *reflection = creator.create<DacReflectionDiagram>(ui->verticalLayoutReflectionResults,
                                                            QStringLiteral("DacReflectionDiagram"));
    creator.create<DacCableTdrCalibrations>(ui->layoutTdr,
                                            QStringLiteral("DacCableTdrCalibrations"));
    creator.create<DacPulsesDiagram>(ui->layoutPulses, QStringLiteral("DacPulsesDiagram"));
    // The same class is used twice, once per edge; the identifiers differ so that each instance
    // carries its own element name.
    creator.create<DacPatternDiagram>(ui->layoutVlfFallingPattern,
                                      QStringLiteral("VlfFallingPatternDiagram"));
    creator.create<DacPatternDiagram>(ui->layoutVlfRisingPattern,
                                      QStringLiteral("VlfRisingPatternDiagram"));
    creator.create<DacShotList>(ui->layoutShotList, QStringLiteral("DacShotList"));
    auto *overview =
        creator.create<DacTestOverview>(ui->layoutOverview, QStringLiteral("DacTestOverview"));
    auto *trend = creator.create<DacVlfDiagram>(ui->layoutTrend, QStringLiteral("DacVlfDiagram"));
    // Passes the finished analysis on to the reflection element, provided its layout existed and
    // it was created.
    if (reflection)
        connect(this, &AnalysisOverview::analysisFinished, reflection,
                &DacReflectionDiagram::onAnalysisFinished);

    AddDiagramProvider(
        source, trend,
        {QStringLiteral("DacVlfDetailsDiagram"), QStringLiteral("DacVlfOverviewDiagram")},
        [](const DacVlfDiagram &element, int index) {
            // Index 0 belongs to the first key, the details diagram, and index 1 to the overview
            // diagram. A third key would also get the overview diagram unless this choice is
            // extended.
            return index == 0 ? element.getDetailedDiagram() : element.getOverviewDiagram();
        });
    AddCableTopologyProvider(source, overview);
}

} // namespace LayoutElements::Analysis
