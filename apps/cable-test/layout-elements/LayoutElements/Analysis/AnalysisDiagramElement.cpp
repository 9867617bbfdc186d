/*
 * Provides a widget that starts as an empty layout, waits for a diagram repository to become
 * available and can then host one diagram in that layout. Construction only prepares the slot;
 * nothing is requested until startDiagramMonitor runs, and later status changes reach
 * onDiagramRepositoryCreated. The specification id selects the diagram definition, and together
 * with the instance id it forms the attribute paths through which the axis helpers adjust this one
 * diagram.
 */
#include "AnalysisDiagramElement.h"

#include "AnalysisLayoutConstants.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QUuid>
#include <QVBoxLayout>

#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace LayoutElements::Analysis {

// Each element generates its own instance id, so two elements showing the same specification write
// to separate attribute paths. The monitor's custom deleter uses deleteLater, which leaves
// destruction to the event loop, so releasing it while one of its signals is being handled does
// not destroy the sender mid-call.
AnalysisDiagramElement::AnalysisDiagramElement(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &className,
    const QString &specificationId)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , specificationId(specificationId)
    , instanceId(QUuid::createUuid().toString())
    , diagramMonitor(
          new Utilities::Diagrams::DiagramRepositoryMonitor(className),
          [](Utilities::Diagrams::DiagramRepositoryMonitor *monitor) { monitor->deleteLater(); })
{
    // A name that is already set is kept; the class-based name is only a fallback.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LayoutElements__Analysis__") + className);
    resize(238, 144);
    auto *content = new QVBoxLayout(this);
    content->setObjectName(QStringLiteral("verticalLayoutContent"));
    content->setContentsMargins(0, 0, 0, 0);
    reflectionLayout = new QVBoxLayout();
    reflectionLayout->setObjectName(QStringLiteral("reflectionLayout"));
    content->addLayout(reflectionLayout);
}

AnalysisDiagramElement::~AnalysisDiagramElement() = default;

void AnalysisDiagramElement::startDiagramMonitor()
{
    // Without an analysis context the element stays empty.
    if (!hasAnalysisContext())
        return;
    // Connect before initializing, so a status emitted during initialization is not lost. Passing
    // this as the context object ends the connection when the element is destroyed.
    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            [this](const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) {
                // Once a diagram exists, further status changes are ignored, so a repeated signal
                // cannot add a second one.
                if (!diagram)
                    onDiagramRepositoryCreated(status);
            });
    diagramMonitor->initializeDiagramRepositoryMonitor(getContext());
}

AnalysisDiagramElement::CreationTexts AnalysisDiagramElement::defaultCreationTexts() const
{
    return {QStringLiteral("Diagram definition %1 is not registered").arg(specificationId),
            QStringLiteral("Diagram definition missing %1").arg(specificationId)};
}

// Returns null on every failure, but logs only for an unregistered specification or a result
// without a widget; a status other than Created or an absent repository is passed over silently.
// The layout is touched only after all checks succeed.
Shared::Diagrams::Interfaces::DiagramInterfacePtr AnalysisDiagramElement::createDiagram(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status,
    const QMap<QString, QString> &placeholders, const CreationTexts &texts)
{
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return nullptr;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            diagramMonitor->getRepository());
    if (!repository)
        return nullptr;
    if (!repository->isSpecificationAvailable(specificationId)) {
        MODULE_LOG().warning() << texts.notRegistered;
        return nullptr;
    }
    // The same instanceId is used by instancePath, so attribute writes address this diagram; the
    // two must stay in step.
    const auto created = repository->createDiagram(this, specificationId, instanceId, placeholders);
    if (!created || !created->getWidget()) {
        MODULE_LOG().warning() << texts.missing;
        return nullptr;
    }
    // Adding the widget to the layout also makes it a child of this element.
    reflectionLayout->addWidget(created->getWidget());
    created->getWidget()->show();
    return created;
}

QString AnalysisDiagramElement::testUuid() const
{
    // Without an analysis the result is a null string.
    const auto analysis = getAnalysisContext();
    return analysis ? analysis->getTestInformation().getTestUuid() : QString();
}

// Sets the bottom axis maximum to the cable length plus ten percent, so a length of 50 gives 55.
// Without an analysis or cable it returns nullopt and writes nothing. A returned cable does not
// prove that the maximum was stored, because writeAttribute can skip silently.
std::optional<CommonDRELM::Entries::Cable::CableV1>
AnalysisDiagramElement::scaleBottomAxisToCable() const
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return std::nullopt;
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    if (content.isMissing(::Analysis::DacTestContent::Cable))
        return std::nullopt;
    const CommonDRELM::Entries::Cable::CableV1 cable = content.getCable();
    writeAttribute(axisMaximumPath(QwtPlot::xBottom), cable.value(CableNames::Length) * 1.1);
    return cable;
}

// Appends the given elements after the specification and instance ids, so axisMaximumPath ends in
// axes, the axis name and maximum.
QString AnalysisDiagramElement::instancePath(const QStringList &elements) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            QStringList{QStringLiteral("diagrams"), QStringLiteral("instances"),
                                        specificationId, instanceId} +
                                elements);
}

QString AnalysisDiagramElement::axisMaximumPath(const QwtPlot::Axis &axis) const
{
    return instancePath({QStringLiteral("axes"),
                         Shared::Diagrams::ConvertAxisIdentificationToString(axis),
                         QStringLiteral("maximum")});
}

void AnalysisDiagramElement::writeAttribute(const QString &path, const QVariant &value)
{
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    // A missing configuration or an empty path drops the write without telling the caller.
    if (appConfig && !path.isEmpty())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

} // namespace LayoutElements::Analysis
