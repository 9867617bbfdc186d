/*
 * Creates the location mapping diagram, keeps its axes and legend in line with the analysed cable,
 * and publishes the point a user picks. Creation starts in the constructor and ends in
 * onDiagramRepositoryCreated(), while cable updates are followed from initializeUi() on. The two
 * paths meet only in the diagram's attributes: onCableModified() writes to attribute paths and
 * does not touch the diagram object.
 */
#include "DacLocationMappingDiagram.h"

#include "AnalysisLayoutConstants.h"

#include <Shared/Diagrams/CanvasPicker.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <qwt_plot_curve.h>
#include <qwt_text.h>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacLocationMappingDiagram>
    LocationMappingRegistration({QString::fromLatin1(Identifiers::DacLocationMappingDiagram)});

// The placeholder of a single-core cable: its key occurs in the specification's tools.
const QString SingleCoreKey = QStringLiteral("\"enabled\": true");
const QString SingleCoreValue = QStringLiteral("\"enabled\": false");

} // namespace

// The monitor is started in this body and not in the base constructor, where the pure virtual
// onDiagramRepositoryCreated() could not yet reach this class.
DacLocationMappingDiagram::DacLocationMappingDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : AnalysisDiagramElement(context, orientation, QStringLiteral("DacLocationMappingDiagram"),
                             QStringLiteral("DrelmDacLocationMapping"))
{
    QMetaObject::connectSlotsByName(this);
    // Made at once when the repository is there already.
    startDiagramMonitor();
}

DacLocationMappingDiagram::~DacLocationMappingDiagram() = default;

void DacLocationMappingDiagram::initializeUi()
{
    // Also calls the slot once right away, so the axes fit the cable before its first update.
    followCable(&DacLocationMappingDiagram::onCableModified);
}

void DacLocationMappingDiagram::onCableModified(QString)
{
    const auto cable = scaleBottomAxisToCable();
    if (!cable)
        return;
    const double percent = 100.0;
    // The top axis counts in percent of the cable length and ends at 100 * 1.1 = 110, matching the
    // 10 % margin of the bottom axis so that both scales stay aligned.
    writeAttribute(axisMaximumPath(QwtPlot::xTop), percent * 1.1);
    writeAttribute(instancePath({QStringLiteral("legend"), QStringLiteral("legend"),
                                 QStringLiteral("enabled")}),
                   cable->isMultiCoreCable());
}

void DacLocationMappingDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    QMap<QString, QString> placeholders{
        {QStringLiteral("%TESTUUID%"), testUuid()},
        {QStringLiteral("%CABLELENGTHVALUEPATH%"),
         getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules, "analysis",
                                                         "cable_length")}};
    // The context is used unchecked, as startDiagramMonitor() does nothing without one.
    if (!getAnalysisContext()->getTestContent().getCable().isMultiCoreCable())
        placeholders.insert(SingleCoreKey, SingleCoreValue);
    diagram = createDiagram(status, placeholders, defaultCreationTexts());
    if (!diagram)
        return;
    // The picker works on the diagram's plot, so it can be made only after creation succeeded.
    auto *picker = new Shared::Diagrams::CanvasPicker(diagram->getPlot(), 10);
    connect(picker, &Shared::Diagrams::CanvasPicker::pointSelected, this,
            &DacLocationMappingDiagram::onManualPointSelected);
}

// Index 3 on the curve titled "L2" is written as "3:L2". A null curve skips the log entry but is
// still written, with nothing after the colon.
void DacLocationMappingDiagram::onManualPointSelected(QwtPlotCurve *curve, int index)
{
    const QString title = curve ? curve->title().text() : QString();
    if (curve)
        MODULE_LOG().debug() << "DacLocationMappingDiagram::onManualPointSelected() title=" << title
                             << ", index=" << index;
    writeAttribute(
        getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules, "analysis",
                                                        "manual_reflection_selection_index"),
        QStringList{QString::number(index), title}.join(QLatin1Char(':')));
}

} // namespace LayoutElements::Analysis
