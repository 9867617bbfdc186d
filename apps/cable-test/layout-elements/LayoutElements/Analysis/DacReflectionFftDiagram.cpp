/*
 * Creates the reflection spectrum diagram for the analysed test, with the test's identifier as its
 * only placeholder. The constructor just sets up the form; initializeUi() starts the monitor,
 * which leads to onDiagramRepositoryCreated() once the repository is available.
 */
#include "DacReflectionFftDiagram.h"

#include "AnalysisLayoutConstants.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacReflectionFftDiagram>
    FftDiagramRegistration({QString::fromLatin1(Identifiers::DacReflectionFftDiagram)});

} // namespace

DacReflectionFftDiagram::DacReflectionFftDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisDiagramElement(context, orientation, QStringLiteral("DacReflectionFftDiagram"),
                             QStringLiteral("DrelmDacReflectionFftDiagram"))
{
    QMetaObject::connectSlotsByName(this);
}

DacReflectionFftDiagram::~DacReflectionFftDiagram() = default;

void DacReflectionFftDiagram::initializeUi()
{
    // Started here and not in the constructor, so an element that is never initialized creates no
    // diagram.
    startDiagramMonitor();
}

void DacReflectionFftDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // Replaces the default texts with ones that name this method, so a log entry shows which
    // element failed.
    const QString prefix = QStringLiteral("DacReflectionFftDiagram::onDiagramRepositoryCreated() ");
    diagram = createDiagram(
        status, {{QStringLiteral("%TESTUUID%"), testUuid()}},
        {prefix + QStringLiteral("diagram definition %1 is not registered").arg(specificationId),
         prefix + QStringLiteral("diagram definition missing %1").arg(specificationId)});
}

} // namespace LayoutElements::Analysis
