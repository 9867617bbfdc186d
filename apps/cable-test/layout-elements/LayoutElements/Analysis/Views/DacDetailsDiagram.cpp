/*
 * Offers four diagrams of the test summary, one per page of a stacked widget, with a button for
 * each page. Buttons, pages, diagram members and specifications are parallel arrays, and the
 * shared index is all that links them. Choosing a button only switches the page; the diagrams are
 * created together when the monitor reports the repository, whichever page is showing.
 */
#include "DacDetailsDiagram.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "ui_DacDetailsDiagram.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QPushButton>
#include <QUuid>

#include <algorithm>

namespace LayoutElements::Analysis {

namespace {

// Never used by name: constructing it during static initialisation is what registers the class
// under its identifier.
const Shared::Layout::LayoutElementSelfRegistration<DacDetailsDiagram>
    DetailsDiagramRegistration({QString::fromLatin1(ViewIdentifiers::DacDetailsDiagram)});

// The diagram specifications in the order of the buttons.
constexpr std::array<const char *, 4> DetailsSpecifications{
    "DrelmDacResultsDetailsDiagramCapacitance", "DrelmDacResultsDetailsDiagramFrequency",
    "DrelmDacResultsDetailsDiagramDamping", "DrelmDacResultsDetailsDiagramTanDelta"};

} // namespace

// The order must match pages(), diagramMembers() and DetailsSpecifications. Index 2, for example,
// is damping in all four; changing one array alone would put a diagram on the wrong page.
std::array<QPushButton *, 4> DacDetailsDiagram::buttons() const
{
    return {ui->btnCapacitance, ui->btnFrequency, ui->btnDamping, ui->btnTanDelta};
}

std::array<QWidget *, 4> DacDetailsDiagram::pages() const
{
    return {ui->pageCapacitance, ui->pageFrequency, ui->pageDamping, ui->pageTanDelta};
}

// Returns pointers to the members, not copies, so that the creation loop can assign each diagram
// by index.
std::array<Shared::Diagrams::Interfaces::DiagramInterfacePtr *, 4>
DacDetailsDiagram::diagramMembers()
{
    return {&capacitanceDiagram, &frequencyDiagram, &dampingDiagram, &tanDeltaDiagram};
}

DacDetailsDiagram::DacDetailsDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Ui::DacDetailsDiagram>())
    , diagramMonitor(MakeViewDiagramMonitor(QStringLiteral("DacDetailsDiagram")))
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentWidget(ui->pageNoDiagramSelected);
    for (QPushButton *button : buttons())
        connect(button, &QPushButton::clicked, this, [this, button] { selectView(button); });
    // Without an analysis context no diagram is made.
    if (hasAnalysisContext()) {
        // May call the handler before it returns, so the form with its pages has to be set up by
        // now.
        StartViewDiagramMonitor(diagramMonitor, this,
                                &DacDetailsDiagram::onDiagramRepositoryCreated);
    }
    // Replaces the page set above, so the element opens on capacitance even when no diagram can be
    // made.
    selectView(ui->btnCapacitance);
}

DacDetailsDiagram::~DacDetailsDiagram() = default;

void DacDetailsDiagram::selectView(QAbstractButton *button)
{
    const std::array<QPushButton *, 4> all = buttons();
    const auto found = std::find(all.cbegin(), all.cend(), button);
    if (found == all.cend())
        return;
    // Exactly one button ends up checked, even if a click has just unchecked the current one.
    // setChecked() does not emit clicked(), so this loop does not call selectView() again.
    for (QPushButton *each : all)
        each->setChecked(each == button);
    // The button's position selects the page: btnFrequency is at index 1 and leads to
    // pageFrequency.
    ui->stackedWidget->setCurrentWidget(pages()[std::size_t(std::distance(all.cbegin(), found))]);
}

void DacDetailsDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const auto repository = ViewDiagramRepository(diagramMonitor, status);
    const auto analysis = getAnalysisContext();
    if (!repository || !analysis)
        return;
    // The entry is needed only for its name, which goes into the placeholders; without it none of
    // the four diagrams is created.
    const auto entry = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
    if (!entry) {
        MODULE_LOG().warning() << "DacDetailsDiagram::onDiagramRepositoryCreated() could not "
                                  "retrieve the test summary "
                               << "entry instance";
        return;
    }
    // One set serves all four specifications, so the diagrams share the entry and the phase
    // selection path.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%DETAILS_DIAGRAM_SYMBOL_WIDTH%"), QStringLiteral("6.0")},
        {QStringLiteral("%NAME_ID%"), entry->getName()},
        {QStringLiteral("%PHASE_SELECTION_PATH%"),
         getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                         "cable_core_name")}};
    for (std::size_t index = 0; index < DetailsSpecifications.size(); ++index) {
        const QString specification = QString::fromLatin1(DetailsSpecifications[index]);
        // An unavailable specification skips only its own page; the remaining diagrams are still
        // created.
        if (!repository->isSpecificationAvailable(specification))
            continue;
        // A new creation replaces the earlier diagram of the page, which goes later.
        Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram = *diagramMembers()[index];
        // The instance id is fresh for each creation and is not kept, as nothing here writes to
        // the instance's settings afterwards.
        diagram = CreateViewDiagram(repository, this, specification, QUuid::createUuid().toString(),
                                    placeholders);
        if (diagram)
            pages()[index]->layout()->addWidget(diagram->getWidget());
    }
}

void DacDetailsDiagram::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
