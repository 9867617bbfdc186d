#pragma once

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include <QWidget>

// The identifiers of the analysis views and what their elements share: the diagram repository
// they create their diagrams from, the settings of a diagram instance and single writes.
namespace LayoutElements::Analysis {

namespace ViewIdentifiers {
inline constexpr char DacCableTdrCalibrations[] = "DacCableTdrCalibrations";
inline constexpr char DacDetailsDiagram[] = "DacDetailsDiagram";
inline constexpr char DacDoubleSideAnalysisOverview[] = "DacDoubleSideAnalysisOverview";
inline constexpr char DacPatternDiagram[] = "DacPatternDiagram";
inline constexpr char VlfFallingPatternDiagram[] = "VlfFallingPatternDiagram";
inline constexpr char VlfRisingPatternDiagram[] = "VlfRisingPatternDiagram";
inline constexpr char DacPulsesDiagram[] = "DacPulsesDiagram";
} // namespace ViewIdentifiers

using ViewDiagramMonitorPtr = std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor>;
using ViewDiagramRepositoryPtr =
    std::shared_ptr<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>;

// A monitor of the name that goes with deferred deletion.
ViewDiagramMonitorPtr MakeViewDiagramMonitor(const QString &name);
// Connects the monitor's reports to the element's handler and starts it on the element's GUI
// context; a repository that is there already is reported at once.
template<typename Element>
void StartViewDiagramMonitor(
    const ViewDiagramMonitorPtr &monitor, Element *element,
    void (Element::*handler)(const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &))
{
    QObject::connect(monitor.get(),
                     &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, element,
                     handler);
    monitor->initializeDiagramRepositoryMonitor(element->getContext());
}
// The monitor's repository once the status reports it created; null otherwise.
ViewDiagramRepositoryPtr
ViewDiagramRepository(const ViewDiagramMonitorPtr &monitor,
                      const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
// The created diagram when it has a widget; null otherwise.
Shared::Diagrams::Interfaces::DiagramInterfacePtr
CreateViewDiagram(const ViewDiagramRepositoryPtr &repository, QWidget *parent,
                  const QString &specificationId, const QString &instanceId,
                  const QMap<QString, QString> &placeholders);

// <modules>/diagrams/instances/<specification>/<instance> followed by the elements.
QString ViewDiagramInstancePath(const Utilities::GuiContextVisitor &visitor,
                                const QString &specificationId, const QString &instanceId,
                                const QStringList &elements);
// Writes with update point 15; true when the update succeeded.
bool WriteViewAttribute(const QString &path, const QVariant &value);
// The attributes one level below the path (the repository's wildcard also yields deeper ones).
QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
ViewAttributeChildren(const QString &path);
// Detaches the parent's descendants of type T whose object name matches the expression and
// deletes them later.
template<typename T> void DeleteViewChildrenLater(QWidget *parent, const QRegularExpression &name)
{
    for (T *child : parent->findChildren<T *>(name)) {
        child->setParent(nullptr);
        child->deleteLater();
    }
}

} // namespace LayoutElements::Analysis
