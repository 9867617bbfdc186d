#include "DacSingleSideAnalysisOverview.h"

#include "OverviewChildren.h"

#include <LayoutElements/Analysis/DacLocationMappingDiagram.h>
#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>
#include <LayoutElements/Analysis/Shots/DacShotList.h>
#include <LayoutElements/Analysis/Shots/DacShotResultsWidget.h>
#include <LayoutElements/Analysis/Views/DacCableTdrCalibrations.h>
#include <LayoutElements/Analysis/Views/DacDetailsDiagram.h>
#include <LayoutElements/Analysis/Views/DacPatternDiagram.h>
#include <LayoutElements/Analysis/Views/DacPulsesDiagram.h>
#include <LayoutElements/CableCoreSelection/CableCoreNameSelection.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacSingleSideAnalysisOverview>
    SingleSideOverviewRegistration({QStringLiteral("DacSingleSideAnalysisOverview")});

const char *const SingleSideContext = "LayoutElements::Analysis::DacSingleSideAnalysisOverview";

AnalysisOverview::Description SingleSideDescription()
{
    using Kind = AnalysisOverview::PageKind;
    return {
        SingleSideContext,
        "verticalLayoutContent",
        {
            {"btnOverview",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview",
                               "Overview"),
             ":/Pellwick/Resources/setup.png", "overview", "overviewPage", false},
            {"btnShots",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview",
                               "Measurements"),
             ":/Pellwick/Resources/calibration.png", "shots", "shotsPage", true},
            {"btnTdrCalibrations",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview",
                               "TDR Calibrations"),
             ":/Pellwick/Resources/calibration.png", "tdrcalibration", "tdrCalibrationPage", false},
            {"btnPattern",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview",
                               "Pattern"),
             ":/Pellwick/Resources/pattern.png", "pattern", "patternPage", true},
            {"btnPulses",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview", "Pulses"),
             ":/Pellwick/Resources/pulses.png", "pulses", "pulsePage", true},
            {"btnReflections",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview",
                               "Reflections"),
             ":/Pellwick/Resources/tdr.png", "reflection", "reflectionPage", true},
            {"btnDetails",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview",
                               "Details"),
             ":/Pellwick/Resources/chart_curve.png", "details", "detailsPage", false},
            {"btnReportGeneration",
             QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacSingleSideAnalysisOverview", "Report"),
             ":/Pellwick/Resources/report.png", "report", "reportPage", false},
        },
        {
            {"overviewPage", "layoutOverview", Kind::VBox, QMargins(0, 0, 0, 0)},
            {"shotsPage", "layoutShotResults", Kind::Grid, QMargins(0, -1, 0, 0)},
            {"patternPage", "layoutPattern", Kind::Grid, QMargins(0, 0, 0, 0)},
            {"reflectionPage", "horizontalLayoutReflections", Kind::Reflection,
             QMargins(-1, -1, -1, -1)},
            {"pulsePage", "layoutPulses", Kind::Grid, QMargins(0, 9, 0, 0)},
            {"tdrCalibrationPage", "layoutTdr", Kind::VBox, QMargins(0, 0, 0, 0)},
            {"detailsPage", "layoutDetails", Kind::Grid, QMargins(0, 0, 0, 0)},
            {"reportPage", "gridLayoutReport", Kind::Grid, QMargins(0, 0, 0, 0)},
        }};
}

} // namespace

DacSingleSideAnalysisOverview::DacSingleSideAnalysisOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisOverview(context, orientation, SingleSideDescription())
{}

DacSingleSideAnalysisOverview::~DacSingleSideAnalysisOverview() = default;

void DacSingleSideAnalysisOverview::createChildren(
    const LayoutElementCreator &creator, ReportGeneration::ReportInformationSource &source)
{
    creator.create<DacShotResultsWidget>(namedLayout("layoutShotResults"),
                                         QStringLiteral("DacShotResultsWidget"));
    creator.create<CableCoreNameSelection>(namedLayout("layoutCableCores"),
                                           QStringLiteral("CableCoreNameSelectionAnalysis"));
    auto *pattern = creator.create<DacPatternDiagram>(namedLayout("layoutPattern"),
                                                      QStringLiteral("DacPatternDiagram"));
    auto *pulses = creator.create<DacPulsesDiagram>(namedLayout("layoutPulses"),
                                                    QStringLiteral("DacPulsesDiagram"));
    auto *reflection = creator.create<DacReflectionDiagram>(
        namedLayout("verticalLayoutReflectionResults"), QStringLiteral("DacReflectionDiagram"));
    auto *tdr = creator.create<DacCableTdrCalibrations>(namedLayout("layoutTdr"),
                                                        QStringLiteral("DacCableTdrCalibrations"));
    creator.create<DacShotList>(namedLayout("layoutShotList"), QStringLiteral("DacShotList"));
    auto *overview = creator.create<DacTestOverview>(namedLayout("layoutOverview"),
                                                     QStringLiteral("DacTestOverview"));
    auto *details = creator.create<DacDetailsDiagram>(namedLayout("layoutDetails"),
                                                      QStringLiteral("DacDetailsDiagram"));
    if (reflection)
        connect(this, &AnalysisOverview::analysisFinished, reflection,
                &DacReflectionDiagram::onAnalysisFinished);

    AddDiagramProvider(source, pattern, {QStringLiteral("DacPatternDiagram")},
                       [](const DacPatternDiagram &element, int) { return element.getDiagram(); });
    AddDiagramProvider(source, pulses, {QStringLiteral("DacPulsesDiagram")},
                       [](const DacPulsesDiagram &element, int) { return element.getDiagram(); });
    AddDiagramProvider(source, reflection, {QStringLiteral("DacLocationMappingDiagram")},
                       [](const DacReflectionDiagram &element, int) {
                           const auto *mapping = qobject_cast<DacLocationMappingDiagram *>(
                               element.getLocationMappingDiagram());
                           return mapping ? mapping->getDiagram()
                                          : Shared::Diagrams::Interfaces::DiagramInterfacePtr();
                       });
    AddDiagramProvider(
        source, reflection, {QStringLiteral("DacReflectionDiagram")},
        [](const DacReflectionDiagram &element, int) { return element.getDiagram(); });
    AddDiagramProvider(
        source, tdr, {QStringLiteral("DacCableTdrCalibrations")},
        [](const DacCableTdrCalibrations &element, int) { return element.getDiagram(); });
    // The details element keeps its diagrams in the order capacitance, frequency, damping, tan
    // delta.
    AddDiagramProvider(source, details,
                       {QStringLiteral("DacDetailsDiagramCapacitance"),
                        QStringLiteral("DacDetailsDiagramFrequency"),
                        QStringLiteral("DacDetailsDiagramDamping"),
                        QStringLiteral("DacDetailsDiagramTanDelta")},
                       [](const DacDetailsDiagram &element, int index) {
                           return element.getDiagrams().at(std::size_t(index));
                       });
    AddCableTopologyProvider(source, overview);
}

} // namespace LayoutElements::Analysis
