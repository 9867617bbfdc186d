/*
 * Free helpers through which the analysis elements obtain a diagram and store its settings. A
 * monitor made here reports a repository, the status check turns that report into a usable
 * pointer, and a diagram is then created from it. The attribute helpers fetch the app
 * configuration anew on each call and keep no state. Failure comes back as null, false or an empty
 * list, so a null repository or an empty path can be passed on as it is.
 */
#include "AnalysisViews.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

namespace LayoutElements::Analysis {

ViewDiagramMonitorPtr MakeViewDiagramMonitor(const QString &name)
{
    // Deferred deletion keeps the monitor alive until control returns to the event loop, so the
    // last pointer may be dropped inside a handler of its own signal.
    return ViewDiagramMonitorPtr(
        new Utilities::Diagrams::DiagramRepositoryMonitor(name),
        [](Utilities::Diagrams::DiagramRepositoryMonitor *monitor) { monitor->deleteLater(); });
}

ViewDiagramRepositoryPtr
ViewDiagramRepository(const ViewDiagramMonitorPtr &monitor,
                      const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    if (!monitor || status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return nullptr;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    return std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
        monitor->getRepository());
}

Shared::Diagrams::Interfaces::DiagramInterfacePtr
CreateViewDiagram(const ViewDiagramRepositoryPtr &repository, QWidget *parent,
                  const QString &specificationId, const QString &instanceId,
                  const QMap<QString, QString> &placeholders)
{
    if (!repository)
        return nullptr;
    const auto created =
        repository->createDiagram(parent, specificationId, instanceId, placeholders);
    // A diagram without a widget counts as not created, so callers may use getWidget() of a
    // non-null result without a further check.
    return created && created->getWidget() ? created : nullptr;
}

QString ViewDiagramInstancePath(const Utilities::GuiContextVisitor &visitor,
                                const QString &specificationId, const QString &instanceId,
                                const QStringList &elements)
{
    return visitor.getAttributePath(Shared::GuiContexts::Modules,
                                    QStringList{QStringLiteral("diagrams"),
                                                QStringLiteral("instances"), specificationId,
                                                instanceId} +
                                        elements);
}

bool WriteViewAttribute(const QString &path, const QVariant &value)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // The checks come before the write: without a configuration or with an empty path nothing is
    // written and the result is false.
    return appConfig && !path.isEmpty() &&
           appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               path, value, Bramlet::Notification::AnyUpdatePoint) ==
               Bramlet::Notification::UpdateSucceeded;
}

QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
ViewAttributeChildren(const QString &path)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig || path.isEmpty())
        return {};
    // A direct child has exactly one element more than the path: for a path of 3 elements the
    // depth is 4, and a match with 5 is dropped.
    const int depth = appConfig->getPathElementsFromPath(path).size() + 1;
    QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> children;
    for (const auto &attribute : appConfig->getAttributesQueryInterface()->queryAttributes(
             appConfig->getPathFromPathElements({path, QStringLiteral("*")})))
        if (attribute && appConfig->getPathElementsFromPath(attribute->getPath()).size() == depth)
            children << attribute;
    return children;
}

} // namespace LayoutElements::Analysis
