#include "DacVlfAnalysisOverview.h"

#include "OverviewChildren.h"

#include <LayoutElements/Analysis/Procedure/DacVlfDiagram.h>
#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>
#include <LayoutElements/Analysis/Shots/DacShotList.h>
#include <LayoutElements/Analysis/Shots/DacShotResultsWidget.h>
#include <LayoutElements/Analysis/Views/DacCableTdrCalibrations.h>
#include <LayoutElements/Analysis/Views/DacPatternDiagram.h>
#include <LayoutElements/Analysis/Views/DacPulsesDiagram.h>
#include <LayoutElements/CableCoreSelection/CableCoreNameSelection.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacVlfAnalysisOverview>
    VlfOverviewRegistration({QStringLiteral("DacVlfAnalysisOverview")});

AnalysisOverview::Description VlfDescription()
{
    using Kind = AnalysisOverview::PageKind;
    return {
        "LayoutElements::Analysis::DacVlfAnalysisOverview",
        "layoutContent",
        {
            {"btnOverview",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Overview"),
             ":/Pellwick/Resources/setup.png", "overview", "overviewPage", false},
            {"btnShots",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Measurements"),
             ":/Pellwick/Resources/calibration.png", "shots", "shotsPage", true},
            {"btnTdrCalibrations",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview",
                               "TDR Calibrations"),
             ":/Pellwick/Resources/calibration.png", "tdrcalibration", "tdrCalibrationPage", false},
            {"btnPattern",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Pattern"),
             ":/Pellwick/Resources/pattern.png", "pattern", "patternPage", true},
            {"btnPulses",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Pulses"),
             ":/Pellwick/Resources/pulses.png", "pulses", "pulsePage", true},
            {"btnTrend",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Vlf"),
             ":/Pellwick/Resources/vlf.png", "trend", "trendPage", false},
            {"btnReflections",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Reflections"),
             ":/Pellwick/Resources/tdr.png", "reflection", "reflectionPage", true},
            {"btnReportGeneration",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacVlfAnalysisOverview", "Report"),
             ":/Pellwick/Resources/report.png", "report", "reportPage", false},
        },
        {
            {"overviewPage", "layoutOverview", Kind::VBox, QMargins(0, 0, 0, 0)},
            {"shotsPage", "layoutShotResults", Kind::Grid, QMargins(0, -1, 0, 0)},
            {"patternPage", "gridLayout", Kind::VlfPattern, QMargins(0, 0, 0, 0)},
            {"reflectionPage", "horizontalLayoutReflections", Kind::Reflection,
             QMargins(-1, -1, -1, -1)},
            {"pulsePage", "layoutPulses", Kind::Grid, QMargins(0, 9, 0, 0)},
            {"tdrCalibrationPage", "layoutTdr", Kind::Grid, QMargins(0, 0, 0, 0)},
            {"trendPage", "layoutTrend", Kind::Grid, QMargins(0, 0, 0, 0)},
            {"reportPage", "gridLayoutReport", Kind::Grid, QMargins(0, 0, 0, 0)},
        }};
}

} // namespace

DacVlfAnalysisOverview::DacVlfAnalysisOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisOverview(context, orientation, VlfDescription())
{}

DacVlfAnalysisOverview::~DacVlfAnalysisOverview() = default;

void DacVlfAnalysisOverview::createChildren(const LayoutElementCreator &creator,
                                            ReportGeneration::ReportInformationSource &source)
{
    creator.create<DacShotResultsWidget>(namedLayout("layoutShotResults"),
                                         QStringLiteral("DacShotResultsWidget"));
    creator.create<CableCoreNameSelection>(namedLayout("layoutCableCores"),
                                           QStringLiteral("CableCoreNameSelectionAnalysis"));
    auto *reflection = creator.create<DacReflectionDiagram>(
        namedLayout("verticalLayoutReflectionResults"), QStringLiteral("DacReflectionDiagram"));
    creator.create<DacCableTdrCalibrations>(namedLayout("layoutTdr"),
                                            QStringLiteral("DacCableTdrCalibrations"));
    creator.create<DacPulsesDiagram>(namedLayout("layoutPulses"),
                                     QStringLiteral("DacPulsesDiagram"));
    creator.create<DacPatternDiagram>(namedLayout("layoutVlfFallingPattern"),
                                      QStringLiteral("VlfFallingPatternDiagram"));
    creator.create<DacPatternDiagram>(namedLayout("layoutVlfRisingPattern"),
                                      QStringLiteral("VlfRisingPatternDiagram"));
    creator.create<DacShotList>(namedLayout("layoutShotList"), QStringLiteral("DacShotList"));
    auto *overview = creator.create<DacTestOverview>(namedLayout("layoutOverview"),
                                                     QStringLiteral("DacTestOverview"));
    auto *trend =
        creator.create<DacVlfDiagram>(namedLayout("layoutTrend"), QStringLiteral("DacVlfDiagram"));
    if (reflection)
        connect(this, &AnalysisOverview::analysisFinished, reflection,
                &DacReflectionDiagram::onAnalysisFinished);

    AddDiagramProvider(
        source, trend,
        {QStringLiteral("DacVlfDetailsDiagram"), QStringLiteral("DacVlfOverviewDiagram")},
        [](const DacVlfDiagram &element, int index) {
            return index == 0 ? element.getDetailedDiagram() : element.getOverviewDiagram();
        });
    AddCableTopologyProvider(source, overview);
}

} // namespace LayoutElements::Analysis
