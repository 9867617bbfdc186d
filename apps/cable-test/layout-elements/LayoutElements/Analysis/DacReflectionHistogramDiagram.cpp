/*
 * Creates the reflection histogram for the analysed test and rescales its distance axis whenever
 * the cable is updated. The constructor starts the creation, and initializeUi() begins following
 * the cable.
 */
#include "DacReflectionHistogramDiagram.h"

#include "AnalysisLayoutConstants.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacReflectionHistogramDiagram>
    HistogramDiagramRegistration({QString::fromLatin1(Identifiers::DacReflectionHistogramDiagram)});

} // namespace

DacReflectionHistogramDiagram::DacReflectionHistogramDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisDiagramElement(context, orientation, QStringLiteral("DacReflectionHistogramDiagram"),
                             QStringLiteral("DrelmDacReflectionHistogram"))
{
    QMetaObject::connectSlotsByName(this);
    // Made at once when the repository is there already.
    startDiagramMonitor();
}

DacReflectionHistogramDiagram::~DacReflectionHistogramDiagram() = default;

void DacReflectionHistogramDiagram::initializeUi()
{
    // Without an analysis context nothing is connected and the slot is not called, so the axis
    // keeps its maximum.
    followCable(&DacReflectionHistogramDiagram::onCableModified);
}

void DacReflectionHistogramDiagram::onCableModified(QString)
{
    // Only the axis change is wanted; the returned cable, which may be absent, is ignored.
    scaleBottomAxisToCable();
}

void DacReflectionHistogramDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // Stays null if creation fails; createDiagram() has logged the warning by then, so nothing
    // more is done here.
    diagram =
        createDiagram(status, {{QStringLiteral("%TESTUUID%"), testUuid()}}, defaultCreationTexts());
}

} // namespace LayoutElements::Analysis
