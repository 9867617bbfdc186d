/*
 * Builds the form for a single-side analysis, fills its pages with child elements and offers their
 * diagrams to the report. The constructor creates the form and hands its widgets and navigation
 * list to the base class, which drives the pages from then on. createChildren then places each
 * element in a layout of that form, so the form has to exist before it runs. The providers
 * registered there read the elements only when they are called, so the report gets the diagrams as
 * they stand at that moment.
 */
#include "DacSingleSideAnalysisOverview.h"
#include "ui_DacSingleSideAnalysisOverview.h"

#include "OverviewChildren.h"

#include <LayoutElements/Analysis/DacLocationMappingDiagram.h>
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

// Constructed during static initialisation, so the class is registered under this name without any
// other code in the file referring to it.
const Shared::Layout::LayoutElementSelfRegistration<DacSingleSideAnalysisOverview>
    SingleSideOverviewRegistration({QStringLiteral("DacSingleSideAnalysisOverview")});

} // namespace

DacSingleSideAnalysisOverview::DacSingleSideAnalysisOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisOverview(context, orientation)
    , ui(std::make_unique<Ui::DacSingleSideAnalysisOverview>())
{
    // Has to come first: SharedNavigationOf and PartsOf copy widget pointers out of the form, and
    // setupUi is what fills them in.
    ui->setupUi(this);
    QList<NavigationButton> navigation = SharedNavigationOf(*ui);
    // The shared list holds seven entries, 0 to 6, with the report last. Inserting at 6 puts the
    // details after the reflections and moves the report to 7; a change to the shared list shifts
    // this position.
    navigation.insert(6, {ui->btnDetails, {QStringLiteral("details"), ui->detailsPage, false}});
    setupForm(PartsOf(*ui), navigation);
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only forward-declares that class.
DacSingleSideAnalysisOverview::~DacSingleSideAnalysisOverview() = default;

void DacSingleSideAnalysisOverview::retranslateUi()
{
    if (ui)
        ui->retranslateUi(this);
}

void DacSingleSideAnalysisOverview::createChildren(
    const LayoutElementCreator &creator, ReportGeneration::ReportInformationSource &source)
{
    // Elements whose pointer is dropped are for display alone; the ones kept in variables are
    // needed below for the signal or the report.
    creator.create<DacShotResultsWidget>(ui->layoutShotResults,
                                         QStringLiteral("DacShotResultsWidget"));
    creator.create<CableCoreNameSelection>(ui->layoutCableCores,
                                           QStringLiteral("CableCoreNameSelectionAnalysis"));
    auto *pattern =
        creator.create<DacPatternDiagram>(ui->layoutPattern, QStringLiteral("DacPatternDiagram"));
    auto *pulses =
        creator.create<DacPulsesDiagram>(ui->layoutPulses, QStringLiteral("DacPulsesDiagram"));
    auto *reflection = creator.create<DacReflectionDiagram>(ui->verticalLayoutReflectionResults,
                                                            QStringLiteral("DacReflectionDiagram"));
    auto *tdr = creator.create<DacCableTdrCalibrations>(ui->layoutTdr,
                                                        QStringLiteral("DacCableTdrCalibrations"));
    creator.create<DacShotList>(ui->layoutShotList, QStringLiteral("DacShotList"));
    auto *overview =
        creator.create<DacTestOverview>(ui->layoutOverview, QStringLiteral("DacTestOverview"));
    auto *details =
        creator.create<DacDetailsDiagram>(ui->layoutDetails, QStringLiteral("DacDetailsDiagram"));
    // create returns null when the form has no such layout, and connect needs a real receiver.
    if (reflection)
        connect(this, &AnalysisOverview::analysisFinished, reflection,
                &DacReflectionDiagram::onAnalysisFinished);

    // A null element needs no check here: the provider then still delivers the key, with a null
    // diagram.
    AddDiagramProvider(source, pattern, {QStringLiteral("DacPatternDiagram")},
                       [](const DacPatternDiagram &element, int) { return element.getDiagram(); });
    AddDiagramProvider(source, pulses, {QStringLiteral("DacPulsesDiagram")},
                       [](const DacPulsesDiagram &element, int) { return element.getDiagram(); });
    // The reflection element feeds two providers, this one for the diagram nested inside it and
    // the next for its own.
    AddDiagramProvider(source, reflection, {QStringLiteral("DacLocationMappingDiagram")},
                       [](const DacReflectionDiagram &element, int) {
                           // The nested mapping diagram may be absent even while the element
                           // exists, in which case the key gets an empty pointer.
                           const auto *mapping = element.getLocationMappingDiagram();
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
                           // The index is the position of the key in the list above, so key 2,
                           // damping, reads diagram 2. Reordering the keys alone would put
                           // diagrams under the wrong names.
                           return element.getDiagrams().at(std::size_t(index));
                       });
    AddCableTopologyProvider(source, overview);
}

} // namespace LayoutElements::Analysis
