#include "DacLeakageCurrentOverTimeDiagram.h"

#include <DacUtils/DeletedLater.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Diagrams {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacLeakageCurrentOverTimeDiagram>
    LeakageCurrentOverTimeRegistration({QStringLiteral("DacLeakageCurrentOverTimeDiagram")});

OverTimeDiagramForm::Placeholders LeakageCurrentOverTimePlaceholders()
{
    const QString type = QStringLiteral("%LEAKAGE_CURRENT_OVER_TIME_TYPE%");
    const QString width = QStringLiteral("%LEAKAGE_CURRENT_OVER_TIME_SYMBOL_WIDTH%");
    return {{{type, QStringLiteral("_detailed")}, {width, QStringLiteral("4.0")}},
            {{type, QStringLiteral("_overview")}, {width, QStringLiteral("6.0")}}};
}

} // namespace

DacLeakageCurrentOverTimeDiagram::DacLeakageCurrentOverTimeDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<OverTimeDiagramForm>())
    , diagramMonitor(DacUtils::MakeDeletedLater<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("DacLeakageCurrentOverTimeDiagram")))
{
    ui->setupUi(this, QStringLiteral("DacLeakageCurrentOverTimeDiagram"), false);
    retranslateUi();
    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacLeakageCurrentOverTimeDiagram::createDiagrams);
    diagramMonitor->initializeDiagramRepositoryMonitor(getContext());
}

DacLeakageCurrentOverTimeDiagram::~DacLeakageCurrentOverTimeDiagram() = default;

void DacLeakageCurrentOverTimeDiagram::retranslateUi()
{
    if (ui)
        ui->retranslateUi("LayoutElements::Diagrams::DacLeakageCurrentOverTimeDiagram");
}

void DacLeakageCurrentOverTimeDiagram::createDiagrams(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    ui->createDiagrams(this, *diagramMonitor, status,
                       QStringLiteral("DrelmDacLeakageCurrentOverTime"),
                       LeakageCurrentOverTimePlaceholders(), detailedDiagram, overviewDiagram);
}

} // namespace LayoutElements::Diagrams
