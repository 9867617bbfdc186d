#pragma once

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>

#include <QString>
#include <QStringList>
#include <QVariant>

class QLayout;

namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
}
namespace Utilities::Diagrams {
class DiagramRepositoryMonitor;
}

// What the live measurement views share: their layout-element ids, diagram specifications,
// device paths and the placing of a diagram.
namespace LayoutElements::Measurement::LiveViews {

namespace Identifiers {
inline constexpr char DacMeasurementDiagram[] = "DacMeasurementDiagram";
inline constexpr char DacLiveTestProcedureOverview[] = "DacLiveTestProcedureOverview";
inline constexpr char VlfLiveTestProcedureOverview[] = "VlfLiveTestProcedureOverview";
inline constexpr char DacLiveTestStatisticsWidget[] = "DacLiveTestStatisticsWidget";
inline constexpr char VlfLiveTestStatisticsWidget[] = "VlfLiveTestStatisticsWidget";
} // namespace Identifiers

namespace Specifications {
inline constexpr char MeasurementPeriodData[] = "DrelmDacMeasurementPeriodDataDiagram";
inline constexpr char SimpleModeProcedure[] = "DrelmDacSimpleMeasurementModeTestProcedure";
inline constexpr char AdvancedModeProcedure[] = "DrelmDacAdvancedMeasurementModeTestProcedure";
} // namespace Specifications

// The attribute of the element's device for the modules context, below the elements.
QString DeviceAttributePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            const QStringList &elements);
// True while the device's running test is held (a lost link, a device error): no shot is taken
// until the operator goes on.
QString TestHeldPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
// Writes with update point 15, creating a missing attribute (read and write); the result is
// not examined.
void WriteLiveAttribute(const QString &path, const QVariant &value);

// The repository the monitor found, to create diagrams with; null while there is none.
Shared::Diagrams::Interfaces::DiagramRepositoryInterfacePtr
RepositoryOf(const Utilities::Diagrams::DiagramRepositoryMonitor &monitor);

// Puts the created diagram's widget into the layout in place of the held one: the old widget
// leaves the layout and is released with its diagram. A null diagram only removes the old one.
void PlaceDiagram(QLayout *layout, Shared::Diagrams::Interfaces::DiagramInterfacePtr &held,
                  const Shared::Diagrams::Interfaces::DiagramInterfacePtr &created);

} // namespace LayoutElements::Measurement::LiveViews
